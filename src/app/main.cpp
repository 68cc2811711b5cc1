#include "app/Main.h"
#include "app/Aplicacion.h"
#include "app/AvisoRegional.h"
#include "app/Comprobacion.h"
#include "app/ConfiguracionFuentes.h"
#include "app/GuardiaSistema.h"
#include "app/LineaOrdenes.h"
#include "app/SenalesTerminar.h"
#include "speech/Voz.h"

#include <QTextStream>
#include <QWidget>
#include <algorithm>

// Exit status: 0 after a normal run and for a second copy that was turned
// away, GuardiaSistema::EstadoError when an error nobody handled ended it.
int main(int argc, char **argv)
{
    const Orden orden = LeerOrden(argc, argv);
    // Read by fontconfig when Qt starts: the check reports what the station uses.
    ConfiguracionFuentes::Elegir();
    switch (orden.tipo) {
    case Orden::Tipo::Version:
        QTextStream(stdout) << TextoVersion();
        return 0;
    case Orden::Tipo::Ayuda:
        QTextStream(stdout) << TextoAyuda();
        return 0;
    case Orden::Tipo::Desconocida:
        QTextStream(stderr) << "veltoep: unknown option " << orden.argumento << '\n'
                            << TextoAyuda();
        return GuardiaSistema::EstadoError;
    case Orden::Tipo::Comprobar: {
        // Checked on a station with no screen, or from a terminal beside the kiosk.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const auto app = Aplicacion::Crear<QApplication>(argc, argv);
        return Comprobacion::Ejecutar(orden.argumento);
    }
    case Orden::Tipo::Estacion:
        break;
    }
    // The voice program is started by the window, when the preferences
    // turn speech on.
    ArrancarVoz();
    const auto app = Aplicacion::Crear<AplicacionGuardada>(argc, argv);
    VigilarVoz();
    TerminarConSenales(*app);
    AvisoRegional::Avisar();
    GuardiaSistema::Ejecutar(Main);
    // The program lives as long as one of its windows is open; a start-up
    // that opened none ends here.
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    if (std::none_of(ventanas.begin(), ventanas.end(), [](QWidget *w) { return w->isVisible(); }))
        return 0;
    AtenderEnElBucle();
    return app->exec();
}
