// veltoep-comparar: judges a screenshot of the station against the render of
// the same state (veltoep-render --tabla), for scripts and for the tests of
// the station's other forms (Wayland kiosk, Windows under Wine):
//
//   veltoep-comparar [--lugar X,Y] [--recorte FILE]
//                    (--tabla TABLE --localidad LOCALE --escaneado CODE | --caja BOX=TEXT)...
//                    SCREENSHOT.png RENDER.png
//
// SCREENSHOT is the window or the whole screen; the 800x600 window is looked
// for near the centre and near the edge of whatever differs from the screen's
// corner colour, or taken at X,Y with --lugar. The code box's blinking text
// cursor is left out, and the window must match the render within the
// tolerance of the on-screen tests. Then one box at least is judged against
// a yardstick, that box drawn offscreen with its expected text, so that a
// picture whose price is missing or wrong fails even where the render is
// wrong too: with --tabla, the row's price box (its product box for a code
// that is not found); with --caja, that box with that text (repeatable).
// --recorte writes the window cut out of the screenshot, for a look.
// Under QT_SCALE_FACTOR both pictures are taken at that scale, as the window
// filling its screen is drawn (the render made under the same factor); a
// judged box that matches says how tall its ink is, and how tall at the
// design's 800x600.
//
// Exit status: 0 matches; 1 differs, with what and where on standard output;
// 2 cannot judge (arguments, unreadable pictures or table).
// Example:
//   veltoep-comparar --tabla tests/pantallas/pantallas_demo.tsv --localidad es_EC
//       --escaneado 7864521000047 pantalla.png render/es_EC_7864521000047.png
// (one command line).
#include "JuezPantalla.h"

#include "app/Aplicacion.h"
#include "demo/render/TablaPantallas.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
constexpr int Iguales = 0, Distintas = 1, SinJuicio = 2;

int Uso(const QString &motivo)
{
    QTextStream(stderr) << "veltoep-comparar: " << motivo << "\n"
                        << "usage: veltoep-comparar [--lugar X,Y] [--recorte FILE] "
                           "(--tabla TABLE --localidad LOCALE --escaneado CODE | --caja BOX=TEXT)"
                           "... SCREENSHOT.png RENDER.png\n";
    return SinJuicio;
}
} // namespace

int main(int argc, char **argv)
{
    // It only draws offscreen, whatever display the shell has; the yardstick's
    // glyphs come from Qt's defaults, as in the on-screen tests. The Windows
    // build (run under Wine) draws through Windows' own plugin, so its
    // glyphs are the Windows station's.
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    const auto app = Aplicacion::Crear(argc, argv);
    QStringList args = app->arguments().mid(1);

    QString tabla, localidad, escaneado, recorte;
    std::optional<QPoint> lugar;
    QList<std::pair<QString, QString>> cajas;
    while (args.size() > 2 && args[0].startsWith(u"--"_s)) {
        const QString opcion = args.takeFirst(), valor = args.takeFirst();
        if (opcion == u"--tabla"_s)
            tabla = valor;
        else if (opcion == u"--localidad"_s)
            localidad = valor;
        else if (opcion == u"--escaneado"_s)
            escaneado = valor;
        else if (opcion == u"--recorte"_s)
            recorte = valor;
        else if (opcion == u"--lugar"_s && valor.count(u',') == 1)
            lugar = QPoint(valor.section(u',', 0, 0).toInt(), valor.section(u',', 1).toInt());
        else if (opcion == u"--caja"_s && valor.contains(u'='))
            cajas.append({valor.section(u'=', 0, 0), valor.section(u'=', 1)});
        else
            return Uso(u"unknown option or value: %1 %2"_s.arg(opcion, valor));
    }
    if (args.size() != 2)
        return Uso(u"two pictures are needed"_s);
    if (!tabla.isEmpty()) {
        QString error;
        const QList<FilaPantalla> filas = LeerTablaPantallas(tabla, localidad, &error);
        const auto fila = std::find_if(filas.begin(), filas.end(), [&](const FilaPantalla &f) {
            return f.escaneado == escaneado;
        });
        if (fila == filas.end())
            return Uso(error.isEmpty() ? u"%1 has no row %2 %3"_s.arg(tabla, localidad, escaneado)
                                       : error);
        cajas.append({fila->CajaDePrueba(), fila->Texto(fila->CajaDePrueba())});
    }
    if (cajas.isEmpty())
        return Uso(u"no box to judge: give --tabla with its row, or --caja"_s);

    const QImage pantalla(args[0]), modelo(args[1]);
    if (pantalla.isNull() || modelo.isNull())
        return Uso(u"cannot read %1"_s.arg(pantalla.isNull() ? args[0] : args[1]));

    JuezPantalla juez;
    const QPoint donde = lugar.value_or(juez.BuscarVentana(pantalla, modelo));
    const QImage vista = pantalla.copy(QRect(donde, modelo.size()));
    if (!recorte.isEmpty())
        vista.save(recorte);
    QTextStream salida(stdout);
    int resultado = Iguales;
    const QString diferencia = juez.Comparar(vista, modelo);
    if (!diferencia.isEmpty()) {
        salida << "window at (" << donde.x() << ", " << donde.y() << "): " << diferencia << '\n';
        resultado = Distintas;
    }
    for (const auto &[caja, texto] : std::as_const(cajas)) {
        const QString error = juez.MuestraTexto(vista, caja, texto);
        if (!error.isEmpty()) {
            salida << caja << ": " << error << '\n';
            resultado = Distintas;
            continue;
        }
        const auto [alto, altoDiseno] = juez.AltoTinta(vista, caja, texto);
        salida << caja << ": ink " << alto << " px tall, " << altoDiseno << " at 800x600\n";
    }
    return resultado;
}
