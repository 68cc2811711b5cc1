/*
 * Walks through the station's start-up step by step, printing a line for each result as it goes.
 * Ejecutar runs Comprobar, which reports settings, fonts, login or database file, connection and
 * preferences, in that order, and then lets Escanear look up a code if one was given. A failure
 * travels as an exception to Ejecutar, so the lines already printed show how far the check got.
 * Linea does the printing, with Origen supplying the place a value came from.
 */
#include "app/Comprobacion.h"

#include "app/ConfiguracionFuentes.h"
#include "app/GuardiaSistema.h"
#include "base/ErrorSistema.h"
#include "data/client/InstanciaSql.h"
#include "data/database/AjustesLeidos.h"
#include "data/database/BaseDatos.h"
#include "data/database/Credenciales.h"
#include "data/state/Preferencias.h"
#include "data/state/PreferenciasEstacion.h"
#include "data/state/mdlPrincipal.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/frmProductos.h"
#include "pricing/ComprobarErrorFormula.h"
#include "pricing/lookup/BusquedaProducto.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace
{
QTextStream &Salida()
{
    static QTextStream salida(stdout);
    return salida;
}

void Linea(const QString &nombre, const QString &valor, const QString &origen = {})
{
    // Columns for a reader, each with a space after it however long; a
    // value of several lines (a description) goes on under its column.
    constexpr int ColumnaValor = 20;
    // The name is padded to 19 characters and a space follows, so values start at column 20; a
    // longer name is not cut, it pushes its value right.
    QString texto = nombre.leftJustified(ColumnaValor - 1) + u' ' +
                    QString(valor).replace(u'\n', u'\n' + QString(ColumnaValor, u' '));
    // Null and empty differ here: a null origin leaves the column out, while an empty one prints
    // "default".
    if (!origen.isNull())
        texto = texto.leftJustified(47) + u' ' + (origen.isEmpty() ? u"default"_s : origen);
    Salida() << texto << Qt::endl;
}

QString Origen(const QString &archivo, int linea)
{
    return linea == 0 ? QString(u""_s) : archivo + u':' + QString::number(linea);
}

// The first setting of that name, or a null string when there is none.
QString Valor(const QList<AjusteLeido> &ajustes, const QString &nombre)
{
    for (const AjusteLeido &a : ajustes)
        if (a.nombre == nombre)
            return a.valor;
    return {};
}

// Whatever is not SQLite, in upper or lower case, counts as SQL Server, a missing provider
// included.
bool EsSqlServer(const QString &proveedor)
{
    return proveedor.compare(u"SQLite"_s, Qt::CaseInsensitive) != 0;
}

// The six boxes as the window shows them after a scan: its captions, and the
// texts of the article the lookup returns.
void Escanear(const QString &codigo)
{
    gHablarPrecio = false; // a check is silent
    frmProductos ventana;  // never shown: its captions, as the preferences set them
    ventana.Form_Activate();
    BusquedaProducto busqueda;
    bool errorFormula = false;
    // The callback may run more than once, so the flag keeps a formula error once seen; the notice
    // is printed after the boxes.
    const ArticuloConsultado a =
        busqueda.Buscar(codigo, [&](const ArticuloConsultado &, BusquedaProducto::Parada parada) {
            errorFormula = errorFormula || parada == BusquedaProducto::Parada::ErrorFormula;
        });
    Linea(u"Scan"_s, codigo);
    const std::pair<QLabel *, QString> cajas[] = {
        {ventana.lblCodigo, a.codigo},
        {ventana.lblProducto, a.encontrado ? a.producto : BusquedaProducto::NoEncontrado},
        {ventana.lblFamilia, a.familia},
        {ventana.lblMarca, a.marca},
        {ventana.lblDes, a.descripcion},
        {ventana.Label1, a.precio ? a.precio->texto : QString()},
    };
    // When the article is not found, the product line carries the not-found text and the others
    // stay blank.
    for (const auto &[titulo, texto] : cajas)
        Linea(u"  "_s + titulo->text(),
              a.encontrado || titulo == ventana.lblProducto ? texto : QString());
    if (errorFormula)
        Linea(u"  Notice"_s, TextoErrorFormula);
}

void Comprobar(const QString &codigo)
{
    const QList<AjusteLeido> ajustes = AjustesLeidos();
    for (const AjusteLeido &a : ajustes)
        Linea(a.nombre, a.valor, a.origen);
    if (const auto fuentes = ConfiguracionFuentes::Elegida())
        Linea(u"Fonts"_s, fuentes->archivo.isEmpty() ? u"(the system's)"_s : fuentes->archivo,
              fuentes->delEntorno ? QString::fromLatin1(ConfiguracionFuentes::Variable) : u""_s);
    const QString proveedor = Valor(ajustes, u"Provider"_s);
    gServidor = Valor(ajustes, u"Source"_s) + u"\\ORVANE"_s;
    gBaseDatos = Valor(ajustes, u"DataBase"_s);
    if (EsSqlServer(proveedor)) {
        const QString ruta = RutaCredenciales();
        const Credenciales login = LeerCredenciales();
        Linea(u"Usuario"_s, login.usuario, Origen(ruta, login.lineaUsuario));
        Linea(u"Clave"_s, u"(not shown)"_s, Origen(ruta, login.lineaClave));
        if (const auto destino = InstanciaSql::Separar(gServidor)) {
            // One deadline, started here, is handed to the port lookup; a LoginTimeout that is not
            // a number becomes 0 seconds.
            const QDeadlineTimer plazo(
                std::chrono::seconds(Valor(ajustes, u"LoginTimeout"_s).toInt()));
            Linea(u"Instance"_s,
                  gServidor + u" on TCP port "_s +
                      QString::number(InstanciaSql::ResolverPuerto(*destino, plazo)));
        }
    } else {
        // A relative name is taken from the program's folder; an absolute one stays as it is.
        Linea(u"File"_s, QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(gBaseDatos));
    }
    ConectarBD(gBaseDatos, gServidor);
    Linea(u"Connection"_s, u"open"_s);
    QString filas;
    // A missing table is an expected state before the first start: its error is swallowed and
    // filas stays null, which picks the message below. Other errors go on to Ejecutar.
    try {
        filas = BuscarDato(u"Preferencias"_s, u"count(*)"_s, {});
    } catch (const ErrorSistema &error) {
        if (error.numero() != NumeroError::TablaInexistente)
            throw;
    }
    if (filas.isNull()) {
        Linea(u"Preferencias"_s, u"no table yet (the station's first start creates it)"_s);
    } else {
        Linea(u"Preferencias"_s, filas + u" rows"_s);
        CargarPreferencias(); // reads only: the table is there
    }
    // Last, because the window's captions depend on the preferences loaded above.
    if (!codigo.isEmpty())
        Escanear(codigo);
}
} // namespace

int Comprobacion::Ejecutar(const QString &codigo)
{
    try {
        Comprobar(codigo);
    } catch (...) {
        // Whatever was thrown becomes an ErrorSistema, so each failure is reported with a number
        // and a description.
        const ErrorSistema error = GuardiaSistema::ErrorDe(std::current_exception());
        Salida().flush();
        QTextStream(stderr) << u"Problem: Error "_s << error.numero() << u' ' << error.descripcion()
                            << Qt::endl;
        return GuardiaSistema::EstadoError;
    }
    Salida() << u"All is well."_s << Qt::endl;
    return 0;
}
