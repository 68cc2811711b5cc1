#include "bench/PrimerPintado.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

void MarcarTiempo(const char *nombre)
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("%s %lld\n", nombre, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
}

PrimerPintado::PrimerPintado(QString ventana, QObject *parent)
    : QObject(parent), m_ventana(std::move(ventana))
{
}

bool PrimerPintado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (m_pintado || evento->type() != QEvent::Paint || !objeto->isWidgetType())
        return false;
    const QWidget *ventana = static_cast<QWidget *>(objeto)->window();
    if (ventana->objectName() != m_ventana &&
        QLatin1StringView(ventana->metaObject()->className()) != m_ventana)
        return false;
    m_pintado = true;
    // The window paints itself and its children and flushes in one pass; the
    // zero timer fires after that pass, when the frame is complete.
    QTimer::singleShot(0, this, [] {
        MarcarTiempo("pintado");
        QCoreApplication::exit(0);
    });
    return false;
}
