// Helper process of the start-up tests. "cerrojo [PROGRAMA]" takes the
// running-copy lock, says whether it got it and holds it until its input
// closes or it is killed;
// "error" and "excepcion" raise an unhandled error from a window event.
#include "app/GuardiaSistema.h"
#include "platform/process/CopiaEnEjecucion.h"

#include <QTimer>
#include <cstdio>
#include <cstring>
#include <stdexcept>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    const char *modo = argc > 1 ? argv[1] : "";
    if (std::strcmp(modo, "cerrojo") == 0) {
        const bool otra = argc > 2 ? OtraCopiaEnEjecucion(argv[2]) : OtraCopiaEnEjecucion();
        std::puts(otra ? "ocupado" : "listo");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    AplicacionGuardada app(argc, argv);
    QTimer::singleShot(0, &app, [modo] {
        if (std::strcmp(modo, "error") == 0)
            throw ErrorSistema(NumeroError::TablaInexistente, u"No existe la tabla Ñandú"_s);
        throw std::runtime_error("fallo imprevisto");
    });
    app.exec();
    return 0;
}
