/*
 * Picks the one order the arguments ask for and holds the texts printed for it. The arguments are
 * read left to right and the first recognised order ends the reading, so whatever follows it is
 * ignored.
 */
#include "app/LineaOrdenes.h"

using namespace Qt::StringLiterals;

Orden LeerOrden(int argc, const char *const *argv)
{
    // Starts at 1 because argv[0] is the program. One-dash options and plain words match nothing
    // and are passed over: "-platform offscreen" leaves the default order.
    for (int i = 1; i < argc; ++i) {
        const QString opcion = QString::fromLocal8Bit(argv[i]);
        if (opcion == u"--version"_s)
            return {Orden::Tipo::Version, {}};
        if (opcion == u"--help"_s || opcion == u"-h"_s)
            return {Orden::Tipo::Ayuda, {}};
        // The next argument counts as the code unless it begins with a dash, so "--comprobar
        // --help" checks without a code and never reaches the help.
        if (opcion == u"--comprobar"_s) {
            const bool codigo = i + 1 < argc && argv[i + 1][0] != '-';
            return {Orden::Tipo::Comprobar,
                    codigo ? QString::fromLocal8Bit(argv[i + 1]) : QString()};
        }
        // Must stay after the known options, since it takes anything else that begins with two
        // dashes.
        if (opcion.startsWith(u"--"_s))
            return {Orden::Tipo::Desconocida, opcion};
    }
    return {};
}

QString TextoVersion()
{
    return u"veltoep " VELTO_VERSION "\n"_s;
}

QString TextoAyuda()
{
    return u"Usage: veltoep [--comprobar [CODE]] [--version] [--help]\n"
           "The price-check station. Without options it opens the station's window.\n"
           "\n"
           "  --comprobar [CODE]  check the station without a screen: the settings it\n"
           "                      reads and where each came from, the login (never the\n"
           "                      password), the SQL Server instance, the connection,\n"
           "                      the preferences; with CODE, the boxes a scan of CODE\n"
           "                      shows. Exit status 0 when all is well, 1 with the\n"
           "                      first problem on standard error.\n"
           "  --version           print the version and end\n"
           "  --help              print this text and end\n"_s;
}
