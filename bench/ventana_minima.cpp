#include "bench/PrimerPintado.h"

#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

// The floor of start-up: one frameless 800 x 600 window, ended at its first paint.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MarcarTiempo("aplicacion");
    PrimerPintado fin(u"ventana"_s);
    app.installEventFilter(&fin);
    QWidget ventana(nullptr, Qt::FramelessWindowHint);
    ventana.setObjectName(u"ventana"_s);
    ventana.resize(800, 600);
    ventana.show();
    MarcarTiempo("ventana");
    return app.exec();
}
