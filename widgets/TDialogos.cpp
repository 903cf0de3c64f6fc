#include "widgets/TDialogos.h"

#include "widgets/TDialogosQt.h"

namespace {
std::unique_ptr<TDialogos> &instancia()
{
    static std::unique_ptr<TDialogos> atual = std::make_unique<TDialogosQt>();
    return atual;
}
} // namespace

TDialogos &TDialogos::Atual()
{
    return *instancia();
}

std::unique_ptr<TDialogos> TDialogos::Define(std::unique_ptr<TDialogos> novo)
{
    std::unique_ptr<TDialogos> antigo = std::move(instancia());
    instancia() = std::move(novo);
    return antigo;
}
