// veltoep-render [FOLDER] [SCENE...]: paints the system's windows to PNG files
// (all scenes, or those named), into FOLDER (default "render").
// veltoep-render --tabla TABLE [--localidad LOCALE] [FOLDER] [SCENE...] (the
// options anywhere, so scripts/render.sh takes them too):
// instead, the consultation window as each row of the table of expected
// screens (tests/pantallas/pantallas_demo.tsv) says it looks after that scan, one
// FOLDER/<locale>_<code>.png per row (of LOCALE only, when given), e.g.
//   veltoep-render --tabla tests/pantallas/pantallas_demo.tsv --localidad es_EC out
//   -> out/es_EC_7864521000047.png ...
#include "app/Aplicacion.h"
#include "demo/render/Escenas.h"
#include "demo/render/TablaPantallas.h"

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
    QString tabla, localidad;
    for (qsizetype i = 0; i + 1 < args.size();) {
        if (args[i] != u"--tabla"_s && args[i] != u"--localidad"_s) {
            ++i;
            continue;
        }
        QString &opcion = args.takeAt(i) == u"--tabla"_s ? tabla : localidad;
        opcion = args.takeAt(i);
    }
    const QDir destino(args.isEmpty() ? u"render"_s : args.takeFirst());
    if (!destino.mkpath(u"."_s)) {
        QTextStream(stderr) << "cannot create " << destino.path() << '\n';
        return 1;
    }

    QList<Escena> escenas;
    if (!tabla.isEmpty()) {
        QString error;
        const QList<FilaPantalla> filas = LeerTablaPantallas(tabla, localidad, &error);
        if (filas.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        escenas = EscenasTabla(filas);
    } else {
        escenas += EscenasDialogo();
        escenas += EscenasPantalla();
        escenas += EscenasProducto();
    }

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
