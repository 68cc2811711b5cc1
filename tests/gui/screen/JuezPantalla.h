#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <utility>

class frmProductos;

// Judges pictures of the consultation window as the customer sees it
// against the render of the same state, with the window's own design,
// built offscreen, as the yardstick for where the boxes lie and how a box
// draws a text. Needs a QApplication; the pictures are taken at its scale
// (QT_SCALE_FACTOR, as the window filling a screen is drawn), the places
// below are the design's own, in its 800 x 600 pixels.
class JuezPantalla
{
public:
    JuezPantalla();
    ~JuezPantalla();
    JuezPantalla(const JuezPantalla &) = delete;
    JuezPantalla &operator=(const JuezPantalla &) = delete;

    // Where the control of that object name lies in the window; empty when
    // there is none.
    QRect Lugar(const QString &control) const;
    // What a comparison leaves out: the text cursor blinking at the start of
    // the code box.
    QList<QRect> Mascara() const;
    // Where a place of the design lies on a picture taken at the scale.
    QRect Fisico(const QRect &lugar) const;

    // Whether vista, a picture of the window, matches modelo, the render of
    // the state: empty when it does, else how many pixels differ and where.
    QString Comparar(const QImage &vista, const QImage &modelo) const;
    // Whether the box of that name in vista shows texto as the same box
    // drawn here does (ComparacionPixeles::MuestraTexto), so a render that
    // draws no price matches no station that draws one, nor the reverse.
    QString MuestraTexto(const QImage &vista, const QString &caja, const QString &texto);
    // How tall the ink of the box of that name is in vista, and how tall
    // the same box draws texto at the design's size.
    std::pair<int, int> AltoTinta(const QImage &vista, const QString &caja, const QString &texto);

    // Where a window looking like modelo lies in pantalla, a picture of a
    // whole screen: at the corner when the sizes agree, else near the centre
    // or the edge of what differs from the screen's corner colour.
    QPoint BuscarVentana(const QImage &pantalla, const QImage &modelo) const;

private:
    std::unique_ptr<frmProductos> m_diseno;
    qreal m_escala;
};
