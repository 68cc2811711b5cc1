#include "startup/Aplicacion.h"

#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

void Aplicacion::PrepararProceso()
{
    // The window is laid out in pixels at 96 dots per inch; a font given in
    // points (Qt's own boxes) measures the same on every screen, offscreen too.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

void Aplicacion::Preparar(QApplication &)
{
    TraducirQt(QLocale::system());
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
