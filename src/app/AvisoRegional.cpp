/*
 * Warns on standard error when the system's language is C, and otherwise returns without writing.
 */
#include "app/AvisoRegional.h"

#include <QLocale>
#include <cstdio>

void AvisoRegional::Avisar()
{
    if (QLocale::system().language() != QLocale::C)
        return;
    std::fputs("Configuración regional C: los precios se mostrarán sin la moneda de la tienda "
               "(falta LANG, por ejemplo LANG=es_EC.UTF-8 en /etc/default/locale)\n",
               stderr);
    std::fflush(stderr);
}
