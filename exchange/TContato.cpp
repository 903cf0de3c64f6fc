// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TContato.h"

// UnidadesEmpresa, EnderecosExtras and NomeExplicito are not consulted, so a contact holding only
// those counts as empty.
bool TContato::Vazio() const
{
    return NomeFormatado.isEmpty() && Sobrenome.isEmpty() && Prenome.isEmpty() && Ruas.isEmpty() && Localidade.isEmpty()
           && Regiao.isEmpty() && CodigoPostal.isEmpty() && Pais.isEmpty() && Empresa.isEmpty() && Cargo.isEmpty()
           && Telefones.empty() && Emails.isEmpty() && Notas.isEmpty();
}
