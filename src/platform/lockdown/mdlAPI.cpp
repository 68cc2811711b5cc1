#include "platform/lockdown/mdlAPI.h"

#include "platform/registry/mdlRegW.h"
#include "platform/windows/FuncionesVentana.h"

void BloquearEquipo()
{
    CerrarBarraTareas();
    EscribirRegistro(Colmena::UsuarioActual, "Software\\Microsoft\\Windows",
                     "CurrentVersion\\Policies\\System", "DisableTaskMgr", 1);
}

void CerrarBarraTareas()
{
    // Without such a window (another shell) the handle is null and the message
    // reaches nobody.
    const FuncionesVentana::Ventana barra =
        FuncionesVentana::BuscarVentana("Shell_TrayWnd", nullptr);
    FuncionesVentana::EnviarMensaje(barra, FuncionesVentana::WmDestroy, 0, 0);
}
