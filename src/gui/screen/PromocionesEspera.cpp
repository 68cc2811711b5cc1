/*
 * Runs a slide show over part of a window, driven by two timers. The single-shot tmrEspera shows
 * the first readable picture; Mostrar then starts the repeating tmrTurno, which moves on to the
 * next. A key press seen by the application-wide event filter calls Volver, which hides the
 * picture and starts the wait again. VistaPromocion only paints the image it was last given.
 */
#include "gui/screen/PromocionesEspera.h"

#include "gui/screen/frmProductos.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

using namespace Qt::StringLiterals;

QStringList PromocionesEspera::Imagenes(const QString &carpeta)
{
    const QDir dir(carpeta);
    QStringList imagenes;
    const QStringList nombres =
        dir.entryList({u"*.png"_s, u"*.jpg"_s, u"*.jpeg"_s, u"*.bmp"_s},
                      QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &nombre : nombres)
        imagenes.append(dir.filePath(nombre));
    return imagenes;
}

QString PromocionesEspera::CarpetaPromociones()
{
    return QCoreApplication::applicationDirPath() + u"/promociones"_s;
}

PromocionesEspera::PromocionesEspera(QWidget *ventana, const QRect &zona, QStringList imagenes,
                                     double segundos)
    : QObject(ventana), m_ventana(ventana), m_imagenes(std::move(imagenes))
{
    setObjectName(u"PromocionesEspera"_s);
    tmrEspera = new QTimer(this);
    tmrEspera->setSingleShot(true);
    tmrEspera->setInterval(qRound(segundos * 1000));
    tmrTurno = new QTimer(this);
    tmrTurno->setInterval(MilisegundosPorImagen);
    const auto *productos = qobject_cast<const frmProductos *>(ventana);
    auto *vista = new VistaPromocion(
        ventana, productos ? productos->ColorFondo() : ventana->palette().color(QPalette::Window));
    vista->setObjectName(u"imgPromocion"_s);
    vista->setGeometry(zona);
    vista->hide();
    imgPromocion = vista;
    connect(tmrEspera, &QTimer::timeout, this, [this] { Mostrar(0); });
    connect(tmrTurno, &QTimer::timeout, this, [this] { Mostrar(m_indice + 1); });
    // Without pictures neither the filter nor the wait is started, so the object stays idle and
    // the view hidden.
    if (m_imagenes.isEmpty())
        return;
    // Every key of the program passes here first, whichever control has it.
    QCoreApplication::instance()->installEventFilter(this);
    tmrEspera->start();
}

// Tries each picture at most once, starting at indice, so a folder of unreadable files cannot loop
// for ever. If none loads, nothing changes on the screen.
void PromocionesEspera::Mostrar(qsizetype indice)
{
    // A picture that cannot be read is passed over.
    for (qsizetype intento = 0; intento < m_imagenes.size(); ++intento) {
        // The remainder wraps the turn: with 3 pictures, index 3 becomes 0.
        m_indice = (indice + intento) % m_imagenes.size();
        QImage imagen(m_imagenes[m_indice]);
        if (imagen.isNull())
            continue;
        static_cast<VistaPromocion *>(imgPromocion)->PonerImagen(std::move(imagen));
        imgPromocion->raise();
        imgPromocion->show();
        tmrTurno->start();
        return;
    }
}

void PromocionesEspera::Volver()
{
    tmrTurno->stop();
    imgPromocion->hide();
    tmrEspera->start();
}

// A key press counts only when its receiver is a widget of this window, so typing in another
// window does not end the show. The event is not consumed and goes on to its control.
bool PromocionesEspera::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == m_ventana)
        Volver();
    return QObject::eventFilter(objeto, evento);
}

VistaPromocion::VistaPromocion(QWidget *padre, QColor color) : QWidget(padre), m_color(color)
{
    // Clicks go through to what lies beneath, and without focus the picture never takes the keys
    // from the control being typed into.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void VistaPromocion::PonerImagen(QImage imagen)
{
    m_imagen = std::move(imagen);
    update();
}

void VistaPromocion::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), m_color);
    if (m_imagen.isNull())
        return;
    // Scales up or down with the proportions kept: a 400 x 200 picture in a 600 x 600 area becomes
    // 600 x 300, with the colour above and below.
    QSize lugar = m_imagen.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect destino(rect().center() - QPoint(lugar.width() / 2, lugar.height() / 2), lugar);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(destino, m_imagen);
}
