#include "exchange/TResumoImportacao.h"

QString TResumoImportacao::NomeSobra(Sobra sobra)
{
    switch (sobra) {
    case SegundoTelefone: return QStringLiteral("outro telefone");
    case EmailComNota: return QStringLiteral("e-mail");
    case CodigoPostal: return QStringLiteral("CEP");
    case Pais: return QStringLiteral("país");
    case SegundoEndereco: return QStringLiteral("outro endereço");
    case Departamento: return QStringLiteral("departamento");
    case NumeroSobras: break;
    }
    return {};
}

void TResumoImportacao::TContagem::Conta(const QString &exemplo)
{
    if (Exemplos.size() < MaxExemplos)
        Exemplos << exemplo;
    ++Quantidade;
}
