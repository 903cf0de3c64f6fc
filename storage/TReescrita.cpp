#include "storage/TReescrita.h"

#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TListaChaves.h"

#include <cerrno>

TReescrita::TReescrita(TArquivoRegistros &arqCartoes, TArquivoRegistros &arqTemp, TCartao &regAtual,
                       TCartao &regNovo, const QString &nomeArquivo)
    : ArqCartoes(arqCartoes), ArqTemp(arqTemp), RegAtual(regAtual), RegNovo(regNovo), NomeArquivo(nomeArquivo)
{
}

void TReescrita::Organiza(int campo)
{
    TListaChaves lista;
    for (qint64 n = 0;; ++n) {
        ArqCartoes.Posiciona(n);
        if (ArqCartoes.NoFim())
            break;
        ArqCartoes.Le(RegAtual);
        // The key orders by the stored number, but leads back to the record
        // scanned: a file whose numbers repeat still keeps every card once.
        lista.Adiciona(TListaChaves::Chave(RegAtual.CampoTexto(campo).Texto(), RegAtual.Numero), qint32(n));
    }
    lista.Ordena();

    CriaTrabalho();
    for (qsizetype i = 0; i < lista.Quantidade(); ++i) {
        ArqCartoes.Posiciona(lista.Registro(i));
        ArqCartoes.Le(RegAtual);
        Acrescenta(qint32(i));
    }
    Conclui();
}

void TReescrita::EliminaExcluidos()
{
    CriaTrabalho();
    qint32 escritos = 0;
    for (qint64 n = 0;; ++n) {
        ArqCartoes.Posiciona(n);
        if (ArqCartoes.NoFim())
            break;
        ArqCartoes.Le(RegAtual);
        if (RegAtual.Excluido == 0)
            Acrescenta(escritos++);
    }
    Conclui();
}

void TReescrita::CriaTrabalho()
{
    const QString caminho = NomeTrabalho(NomeArquivo, QStringLiteral(".TMP"));
    // A card file named like its own work file would be emptied by the
    // create; refuse before anything is touched.
    if (MesmoArquivo(NomeArquivo, caminho))
        throw EInOutError::doErrno(EBUSY, caminho);
    ArqTemp.Vincula(caminho);
    ArqTemp.Cria();
}

void TReescrita::Acrescenta(qint32 numero)
{
    // Texts go over byte for byte, cut to 30 like any stored text; the mark
    // is kept as read.
    RegNovo = RegAtual;
    RegNovo.Numero = numero;
    for (int c = 0; c < TCartao::NumeroCampos; ++c) {
        TShortString30 &campo = RegNovo.CampoTexto(c);
        campo.Tamanho = uint8_t(campo.TamanhoEfetivo());
    }
    ArqTemp.Posiciona(ArqTemp.Tamanho());
    ArqTemp.Escreve(RegNovo);
}

void TReescrita::Conclui()
{
    ArqCartoes.Fecha();
    ArqTemp.Fecha(); // flushed to the device before it can replace anything
    ArqTemp.Substitui(NomeArquivo);
}
