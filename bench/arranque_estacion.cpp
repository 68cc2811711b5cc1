#include "bench/PrimerPintado.h"

#include "app/Aplicacion.h"
#include "app/ConfiguracionFuentes.h"
#include "app/GuardiaSistema.h"
#include "app/Main.h"

using namespace Qt::StringLiterals;

// The station's own start-up, ended at the first paint of its consultation
// window, so its time and memory can be set beside the minimal window's.
int main(int argc, char **argv)
{
    ConfiguracionFuentes::Elegir(); // as veltoep starts
    const auto app = Aplicacion::Crear<AplicacionGuardada>(argc, argv);
    MarcarTiempo("aplicacion");
    PrimerPintado fin(u"frmProductos"_s);
    app->installEventFilter(&fin);
    GuardiaSistema::Ejecutar(Main);
    MarcarTiempo("ventana");
    if (QApplication::topLevelWidgets().isEmpty())
        return 3; // start-up showed no window: there is no first frame to wait for
    return app->exec();
}
