#include "startup/Main.h"
#include "process/SenalesTerminar.h"
#include "startup/Aplicacion.h"
#include "startup/GuardiaSistema.h"

#include <QWidget>
#include <algorithm>

// Exit status: 0 after a normal run and for a second copy that was turned
// away, GuardiaSistema::EstadoError when an error nobody handled ended it.
int main(int argc, char **argv)
{
    const auto app = Aplicacion::Crear<AplicacionGuardada>(argc, argv);
    TerminarConSenales(*app);
    GuardiaSistema::Ejecutar(Main);
    // The program lives as long as one of its windows is open; a start-up
    // that opened none ends here.
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    if (std::none_of(ventanas.begin(), ventanas.end(), [](QWidget *w) { return w->isVisible(); }))
        return 0;
    return app->exec();
}
