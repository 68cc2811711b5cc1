#include "bench/EscaneoSqlServer.h"

#include "base/ErrorSistema.h"
#include "bench/EscaneoVentana.h"
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "data/state/PreferenciasEstacion.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "tools/servidor_tds/ServidorTds.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace
{
// A loopback address of the benchmark's own: the Browser's port is fixed.
const QString Direccion = DireccionDePrueba(0);
} // namespace

ResultadoSqlServer MedirSqlServer(const std::string &tienda,
                                  const std::vector<CasoSqlServer> &casos, int demora, int escaneos)
{
    ResultadoSqlServer r;
    r.demora = demora;
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = QString::fromStdString(tienda);
    o.demora = demora;
    o.segundos = 600;
    ServidorTds servidor(o);
    if (!servidor.error().isEmpty()) {
        r.error = servidor.error().toStdString();
        return r;
    }
    try {
        PruebaPreferencias::Restablecer();
        ConectarBD(u"VeltoEP"_s, Direccion + u"\\ORVANE"_s, AjustesBD{});
        CargarPreferencias();
        gHablarPrecio = false; // the demo speaks on a thread of its own, not timed here
    } catch (const ErrorSistema &e) {
        r.error = "cannot connect: " + e.descripcion().toStdString();
        return r;
    }
    PruebaMensajes::Responder(RespuestaMensaje::Aceptar);
    frmProductos ventana;
    std::string fallo;
    for (const CasoSqlServer &caso : casos) {
        // Checked untimed after every scan: the lookup's work was done.
        const auto comprobar = [&](const std::string &) {
            const QString producto = ventana.txtProducto->Text();
            const bool vacio = ventana.txtPrecio->Text().isEmpty();
            if (caso.encontrado ? vacio : producto != BusquedaProducto::NoEncontrado)
                fallo = caso.nombre + ": the screen does not show the scan's result";
        };
        Escaner escaner(
            ventana, [&] { return ventana.txtCodBar->Text(); }, comprobar);
        if (!escaner.Activar() || !escaner.Escanear(caso.codigo)) { // warms the statements up
            r.error = escaner.escaneos.error.empty() ? "the window cannot be scanned into"
                                                     : escaner.escaneos.error;
            break;
        }
        const QList<Peticion> antes = servidor.peticiones();
        escaner.escaneos = {};
        escaner.Escanear(caso.codigo);
        const QList<Peticion> despues = servidor.peticiones();
        MedidaSqlServer m;
        m.nombre = caso.nombre;
        for (qsizetype i = antes.size(); i < despues.size(); ++i) {
            ++m.peticiones;
            m.vueltas += despues[i].vuelta;
        }
        for (int i = 1; i < escaneos; ++i)
            escaner.Escanear(caso.codigo);
        if (!escaner.escaneos.error.empty() || !fallo.empty()) {
            r.error = fallo.empty() ? escaner.escaneos.error : fallo;
            break;
        }
        std::vector<double> ms;
        for (double us : escaner.escaneos.atendido)
            ms.push_back(us / 1000);
        m.ms = Resumir(std::move(ms));
        r.casos.push_back(m);
    }
    PruebaMensajes::Responder(std::nullopt);
    return r;
}
