/*
 * Pairs each start-up setting with the place it was read from. Most rows pass through Leido, which
 * looks up the origin by name and section, while the connection rows take their values from
 * LeerAjustesBD, so they show what that function returned.
 */
#include "startup/database/AjustesLeidos.h"

#include "registry/mdlRegW.h"
#include "startup/database/BaseDatos.h"

using namespace Qt::StringLiterals;

namespace
{
AjusteLeido Leido(const char *nombre, Seccion seccion, const QString &valor)
{
    return {QString::fromLatin1(nombre), valor,
            QString::fromStdString(OrigenConfiguracion(nombre, seccion))};
}
QString Configuracion(const char *nombre)
{
    return QString::fromStdString(LeerConfiguracion(nombre, Seccion::SeccionConfiguracion));
}
} // namespace

QList<AjusteLeido> AjustesLeidos()
{
    const AjustesBD bd = LeerAjustesBD();
    QString base = Configuracion("DataBase");
    // An empty name is listed as the default one, so the row is never blank.
    if (base.isEmpty())
        base = u"VeltoEP"_s;
    const auto ajuste = Seccion::SeccionConfiguracion;
    QList<AjusteLeido> leidos = {
        Leido("Name", Seccion::SeccionProducto,
              QString::fromStdString(LeerConfiguracion("Name", Seccion::SeccionProducto))),
        Leido("Source", ajuste, Configuracion("Source")),
        Leido("DataBase", ajuste, base),
        Leido("Provider", ajuste, bd.proveedor),
        Leido("Driver", ajuste, bd.controlador),
        Leido("LoginTimeout", ajuste, QString::number(bd.segundosLogin)),
        Leido("QueryTimeout", ajuste, QString::number(bd.segundosConsulta)),
    };
    const char *raiz = "SOFTWARE\\Dorvek", *clave = "Velto\\EP\\Settings";
    // QVT sits in the current user's hive under its own key, so it bypasses Leido, which knows
    // only a name and a section.
    leidos.append(
        {u"QVT"_s,
         QString::fromStdString(LeerRegistro(Colmena::UsuarioActual, raiz, clave, "QVT", "")),
         QString::fromStdString(OrigenRegistro(Colmena::UsuarioActual, raiz, clave, "QVT"))});
    return leidos;
}
