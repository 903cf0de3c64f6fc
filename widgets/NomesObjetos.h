// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The object names of the windows, dialogs, widgets and actions: the
// program sets them, the tests find what they drive by them. One
// vocabulary: Botao… a button, Campo… a text box, Rotulo… a label, Lista…
// a list, Moldura… a frame; a dialog is named after its class, an action or
// menu after its command. Object names are no part of what a user or a
// screen reader sees.
namespace objeto {

// Main window.
inline constexpr char JanelaAlbum[] = "JanelaAlbum";
inline constexpr char Cliente[] = "Cliente";
inline constexpr char Fundo[] = "Fundo";
inline constexpr char Estado[] = "Estado";
inline constexpr char MenuSlot[] = "MenuSlot";
// The album's slots are PrefixoSlot and 1 to 6.
inline constexpr char PrefixoSlot[] = "Cartao";
inline constexpr char PainelFerramentas[] = "PainelFerramentas";
inline constexpr char MolduraPagina[] = "MolduraPagina";
inline constexpr char RotuloPaginaAtual[] = "RotuloPaginaAtual";
inline constexpr char BotaoInsere[] = "BotaoInsere";
inline constexpr char BotaoAltera[] = "BotaoAltera";
inline constexpr char BotaoExclui[] = "BotaoExclui";
inline constexpr char BotaoRecupera[] = "BotaoRecupera";
inline constexpr char BotaoRetornaPagina[] = "BotaoRetornaPagina";
inline constexpr char BotaoAvancaPagina[] = "BotaoAvancaPagina";
inline constexpr char BotaoSaida[] = "BotaoSaida";
inline constexpr char BotaoLocalizar[] = "BotaoLocalizar";
inline constexpr char ComandosLocalizacao[] = "ComandosLocalizacao";

// Menus and their actions.
inline constexpr char MenuArquivo[] = "Arquivo";
inline constexpr char CriarArquivo[] = "CriarArquivo";
inline constexpr char AbrirArquivo[] = "AbrirArquivo";
inline constexpr char ArquivosRecentes[] = "ArquivosRecentes";
// The recent files are PrefixoRecente and 1 to 8.
inline constexpr char PrefixoRecente[] = "Recente";
inline constexpr char LimparLista[] = "LimparLista";
inline constexpr char FechaArquivo[] = "FechaArquivo";
inline constexpr char Imprimir[] = "Imprimir";
inline constexpr char VisualizarImpressao[] = "VisualizarImpressao";
inline constexpr char ConfigurarImpressora[] = "ConfigurarImpressora";
inline constexpr char Exportar[] = "Exportar";
inline constexpr char Importar[] = "Importar";
inline constexpr char Sair[] = "Sair";
inline constexpr char MenuCartao[] = "Cartao";
inline constexpr char Novo[] = "Novo";
inline constexpr char Atualizar[] = "Atualizar";
inline constexpr char Remover[] = "Remover";
inline constexpr char Recuperar[] = "Recuperar";
inline constexpr char Localizar[] = "Localizar";
inline constexpr char LocalizarProximo[] = "LocalizarProximo";
inline constexpr char LocalizarAnterior[] = "LocalizarAnterior";
inline constexpr char IrParaPagina[] = "IrParaPagina";
inline constexpr char MenuManutencao[] = "Manutencao";
inline constexpr char Organiza[] = "Organiza";
inline constexpr char EliminaExcluidos[] = "EliminaExcluidos";
inline constexpr char MenuAjuda[] = "Ajuda";
inline constexpr char Sobre[] = "Sobre";

// What every dialog with OK and Cancel has.
inline constexpr char BotaoOk[] = "BotaoOk";
inline constexpr char BotaoCancela[] = "BotaoCancela";

// Card editor: a label and a box per field, in the card's field order.
inline constexpr char EditorCartao[] = "TEditorCartao";
inline constexpr char Moldura[] = "Moldura";
inline constexpr char RotuloNome[] = "RotuloNome";
inline constexpr char RotuloEnder1[] = "RotuloEnder1";
inline constexpr char RotuloEnder2[] = "RotuloEnder2";
inline constexpr char RotuloEnder3[] = "RotuloEnder3";
inline constexpr char RotuloEmpres[] = "RotuloEmpres";
inline constexpr char RotuloTelef[] = "RotuloTelef";
inline constexpr char RotuloObserv[] = "RotuloObserv";
inline constexpr char CampoNome[] = "CampoNome";
inline constexpr char CampoEnder1[] = "CampoEnder1";
inline constexpr char CampoEnder2[] = "CampoEnder2";
inline constexpr char CampoEnder3[] = "CampoEnder3";
inline constexpr char CampoEmpres[] = "CampoEmpres";
inline constexpr char CampoTelef[] = "CampoTelef";
inline constexpr char CampoObserv[] = "CampoObserv";
inline constexpr const char *CamposEditor[] = {CampoNome,   CampoEnder1, CampoEnder2, CampoEnder3,
                                               CampoEmpres, CampoTelef,  CampoObserv};
inline constexpr const char *RotulosEditor[] = {RotuloNome,   RotuloEnder1, RotuloEnder2, RotuloEnder3,
                                                RotuloEmpres, RotuloTelef,  RotuloObserv};

// About box.
inline constexpr char CaixaSobre[] = "TCaixaSobre";
inline constexpr char IconePrograma[] = "IconePrograma";
inline constexpr char NomeProduto[] = "NomeProduto";
inline constexpr char VersaoProduto[] = "VersaoProduto";
inline constexpr char DireitosAutorais[] = "DireitosAutorais";
inline constexpr char Comentario1[] = "Comentario1";
inline constexpr char Comentario2[] = "Comentario2";
inline constexpr char SeparadorProduto[] = "SeparadorProduto";
inline constexpr char SeparadorMaquina[] = "SeparadorMaquina";
inline constexpr char RotuloSistema[] = "RotuloSistema";
inline constexpr char NomeSistema[] = "NomeSistema";
inline constexpr char RotuloVersao[] = "RotuloVersao";
inline constexpr char VersaoSistema[] = "VersaoSistema";
inline constexpr char RotuloProcessador[] = "RotuloProcessador";
inline constexpr char NomeProcessador[] = "NomeProcessador";
inline constexpr char RotuloMemoria[] = "RotuloMemoria";
inline constexpr char Memoria[] = "Memoria";
inline constexpr char RotuloDisco[] = "RotuloDisco";
inline constexpr char EspacoDisco[] = "EspacoDisco";
inline constexpr char EspacoDisco1[] = "EspacoDisco1";

} // namespace objeto
