/*
 * Faces come in as pixmaps or as reader functions; Leida turns a pending reader into its pixmap on
 * first demand, and both measuring and painting go through it. A mouse press notes its button in
 * m_botonRaton, the base class decides whether a click results, and the handler connected in the
 * constructor reports it through Pulsado.
 */
#include "gui/controls/BotonImagen.h"

#include <QMouseEvent>
#include <QPainter>

BotonImagen::BotonImagen(QWidget *padre) : QAbstractButton(padre)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Taken and cleared before the signal, so a slot that calls click() on this same button
        // gets 0.
        const int boton = m_botonRaton;
        m_botonRaton = 0;
        emit Pulsado(boton);
    });
}

BotonImagen::BotonImagen(const QPixmap &arriba, const QPixmap &abajo, const QPixmap &desactivada,
                         const QColor &fondo, QWidget *padre)
    : BotonImagen(padre)
{
    PonerCaras(arriba, abajo, desactivada);
    PonerColorFondo(fondo);
}

void BotonImagen::PonerCaras(const QPixmap &arriba, const QPixmap &abajo,
                             const QPixmap &desactivada)
{
    m_caras = {arriba, abajo, desactivada};
    m_lectores = {};
    Cambiadas();
}

void BotonImagen::PonerCarasPorLeer(LeerCara arriba, LeerCara abajo, LeerCara desactivada)
{
    m_caras = {};
    m_lectores = {std::move(arriba), std::move(abajo), std::move(desactivada)};
    Cambiadas();
}

void BotonImagen::Cambiadas()
{
    // The resize here also sets this attribute, so later faces leave the size alone. sizeHint
    // reads the normal face at once: size the button first to keep its reader waiting.
    if (!testAttribute(Qt::WA_Resized))
        resize(sizeHint());
    update();
}

void BotonImagen::PonerColorFondo(const QColor &fondo)
{
    m_fondo = fondo;
    update();
}

QSize BotonImagen::sizeHint() const
{
    const QPixmap &arriba = Leida(Arriba);
    return arriba.isNull() ? QSize(75, 23) : arriba.deviceIndependentSize().toSize();
}

const QPixmap &BotonImagen::Leida(Cara cara) const
{
    // A reader runs once and is then dropped with whatever it captured; a null picture from it is
    // kept, not asked for again.
    if (LeerCara &lector = m_lectores[cara]) {
        m_caras[cara] = lector();
        lector = nullptr;
    }
    return m_caras[cara];
}

const QPixmap &BotonImagen::CaraActual() const
{
    if (!isEnabled() && !Leida(Desactivada).isNull())
        return Leida(Desactivada);
    if (isDown() && !Leida(Abajo).isNull())
        return Leida(Abajo);
    return Leida(Arriba);
}

void BotonImagen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_fondo.isValid() ? m_fondo : palette().color(QPalette::Button));
    const QPixmap &cara = CaraActual();
    if (!cara.isNull()) {
        const QSize tam = cara.deviceIndependentSize().toSize();
        // A 60-wide face in a 75-wide button starts at x = 7, a 100-wide one at -12, cropped on
        // both sides.
        p.drawPixmap(QRect(QPoint((width() - tam.width()) / 2, (height() - tam.height()) / 2), tam),
                     cara);
    }
    if (hasFocus()) {
        // A soft light ring inside the edge: visible on any face, without
        // covering the lettering.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 170), 1.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 2.0, 2.0);
    }
}

void BotonImagen::mousePressEvent(QMouseEvent *evento)
{
    m_botonRaton = static_cast<int>(evento->button());
    QAbstractButton::mousePressEvent(evento);
}

// A press released off the button gives no click; its mouse button must not
// be reported by a later press from the keyboard or from code.
void BotonImagen::mouseReleaseEvent(QMouseEvent *evento)
{
    // The base class emits clicked inside this call, so the button is cleared only afterwards;
    // cleared before, a mouse click would report 0.
    QAbstractButton::mouseReleaseEvent(evento);
    m_botonRaton = 0;
}

void BotonImagen::keyPressEvent(QKeyEvent *evento)
{
    m_botonRaton = 0;
    QAbstractButton::keyPressEvent(evento);
}
