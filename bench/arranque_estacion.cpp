#include "bench/PrimerPintado.h"

#include "screen/frmProductos.h"
#include "startup/GuardiaSistema.h"
#include "startup/Main.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool VentanaVisible()
{
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    return std::any_of(ventanas.begin(), ventanas.end(), [](QWidget *w) { return w->isVisible(); });
}

} // namespace

// The station's own start-up, ended at the first paint of its consultation
// window, so its time and memory can be set beside the minimal window's.
int main(int argc, char **argv)
{
    AplicacionGuardada app(argc, argv);
    PrimerPintado fin(u"frmProductos"_s);
    app.installEventFilter(&fin);
    GuardiaSistema::Ejecutar([] {
        Main();
        // A Main that does not show the window yet: show it as its last step would.
        if (!VentanaVisible())
            (new frmProductos)->show();
    });
    return app.exec();
}
