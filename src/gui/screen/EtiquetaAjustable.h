#pragma once

#include <QLabel>

// A label that takes the size of its one-line text, as a self-sizing caption
// does: the font's height, and more where the text's ink rises above it. Its font size is kept in
// points and drawn at 96 dots per inch, so the window measures the same on any screen. A
// left-anchored label keeps its left edge when it re-sizes, a centred one keeps its centre.
class EtiquetaAjustable : public QLabel
{
    Q_OBJECT

public:
    enum class Ancla { Izquierda, Centro };

    EtiquetaAjustable(Ancla ancla, QWidget *padre);

    // Design place: the left edge (or the centre) and the top come from caja.
    void Colocar(const QRect &caja);
    void PonerTexto(const QString &texto);
    double Puntos() const { return m_puntos; }
    void PonerPuntos(double puntos);

    // Pixel size of a font of the given points at 96 dots per inch.
    static int Pixeles(double puntos);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    void Ajustar();

    Ancla m_ancla;
    double m_centro = 0;
    double m_puntos = 0;
    int m_sobre = 0; // rows above the font's ascent that the text's ink takes
};
