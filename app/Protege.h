#pragma once

#include "app/TDialogos.h"
#include "storage/EErro.h"

#include <QString>
#include <exception>
#include <utility>

class QWidget;

// Runs one event handler; a failure is shown in the error box and the
// handler ends there. No exception leaves, so none crosses Qt's frames.
template<class Funcao>
void Protege(QWidget *pai, Funcao &&funcao) noexcept
{
    try {
        std::forward<Funcao>(funcao)();
    } catch (const EErro &e) {
        TDialogos::Atual().Erro(pai, e.mensagem());
    } catch (const std::exception &e) {
        TDialogos::Atual().Erro(pai, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TDialogos::Atual().Erro(pai, QStringLiteral("Erro inesperado"));
    }
}
