#pragma once

#include <QLabel>

class QPainter;

// The banner label: the shop message wrapped at spaces within the label's
// width, one row per line of the text (CR LF, LF or CR), from the top. Only whole
// rows are drawn: a row that would cross the bottom edge is left out with all
// that follows it, so the banner never ends in half a line.
class EtiquetaMensaje : public QLabel
{
    Q_OBJECT

public:
    explicit EtiquetaMensaje(QWidget *padre);

    // How many rows of the current text are drawn.
    int FilasVisibles() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int Recorrer(QPainter *pintor) const;
};
