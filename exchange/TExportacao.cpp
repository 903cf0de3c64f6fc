#include "exchange/TExportacao.h"

#include "exchange/TEscritorCsv.h"
#include "exchange/TEscritorVCard.h"
#include "storage/EErro.h"
#include "storage/NomeTrabalho.h"
#include "storage/TCodigoPagina.h"
#include "storage/TSubstituicaoSegura.h"

#include <QFile>
#include <QIODevice>
#include <array>
#include <variant>

namespace {
constexpr qint64 PassoRelato = 1024;

// A byte that reads as a control character (a NUL, a bell, a code the
// code page leaves unassigned) goes out as the space the card's slot shows for it:
// raw, it would end or break a line of the export and the file could not
// be read back, by this program or by another.
void ControlesComoEspaco(TCartao &cartao)
{
    static const std::array<bool, 256> controle = [] {
        std::array<bool, 256> tabela{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            tabela[size_t(b)] = TCodigoPagina::Instancia().Decodifica(&byte, 1).at(0).category() == QChar::Other_Control;
        }
        return tabela;
    }();
    for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
        TShortString30 &texto = cartao.CampoTexto(campo);
        for (int i = 0; i < texto.TamanhoEfetivo(); ++i)
            if (controle[static_cast<unsigned char>(texto.Bytes[size_t(i)])])
                texto.Bytes[size_t(i)] = ' ';
    }
}
} // namespace

qint64 TExportacao::Escreve(TArquivoRegistros &cartoes, QIODevice *saida, const TOpcoes &opcoes,
                            const TRelatoProgresso &relato)
{
    std::variant<TEscritorVCard, TEscritorCsv> escritor =
        opcoes.Tipo == VCard ? std::variant<TEscritorVCard, TEscritorCsv>(std::in_place_index<0>, saida)
                                : std::variant<TEscritorVCard, TEscritorCsv>(std::in_place_index<1>, saida, opcoes.Separador);
    const auto escreve = [&](const TCartao &c) { return std::visit([&](auto &e) { return e.Escreve(c); }, escritor); };
    const auto erro = [&] { return std::visit([](auto &e) { return e.Erro(); }, escritor); };

    const qint64 total = opcoes.Registros ? qint64(opcoes.Registros->size()) : cartoes.Tamanho();
    qint64 escritos = 0;
    TCartao cartao;
    for (qint64 i = 0; i < total; ++i) {
        if (relato && i % PassoRelato == 0 && !relato(i, total))
            return -1;
        cartoes.Posiciona(opcoes.Registros ? (*opcoes.Registros)[size_t(i)] : i);
        cartoes.Le(cartao);
        if (cartao.EstaExcluido() && !opcoes.IncluiExcluidos)
            continue;
        ControlesComoEspaco(cartao);
        if (!escreve(cartao))
            throw EErro(erro());
        ++escritos;
    }
    if (!std::visit([](auto &e) { return e.Conclui(); }, escritor))
        throw EErro(erro());
    return escritos;
}

qint64 TExportacao::Exporta(TArquivoRegistros &cartoes, const QString &destino, const TOpcoes &opcoes,
                            const TRelatoProgresso &relato)
{
    if (MesmoArquivo(destino, cartoes.Caminho()))
        throw EErro(QStringLiteral("O destino \"%1\" é o próprio arquivo de cartões, que a exportação apagaria; "
                                   "nada foi gravado")
                        .arg(destino));
    // Written whole into a work file beside the real target (links
    // resolved), created exclusively, with the old file's mode and owner,
    // then renamed over it; a stop or a failure leaves the old file as it was.
    TSubstituicaoSegura troca(destino);
    QFile trabalho;
    if (!trabalho.open(troca.Descritor(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw EErro(trabalho.errorString());
    const qint64 escritos = Escreve(cartoes, &trabalho, opcoes, relato);
    if (escritos < 0)
        return -1;
    if (!trabalho.flush())
        throw EErro(trabalho.errorString());
    trabalho.close();
    troca.Conclui();
    return escritos;
}
