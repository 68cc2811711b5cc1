#include "bench/PrimerPintado.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

using namespace Qt::StringLiterals;

// The floor of start-up: one frameless 800 x 600 window, ended at its first
// paint. With the argument "texto" the window also shows one line of text, so
// the cost of the toolkit's fonts can be told apart from the station's own.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MarcarTiempo("aplicacion");
    PrimerPintado fin(u"ventana"_s);
    app.installEventFilter(&fin);
    QWidget ventana(nullptr, Qt::FramelessWindowHint);
    ventana.setObjectName(u"ventana"_s);
    ventana.resize(800, 600);
    if (argc > 1 && std::strcmp(argv[1], "texto") == 0)
        (new QLabel(u"Consulte aquí el precio"_s, &ventana))->move(40, 40);
    ventana.show();
    MarcarTiempo("ventana");
    return app.exec();
}
