#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

#include <array>
#include <functional>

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
//
// A window that builds buttons it does not show at once gives the faces as
// readers instead (PonerCarasPorLeer): each face is read when it is first
// drawn or measured, so a face never seen is never decoded.
class BotonImagen : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BotonImagen(QWidget *padre = nullptr);
    BotonImagen(const QPixmap &arriba, const QPixmap &abajo, const QPixmap &desactivada,
                const QColor &fondo, QWidget *padre = nullptr);

    void PonerCaras(const QPixmap &arriba, const QPixmap &abajo, const QPixmap &desactivada);
    using LeerCara = std::function<QPixmap()>;
    void PonerCarasPorLeer(LeerCara arriba, LeerCara abajo, LeerCara desactivada);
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
    enum Cara { Arriba, Abajo, Desactivada };
    const QPixmap &Leida(Cara cara) const;
    const QPixmap &CaraActual() const;
    void Cambiadas();

    mutable std::array<QPixmap, 3> m_caras;
    mutable std::array<LeerCara, 3> m_lectores; // the faces not read yet
    QColor m_fondo;
    int m_botonRaton = 0;
};
