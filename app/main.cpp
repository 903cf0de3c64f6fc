// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Inicio.h"

int main(int argc, char *argv[])
{
    // Start-up and the process exit code both come from ExecutaCartoes.
    return ExecutaCartoes(argc, argv);
}
