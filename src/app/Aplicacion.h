#pragma once

#include <QApplication>
#include <QLocale>
#include <memory>

// The one way to build the application object of a program that shows the
// station's windows: the station itself, the render program and the
// benchmark's window programs. Whatever changes how a window is drawn or
// worded (attributes, environment, translations) is set here, so a render
// or a benchmark can never show something other than the station does.
// The fonts are each control's own (screen/FuentesPantalla.h) and the
// regional settings the machine's, so neither is set application-wide; the
// font files shipped beside the program are loaded here.
namespace Aplicacion
{
// Before the application exists: what Qt reads when it is created.
void PrepararProceso();
// Once it exists: the fonts of CarpetaFuentes() and Qt's own texts in the
// language of the regional settings.
void Preparar(QApplication &aplicacion);

// The "fuentes" folder beside the program. The Windows build ships the
// screen's faces there, so the screen does not depend on the PC's fonts; the
// Debian package has none (it depends on the font packages instead).
QString CarpetaFuentes();
// Adds every font file (.ttf, .otf) of the folder to the application's
// fonts, and gives the families they brought. A file that is no font is
// reported to the error log and skipped; a missing folder adds nothing.
QStringList CargarFuentes(const QString &carpeta);

// Qt's own texts (the buttons of its message boxes) in Spanish when the
// regional settings are Spanish, as every box of a Spanish workstation
// reads; in Qt's English otherwise. Replaces what an earlier call installed.
// Returns whether a translation is in force.
bool TraducirQt(const QLocale &regional);

// Once it exists: the scale at which the window fills its screen, when
// asked for and not set already; 1 for none.
qreal EscalaPedida();

template <class A = QApplication> std::unique_ptr<A> Crear(int &argc, char **argv)
{
    PrepararProceso();
    auto aplicacion = std::make_unique<A>(argc, argv);
    // Qt reads its scale when the application is made, and the screen is
    // known only once it is: made again at that scale.
    if (const qreal escala = EscalaPedida(); escala != 1) {
        aplicacion.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(escala, 'g', 6));
        aplicacion = std::make_unique<A>(argc, argv);
    }
    Preparar(*aplicacion);
    return aplicacion;
}
} // namespace Aplicacion
