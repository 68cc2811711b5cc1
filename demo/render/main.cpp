// veltoep-render [FOLDER] [SCENE...]: paints the system's windows to PNG files
// (all scenes, or those named), into FOLDER (default "render").
#include "demo/render/Escenas.h"
#include "startup/Aplicacion.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

QImage Fotografiar(QWidget &ventana)
{
    ventana.show();
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    QTimer sondeo;
    QObject::connect(&sondeo, &QTimer::timeout, &espera, [&] {
        if (ventana.isActiveWindow())
            espera.quit();
    });
    limite.start(1000);
    sondeo.start(5);
    espera.exec();
    QCoreApplication::processEvents();
    const QImage foto = ventana.grab().toImage();
    ventana.hide();
    return foto;
}

int main(int argc, char *argv[])
{
    const auto app = Aplicacion::Crear(argc, argv);
    QStringList args = app->arguments().mid(1);
    const QDir destino(args.isEmpty() ? u"render"_s : args.takeFirst());
    if (!destino.mkpath(u"."_s)) {
        QTextStream(stderr) << "cannot create " << destino.path() << '\n';
        return 1;
    }

    QList<Escena> escenas;
    escenas += EscenasDialogo();
    escenas += EscenasPantalla();
    escenas += EscenasProducto();

    int fallos = 0;
    for (const Escena &escena : std::as_const(escenas)) {
        if (!args.isEmpty() && !args.contains(escena.nombre))
            continue;
        const QString archivo = destino.filePath(escena.nombre + u".png"_s);
        if (escena.pintar().save(archivo)) {
            QTextStream(stdout) << archivo << '\n';
        } else {
            QTextStream(stderr) << "cannot write " << archivo << '\n';
            ++fallos;
        }
    }
    return fallos == 0 ? 0 : 1;
}
