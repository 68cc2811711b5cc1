#pragma once

#include "base/ErrorSistema.h"

#include <QApplication>
#include <functional>

// The top-level guard. An error that nobody handled ends the program: its
// number and description are shown in a message box, written as one line to
// the error log (standard error, and on Windows a file too: base/Bitacora.h),
// and the process ends with exit status 1. Start-up runs under it, and so
// does every window event (AplicacionGuardada), so no exception ever crosses
// the event loop. With VELTOEP_CIERRE_ERROR=N in the environment the box
// closes itself after N seconds (a station nobody attends).
namespace GuardiaSistema
{
inline constexpr int EstadoError = 1;

// Runs accion; an exception that escapes it ends the program as above.
void Ejecutar(const std::function<void()> &accion);

// The error behind any exception, for the report: an ErrorSistema as it is,
// out of memory as error 7, any other exception as an unspecified failure.
ErrorSistema ErrorDe(std::exception_ptr excepcion);
} // namespace GuardiaSistema

// The application object of the station: every event it delivers runs under
// the guard.
class AplicacionGuardada : public QApplication
{
public:
    AplicacionGuardada(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// Test seam. With an interceptor set, the guard hands it the error instead of
// showing the box and ending the process, and the guarded call returns.
// The box is also left out when the platform has no screen that a person
// could see (offscreen, minimal): standard error still gets the line and the
// process still ends.
namespace PruebaGuardia
{
void Interceptar(std::function<void(const ErrorSistema &)> interceptor);
} // namespace PruebaGuardia
