// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TEntradaCampo.h"

#include "base/TCodigoPagina.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool QuebraOuTab(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t';
}

// The part of `depois` that is new against `antes`: the text between their
// common beginning and their common end.
struct Trecho
{
    qsizetype inicio;
    qsizetype tamanho;
};

Trecho Inserido(const QString &antes, const QString &depois)
{
    qsizetype inicio = 0;
    while (inicio < antes.size() && inicio < depois.size() && antes[inicio] == depois[inicio])
        ++inicio;
    qsizetype fim = 0;
    while (fim < antes.size() - inicio && fim < depois.size() - inicio
           && antes[antes.size() - 1 - fim] == depois[depois.size() - 1 - fim])
        ++fim;
    return {inicio, depois.size() - inicio - fim};
}

bool Guardavel(QStringView texto)
{
    const TCodigoPagina &codigo = TCodigoPagina::Instancia();
    for (const QChar c : texto)
        if (TEntradaCampo::Controle(c) || !codigo.PodeGuardar(c))
            return false;
    return true;
}
} // namespace

TEntradaCampo::TEntradaCampo(QLineEdit *campo) : QValidator(campo), m_campo(campo), m_anterior(campo->text())
{
    connect(campo, &QLineEdit::textChanged, this, [this](const QString &texto) { m_anterior = texto; });
    campo->installEventFilter(this);
}

bool TEntradaCampo::Controle(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QValidator::State TEntradaCampo::validate(QString &texto, int &posicao) const
{
    if (m_doPrograma)
        return Acceptable;
    const Trecho trecho = Inserido(m_anterior, texto);
    if (trecho.tamanho == 0)
        return Acceptable;
    QString novo = texto.mid(trecho.inicio, trecho.tamanho);
    while (!novo.isEmpty() && QuebraOuTab(novo.front()))
        novo.remove(0, 1);
    while (!novo.isEmpty() && QuebraOuTab(novo.back()))
        novo.chop(1);
    // Composed together with what stands before it, so that a combining
    // accent joins its letter.
    const QString cabeca = (texto.left(trecho.inicio) + novo).normalized(QString::NormalizationForm_C);
    const QString resultado = cabeca + texto.mid(trecho.inicio + trecho.tamanho);
    const Trecho composto = Inserido(m_anterior, resultado);
    if (!Guardavel(QStringView(resultado).mid(composto.inicio, composto.tamanho)))
        return Invalid;
    texto = resultado;
    posicao = int(cabeca.size());
    return Acceptable;
}

void TEntradaCampo::DefineTexto(QLineEdit *campo, const QString &texto)
{
    auto *entrada = qobject_cast<TEntradaCampo *>(const_cast<QValidator *>(campo->validator()));
    if (entrada)
        entrada->m_doPrograma = true;
    campo->setText(texto);
    if (entrada)
        entrada->m_doPrograma = false;
}

bool TEntradaCampo::eventFilter(QObject *objeto, QEvent *evento)
{
    // A key that brings a control character as text, other than the keys
    // that edit or leave the box and the Ctrl combinations: the box would
    // drop it silently, and a refused character sounds.
    if (objeto == m_campo && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool comando = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        switch (tecla->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return false;
        default:
            break;
        }
        if (!comando && std::any_of(tecla->text().cbegin(), tecla->text().cend(), Controle)) {
            emit TeclaRecusada();
            return true;
        }
    }
    return QValidator::eventFilter(objeto, evento);
}
