#include "app/Main.h"

#include "base/ErrorSistema.h"
#include "data/database/AjustesLeidos.h"
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "data/state/mdlPrincipal.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/FondoKiosco.h"
#include "gui/screen/frmProductos.h"
#include "platform/lockdown/mdlAPI.h"
#include "platform/process/CopiaEnEjecucion.h"
#include "platform/registry/mdlRegW.h"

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
