#include "app/SenalesTerminar.h"

#include "platform/process/PeticionFin.h"

#include <QCoreApplication>

namespace
{
// May run on the console's thread: posting is safe from any thread.
void Pedir()
{
    TerminarSiEsperaSinEventos();
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [app] { AtenderPeticionTerminar(*app); }, Qt::QueuedConnection);
}
} // namespace

void TerminarConSenales(QCoreApplication &)
{
    PeticionFin::Escuchar(Pedir);
}
