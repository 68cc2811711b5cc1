#include "gui/screen/EtiquetaAjustable.h"

#include "gui/screen/FuentesPantalla.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

EtiquetaAjustable::EtiquetaAjustable(Ancla ancla, QWidget *padre) : QLabel(padre), m_ancla(ancla)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
}

void EtiquetaAjustable::Colocar(const QRect &caja)
{
    m_centro = caja.left() + caja.width() / 2.0;
    move(caja.topLeft());
    Ajustar();
}

void EtiquetaAjustable::PonerTexto(const QString &texto)
{
    setText(texto);
    Ajustar();
}

void EtiquetaAjustable::PonerPuntos(double puntos)
{
    m_puntos = puntos;
    QFont letra = font();
    letra.setPixelSize(Pixeles(puntos));
    setFont(letra);
    Ajustar();
}

int EtiquetaAjustable::Pixeles(double puntos)
{
    return int(std::lround(puntos * 96.0 / 72.0));
}

void EtiquetaAjustable::Ajustar()
{
    const QFont propia = FuentesPantalla::ParaTexto(font(), text());
    if (propia.families() != font().families())
        setFont(propia);
    const QFontMetrics medida(font());
    const int ancho = medida.horizontalAdvance(text());
    const int izquierda = m_ancla == Ancla::Centro ? int(std::floor(m_centro - ancho / 2.0)) : x();
    // Accents (Á, Ñ, ó) may rise above the font's ascent, where a label of the
    // font's height would cut them: the label grows upwards by that much, so
    // the text's line keeps its place.
    const int sobre = std::max(0, -medida.tightBoundingRect(text()).top() - medida.ascent());
    const int linea = y() + m_sobre;
    m_sobre = sobre;
    setGeometry(izquierda, linea - sobre, ancho, medida.height() + sobre);
}

// The text on its baseline, unclipped by the font's own height: QLabel would
// cut what rises above the ascent.
void EtiquetaAjustable::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setFont(font());
    pintor.setPen(palette().color(foregroundRole()));
    pintor.drawText(QPoint(0, m_sobre + fontMetrics().ascent()), text());
}
