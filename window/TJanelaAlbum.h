#pragma once

#include "dialogs/TTextosSobre.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QDialog;
class THabilitacaoComandos;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// The album window: owner of the card file and of the state around it.
class TJanelaAlbum : public QMainWindow
{
    Q_OBJECT

public:
    explicit TJanelaAlbum(QWidget *pai = nullptr);
    ~TJanelaAlbum() override;

    // Tool bar.
    QFrame *PainelFerramentas = nullptr;
    QToolButton *ButInsere = nullptr;
    QToolButton *ButAltera = nullptr;
    QToolButton *ButExclui = nullptr;
    QToolButton *ButRecuperar = nullptr;
    QToolButton *ButRetPag = nullptr;
    QToolButton *ButAvanPag = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *LabPag = nullptr;
    QToolButton *ButSaida = nullptr;

    // Menus and their items.
    QMenu *Arquivo = nullptr;
    QAction *CriarArquivo = nullptr;
    QAction *AbrirArquivo = nullptr;
    QAction *FechaArquivo = nullptr;
    QAction *Imprimir = nullptr;
    QAction *ConfigurarImpressora = nullptr;
    QAction *Sair = nullptr;
    QMenu *Cartao = nullptr;
    QAction *Novo = nullptr;
    QAction *Atualizar = nullptr;
    QAction *Remover = nullptr;
    QAction *Recuperar = nullptr;
    QMenu *Manutencao = nullptr;
    QAction *Organiza = nullptr;
    QAction *EliminaExcluidos = nullptr;

    // The album and its six slots (index 0 is slot 1).
    QLabel *Fundo = nullptr;
    std::array<QPlainTextEdit *, 6> Cartoes{};
    std::array<QLabel *, 6> Pos{};
    QListWidget *Lista = nullptr;

    TTextosSobre *CaixaSobre = nullptr;

    // State shared with the dialogs that work on the card file.
    TCartao RegAtual;
    TArquivoRegistros ArqCartoes;
    qint32 PosAtual = 0;
    qint32 CartaoAtual = 1;
    qint32 PagAtual = 1;
    QString NomeArquivo;

    // File (start-up, open, create, close). Opens the card file; only
    // "Criar arquivo" and a name typed in the open dialog may create it, so
    // a file gone since it was chosen is reported ("File not found").
    bool AbreCartoes(bool podeCriar = false);
    void ConcluiAbertura();
    void FormCreate();
    void CriarArquivoClick();
    void AbrirArquivoClick();
    // Opens `caminho` as the card file, page 1 shown. Only a name given in
    // the open dialog may create the file; one from the command line or the
    // recent files must exist ("File not found").
    void AbreArquivo(const QString &caminho, bool podeCriar);
    void FechaArquivoClick();
    void ButSaidaClick();

    // Page view.
    void LimpaCartoes();
    bool CarregaCartao(int slot, qint64 registro);
    void CarregaPagina();
    void MostraPagina(int pagina);
    // Loads the page that holds `registro` and selects its slot.
    void MostraCartao(qint64 registro);
    static QString ZerosAEsquerda(const QString &texto);
    // x of the page total (x + 1 pages) for a file of `cartoes` records.
    static qint64 PaginasExtra(qint64 cartoes);
    void DestacaCartao(int slot, qint64 registro);
    void SelecionaCartao(bool excluido, int slot, qint64 registro);
    void CartaoEnter(int slot);
    void ButRetPagClick();
    void ButAvanPagClick();
    // Ctrl+Home and Ctrl+End: page 1 and the page of the last card.
    void PrimeiraPaginaClick();
    void UltimaPaginaClick();
    // The raised slot and the enabling of Alter, Remove and Recover made to
    // follow the card that the selected slot actually shows.
    void AtualizaSelecao();
    bool ArquivoAberto() const { return m_arquivoAberto; }
    // The closed state: empty slots, no file named in the title, only the
    // file and maintenance commands offered.
    void EntraEstadoFechado();

    // Card commands.
    void PreparaCadastro(int operacao, const QString &titulo);
    void HabilitaCampos(bool habilita);
    void NovoClick();
    void AtualizarClick();
    void RemoverClick();
    void RecuperarClick();

    // Maintenance.
    void OrganizaClick();
    void EliminaExcluidosClick();

    // "Cartões de Visita - " and the name without its folder.
    static QString TituloComArquivo(const QString &caminho);
    static QString NomeSemPasta(const QString &caminho);

signals:
    // A card file became open (true) or the window went to the closed state
    // (false). Commands added beside the album's own follow it for their enabling.
    void ArquivoAbertoMudou(bool aberto);
    // The card file `caminho` opened, or was created, and its first page is
    // shown: the command succeeded (the recent files follow it).
    void ArquivoAbertoOuCriado(const QString &caminho);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    void CriaMenus();
    void CriaFerramentas();
    void CriaAlbum();
    void ConectaComandos();
    void HabilitaArquivoAberto();
    void DaFoco(int slot);
    void EntraNoCartao(int slot);
    void MarcaCartao(int operacao, const QString &titulo);
    void ExecutaManutencao(QDialog &dialogo, const bool &trabalhoFalhou);
    void MostraArquivoReescrito(bool trabalhoFalhou);

    bool ExigeArquivoEscolhido() const;
    bool ConfereArquivoAberto();

    int m_slotComFoco = 0; // slot whose memo holds the input focus, 0 for none
    bool m_arquivoAberto = false;
    std::unique_ptr<THabilitacaoComandos> m_habilitacao;
};

extern TJanelaAlbum *F_Cartao;
