#include "gui/controls/VistaTexto.h"

#include "gui/controls/GlifosGuardados.h"
#include "gui/controls/Ranura.h"
#include "gui/controls/VistaTextoAccesible.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <private/qtextengine_p.h>

#include <cmath>

namespace
{
// A frameless line edit's text margins (the box's own 3 pixels, the editor's
// 2 across and 1 down, the style's 2 around it) and a plain-text edit's
// document margin.
constexpr int kMargenCaja = 3, kMargenLinea = 2, kMargenVertical = 1, kMargenEstilo = 4,
              kMargenDocumento = 3;
} // namespace

VistaTexto::VistaTexto(bool varias, QWidget *padre) : QWidget(padre), m_varias(varias)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    InstalarVistaTextoAccesible();
}

VistaTexto::~VistaTexto() = default;

void VistaTexto::PonerTexto(const QString &texto)
{
    if (texto == m_texto)
        return;
    const QString anterior = m_texto;
    m_texto = texto;
    m_dispuesto = false;
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent cambio(this, 0, anterior, m_texto);
        QAccessible::updateAccessibility(&cambio);
    }
}

void VistaTexto::PonerAlineacion(Qt::Alignment alineacion)
{
    m_alineacion = alineacion & Qt::AlignHorizontal_Mask;
    update();
}

void VistaTexto::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::FontChange)
        m_dispuesto = false;
    QWidget::changeEvent(evento);
}

void VistaTexto::resizeEvent(QResizeEvent *evento)
{
    m_dispuesto = false;
    QWidget::resizeEvent(evento);
}

void VistaTexto::Disponer()
{
    if (m_dispuesto)
        return;
    m_dispuesto = true;
    m_parrafos.clear();
    m_corridas.reset();
    if (m_varias) {
        // Each paragraph wraps at the width inside the document's margins.
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const qreal ancho = width() - 2 * kMargenDocumento;
        qreal y = 0;
        for (const QString &parrafo : m_texto.split(u'\n')) {
            auto &capa = *m_parrafos.emplace_back(std::make_unique<QTextLayout>(parrafo, font()));
            capa.setTextOption(opcion);
            capa.setCacheEnabled(true);
            capa.beginLayout();
            qreal alto = 0;
            for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
                linea.setLeadingIncluded(true);
                linea.setLineWidth(ancho);
                linea.setPosition(QPointF(kMargenDocumento, alto));
                alto += linea.height();
                if (linea.leading() < 0)
                    alto += std::ceil(linea.leading());
            }
            capa.endLayout();
            capa.setPosition(QPointF(0, y));
            y += alto;
        }
        return;
    }
    QTextOption opcion;
    opcion.setFlags(QTextOption::IncludeTrailingSpaces);
    auto &capa = *m_parrafos.emplace_back(std::make_unique<QTextLayout>(m_texto, font()));
    capa.setTextOption(opcion);
    capa.setCacheEnabled(true);
    capa.beginLayout();
    capa.createLine();
    capa.endLayout();
    // The line edit takes the taller of the font's height and the text's ink
    // (QFontMetrics::boundingRect); the ink is read from the glyphs shaped
    // above rather than shaping the text a second time, with the same
    // engine call and rounding as that function.
    const glyph_metrics_t tinta = capa.engine()->boundingBox(0, int(m_texto.size()));
    m_altoLinea = std::max(QFontMetrics(font()).height(), qRound(tinta.height));
}

void VistaTexto::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    PintarRanura(pintor, rect());
    // An empty box shows its slot alone: its font is not loaded before it
    // has a text to show (the window starts with its boxes empty).
    if (m_texto.isEmpty())
        return;
    Disponer();
    pintor.setPen(palette().color(QPalette::Text));
    if (m_varias)
        PintarVarias(pintor);
    else
        PintarLinea(pintor);
}

void VistaTexto::PintarLinea(QPainter &pintor)
{
    const QFontMetrics medida(font());
    // A line edit is as tall as its font asks, however tall the box: centred
    // in a taller box, from the top of a shorter one.
    const int alto = kMargenEstilo + std::max(std::max(medida.height(), 14) + 2 * kMargenVertical,
                                              medida.height() + std::max(2, medida.leading()));
    const QRect campo(kMargenCaja, std::max(0, (height() - alto) / 2), width() - 2 * kMargenCaja,
                      alto);
    pintor.setClipRect(campo);
    const int arriba = campo.y() + (campo.height() - m_altoLinea + 1) / 2;
    const QRect renglon(campo.x() + kMargenLinea, arriba, campo.width() - 2 * kMargenLinea,
                        m_altoLinea);
    const QTextLine linea = m_parrafos.front()->lineAt(0);
    const int usado = qRound(linea.naturalTextWidth()) + 1;
    int desplazamiento = 0;
    if (usado <= renglon.width()) {
        if (m_alineacion & Qt::AlignRight)
            desplazamiento = usado - renglon.width() + 1;
        else if (m_alineacion & Qt::AlignHCenter)
            desplazamiento = (usado - renglon.width()) / 2;
    }
    const QPoint origen =
        renglon.topLeft() - QPoint(desplazamiento, qRound(linea.ascent()) - medida.ascent());
    QTextLayout &capa = *m_parrafos.front();
    // A price's glyphs are too large for Qt's own cache.
    if (GlifosGuardados::SinCacheDeQt(pintor, QFontInfo(font()).pixelSize())) {
        if (!m_corridas)
            m_corridas = capa.glyphRuns();
        if (GlifosGuardados::Dibujar(pintor, *m_corridas, origen))
            return;
    }
    capa.draw(&pintor, origen);
}

void VistaTexto::PintarVarias(QPainter &pintor)
{
    for (const auto &capa : m_parrafos)
        capa->draw(&pintor, QPointF(0, kMargenDocumento));
}
