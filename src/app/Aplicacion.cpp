#include "app/Aplicacion.h"
#include "base/Bitacora.h"

#include "gui/screen/FuentesPantalla.h"
#include "gui/screen/LlenarPantalla.h"

#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

using namespace Qt::StringLiterals;

void Aplicacion::PrepararProceso()
{
    // The window is laid out in pixels at 96 dots per inch; a font given in
    // points (Qt's own boxes) measures the same on every screen, offscreen too.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

qreal Aplicacion::EscalaPedida()
{
    if (!LlenarPantalla::Pedido() || qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return 1;
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    return pantalla ? LlenarPantalla::Escala(pantalla->size()) : 1;
}

void Aplicacion::Preparar(QApplication &app)
{
    CargarFuentes(CarpetaFuentes());
    // Every text of the windows names its font; Qt's line edit still lays
    // out its first line in the application's font. The code box's font
    // there spares loading the system's default face only for that.
    app.setFont(FuentesPantalla::Letra(FuentesPantalla::Serif, 14.25, true));
    TraducirQt(QLocale::system());
}

QString Aplicacion::CarpetaFuentes()
{
    return QCoreApplication::applicationDirPath() + u"/fuentes"_s;
}

QStringList Aplicacion::CargarFuentes(const QString &carpeta)
{
    QStringList familias;
    const QFileInfoList archivos =
        QDir(carpeta).entryInfoList({u"*.ttf"_s, u"*.otf"_s}, QDir::Files, QDir::Name);
    for (const QFileInfo &archivo : archivos) {
        const int id = QFontDatabase::addApplicationFont(archivo.filePath());
        if (id < 0) {
            Bitacora::EscribirLinea(
                u"No se puede cargar la fuente \"%1\"."_s.arg(archivo.filePath()).toStdString());
            continue;
        }
        for (const QString &familia : QFontDatabase::applicationFontFamilies(id))
            if (!familias.contains(familia))
                familias.append(familia);
    }
    return familias;
}

bool Aplicacion::TraducirQt(const QLocale &regional)
{
    static QTranslator *traduccion = nullptr;
    if (traduccion) {
        QCoreApplication::removeTranslator(traduccion);
        delete traduccion;
        traduccion = nullptr;
    }
    if (regional.language() != QLocale::Spanish)
        return false;
    auto nueva = std::make_unique<QTranslator>();
    if (!nueva->load(QLocale(QLocale::Spanish), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    traduccion = nueva.release();
    return QCoreApplication::installTranslator(traduccion);
}
