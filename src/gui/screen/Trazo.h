#pragma once

#include <QColor>
#include <QWidget>

// The window's drawn shapes: a straight line of some width (the header rules)
// and a rounded-rectangle outline (the frame of the shop message). Both let
// the mouse through to the window.
class Trazo : public QWidget
{
    Q_OBJECT

public:
    enum class Forma { Linea, RectanguloRedondeado };

    Trazo(Forma forma, QWidget *padre);

    // A horizontal line from (x1, y) to (x2, y), centred on y.
    void PonerLinea(int x1, int x2, int y, int grosor, const QColor &color);
    void PonerRectangulo(const QRect &caja, int radio, const QColor &color);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Forma m_forma;
    QColor m_color;
    int m_radio = 0;
};
