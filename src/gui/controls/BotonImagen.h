#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// Picture button: a push button drawn from three face images on a background
// colour. The faces are set once, when the window is built, and never change.
//
//   BotonImagen boton(padre);
//   boton.PonerCaras(arriba, abajo, desactivada); // normal, pressed, disabled
//   boton.PonerColorFondo(QColor(51, 106, 170));  // shows around smaller faces
//   connect(&boton, &BotonImagen::Pulsado, contexto, [](int) { ... });
//
// The face is drawn centred at its own size over the background colour; a
// face that is missing falls back to the normal one. The button takes the
// keyboard focus by Tab and click and shows it with a thin light outline; the
// space bar presses it like a click. Its size is the normal face's size until
// the owner sets one.
class BotonImagen : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BotonImagen(QWidget *padre = nullptr);
    BotonImagen(const QPixmap &arriba, const QPixmap &abajo, const QPixmap &desactivada,
                const QColor &fondo, QWidget *padre = nullptr);

    void PonerCaras(const QPixmap &arriba, const QPixmap &abajo, const QPixmap &desactivada);
    void PonerColorFondo(const QColor &fondo);

    QSize sizeHint() const override;

signals:
    // One press (mouse click, space bar or click()). The argument is the mouse
    // button that pressed it (1, the left one: no other presses it), 0 from
    // the keyboard or from code.
    void Pulsado(int boton);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    const QPixmap &CaraActual() const;

    QPixmap m_arriba;
    QPixmap m_abajo;
    QPixmap m_desactivada;
    QColor m_fondo;
    int m_botonRaton = 0;
};
