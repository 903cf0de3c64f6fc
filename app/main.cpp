#include "app/Inicio.h"

int main(int argc, char *argv[])
{
    return ExecutaCartoes(argc, argv);
}
