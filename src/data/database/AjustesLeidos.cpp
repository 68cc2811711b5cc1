/*
 * Gathers the station's settings into one AjustesEstacion, putting defaults where certain values
 * are empty or unusable. LeerAjustes first settles the values, then builds a list that pairs each
 * name with its value and the origin reported for it. That list is built last so that it shows the
 * defaults applied, not the raw text read.
 */
#include "data/database/AjustesLeidos.h"

#include "platform/registry/mdlRegW.h"

using namespace Qt::StringLiterals;

namespace
{
constexpr auto Ajustes = Seccion::SeccionConfiguracion;
const auto Raiz = "SOFTWARE\\Dorvek";
const auto ClaveAjustes = "Velto\\EP\\Settings";

QString Configuracion(const char *nombre, Seccion seccion = Ajustes)
{
    return QString::fromStdString(LeerConfiguracion(nombre, seccion));
}

AjusteLeido Leido(const char *nombre, const QString &valor, Seccion seccion = Ajustes)
{
    return {QString::fromLatin1(nombre), valor,
            QString::fromStdString(OrigenConfiguracion(nombre, seccion))};
}

// The trimmed text, or the default when it is empty.
QString Texto(const QString &texto, const QString &predeterminado)
{
    const QString limpio = texto.trimmed();
    return limpio.isEmpty() ? predeterminado : limpio;
}

// A positive whole number of seconds, or the default.
int Segundos(const QString &texto, int predeterminado)
{
    // " 45 " gives 45, while an empty text, "0", "-5" and "30s" all give the default.
    bool ok = false;
    const int segundos = texto.trimmed().toInt(&ok);
    return ok && segundos > 0 ? segundos : predeterminado;
}
} // namespace

AjustesEstacion LeerAjustes()
{
    // Lives until the function returns, so it spans the reading of the values and of their
    // origins.
    const LecturaRegistro lectura;
    AjustesEstacion a;
    a.nombre = Configuracion("Name", Seccion::SeccionProducto);
    a.servidor = Configuracion("Source");
    a.baseDatos = Configuracion("DataBase");
    if (a.baseDatos.isEmpty())
        a.baseDatos = u"VeltoEP"_s;
    AjustesBD &bd = a.bd;
    // The fallback is the value the member already has in a new AjustesBD, so these defaults are
    // changed there, not here.
    bd.proveedor = Texto(Configuracion("Provider"), bd.proveedor);
    bd.controlador = Texto(Configuracion("Driver"), bd.controlador);
    bd.segundosLogin = Segundos(Configuracion("LoginTimeout"), bd.segundosLogin);
    bd.segundosConsulta = Segundos(Configuracion("QueryTimeout"), bd.segundosConsulta);
    // Anything but the three words is the default, never a weaker setting.
    if (const QString c = Configuracion("Encrypt").trimmed().toLower();
        c == u"off"_s || c == u"request"_s || c == u"require"_s)
        bd.cifrado = c;
    bd.autoridades = Configuracion("CAFile").trimmed();
    a.qvt =
        QString::fromStdString(LeerRegistro(Colmena::UsuarioActual, Raiz, ClaveAjustes, "QVT", ""));
    a.leidos = {
        Leido("Name", a.nombre, Seccion::SeccionProducto),
        Leido("Source", a.servidor),
        Leido("DataBase", a.baseDatos),
        Leido("Provider", bd.proveedor),
        Leido("Driver", bd.controlador),
        Leido("LoginTimeout", QString::number(bd.segundosLogin)),
        Leido("QueryTimeout", QString::number(bd.segundosConsulta)),
        Leido("Encrypt", bd.cifrado),
        Leido("CAFile", bd.autoridades),
        {u"QVT"_s, a.qvt,
         QString::fromStdString(OrigenRegistro(Colmena::UsuarioActual, Raiz, ClaveAjustes, "QVT"))},
    };
    return a;
}

// Reads every setting again at each call, so the list can differ from the settings the caller
// obtained earlier.
QList<AjusteLeido> AjustesLeidos()
{
    return LeerAjustes().leidos;
}
