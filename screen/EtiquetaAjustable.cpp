/*
 * Keeps a one-line label's box exactly as large as its text. Colocar, PonerTexto and PonerPuntos
 * each end in Ajustar, which measures the text in the current font. A centred label is refitted
 * around the middle Colocar stored; any other keeps its left edge.
 */
#include "screen/EtiquetaAjustable.h"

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
    // 14.25 points give 19 pixels.
    return int(std::lround(puntos * 96.0 / 72.0));
}

void EtiquetaAjustable::Ajustar()
{
    const QFontMetrics medida(font());
    const int ancho = medida.horizontalAdvance(text());
    // Middle 100 and width 51 give 74.5, so left is 74.
    const int izquierda = m_ancla == Ancla::Centro ? int(std::floor(m_centro - ancho / 2.0)) : x();
    setGeometry(izquierda, y(), ancho, medida.height());
}
