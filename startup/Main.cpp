#include "startup/Main.h"

#include "base/ErrorSistema.h"
#include "dialog/MostrarMensaje.h"
#include "lockdown/mdlAPI.h"
#include "process/CopiaEnEjecucion.h"
#include "registry/mdlRegW.h"
#include "screen/FondoKiosco.h"
#include "screen/frmProductos.h"
#include "startup/database/AjustesLeidos.h"
#include "startup/database/BaseDatos.h"
#include "startup/state/Preferencias.h"
#include "startup/state/mdlPrincipal.h"

using namespace Qt::StringLiterals;

namespace
{
void Arrancar();
} // namespace

void Main()
{
    try {
        Arrancar();
    } catch (const ErrorSistema &error) {
        // A setting that was skipped may be what made it fail.
        const std::string aviso = AvisoLineasIlegibles();
        if (aviso.empty())
            throw;
        throw ErrorSistema(error.numero(),
                           error.descripcion() + u' ' + QString::fromStdString(aviso));
    }
}

namespace
{
void Arrancar()
{
    // A second copy says so and ends: it reads no setting and opens nothing.
    if (OtraCopiaEnEjecucion()) {
        MostrarMensaje(u"El programa ya está en ejecución"_s, BotonesMensaje::Informacion,
                       u"VeltoEP"_s);
        return;
    }

    const AjustesEstacion ajustes = LeerAjustes();
    gServidor = ajustes.servidor + u"\\ORVANE"_s;

    // The lockdown is in force before the connection is tried.
    if (ajustes.qvt == u"110"_s)
        BloquearEquipo();

    gBaseDatos = ajustes.baseDatos;
    ConectarBD(gBaseDatos, gServidor, ajustes.bd);
    CargarPreferencias();

    // Shown modeless: the program lives as long as this window is loaded, and
    // closing it unloads it.
    auto *ventana = new frmProductos(ajustes.nombre);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // The kiosk session asks for the backdrop that keeps the window centred,
    // and for the window's kiosk mode.
    if (qEnvironmentVariableIsSet("VELTOEP_KIOSCO")) {
        ventana->ModoKiosco(true);
        MostrarSobreFondo(ventana);
    } else {
        ventana->show();
    }
}
} // namespace
