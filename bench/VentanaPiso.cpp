/*
 * Shows a bare lookup window in which Enter in the code box runs one query and spreads the answer
 * over six display boxes. The constructor builds the boxes as children at fixed places, and
 * Consultar and TextoPrecio later reach them by index, so the order in which m_cajas is filled
 * must not change. Both kinds of box fill their own slot before drawing text, so a changed text
 * needs nothing from the window's picture beneath it.
 */
#include "bench/VentanaPiso.h"

#include "gui/screen/FuentesPantalla.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace
{

// The slot's inner shadow on its top and left, as the background draws it.
void Ranura(QPainter &p, const QRect &r)
{
    p.fillRect(r, Qt::white);
    for (int i = 0; i < 4; ++i) {
        // The alpha goes 110, 80, 50, 20 from the edge inward; a fifth pass would make it
        // negative.
        const QColor sombra(0, 0, 0, 110 - i * 30);
        p.fillRect(QRect(r.left(), r.top() + i, r.width(), 1), sombra);
        p.fillRect(QRect(r.left() + i, r.top() + i, 1, r.height() - i), sombra);
    }
}

class CajaPiso : public QWidget
{
public:
    CajaPiso(Qt::Alignment alineacion, bool ajustar, QWidget *padre)
        : QWidget(padre), m_banderas(int(alineacion) | (ajustar ? Qt::TextWordWrap : 0))
    {
        // Qt then skips erasing what lies behind the box, which works because Ranura covers the
        // whole rectangle with white on each paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QString texto;

    void Poner(const QString &nuevo)
    {
        // An equal text asks for no repaint, so a scan that repeats a value costs no paint in that
        // box.
        if (nuevo == texto)
            return;
        texto = nuevo;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Ranura(p, rect());
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(3, 3, -3, -3), m_banderas, texto);
    }

private:
    int m_banderas;
};

class LineaPiso : public QLineEdit
{
public:
    explicit LineaPiso(QWidget *padre) : QLineEdit(padre)
    {
        setFrame(false);
        setTextMargins(3, 0, 3, 0);
        setAttribute(Qt::WA_OpaquePaintEvent);
        QPalette colores = palette();
        // With an opaque base, QLineEdit's own painting would cover the slot drawn just before it.
        colores.setColor(QPalette::Base, Qt::transparent);
        setPalette(colores);
    }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        {
            // The inner scope ends this painter before the base class opens its own: Qt allows one
            // active painter at a time on a widget.
            QPainter p(this);
            Ranura(p, rect());
        }
        QLineEdit::paintEvent(evento);
    }
};

CajaPiso *Caja(QWidget *ventana, const QRect &lugar, double puntos,
               Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter, bool ajustar = false)
{
    auto *caja = new CajaPiso(alineacion, ajustar, ventana);
    caja->setFont(FuentesPantalla::Letra(FuentesPantalla::Serif, puntos, true));
    caja->setGeometry(lugar);
    return caja;
}

} // namespace

VentanaPiso::VentanaPiso(sqlite3 *db)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_consulta(db), m_fondo(u":/screen/Fondo.png"_s)
{
    setFixedSize(800, 600);
    m_codigo = new LineaPiso(this);
    m_codigo->setFont(FuentesPantalla::Letra(FuentesPantalla::Serif, 14.25, true));
    m_codigo->setGeometry(48, 155, 230, 26);
    m_cajas = {Caja(this, {345, 155, 230, 26}, 14.25),
               Caja(this, {48, 218, 527, 26}, 12),
               Caja(this, {50, 280, 227, 27}, 12),
               Caja(this, {346, 280, 229, 27}, 12),
               Caja(this, {50, 346, 527, 76}, 11.25, Qt::AlignLeft | Qt::AlignTop, true),
               Caja(this, {49, 451, 527, 98}, 54.75, Qt::AlignRight | Qt::AlignVCenter)};
    connect(m_codigo, &QLineEdit::returnPressed, this, &VentanaPiso::Consultar);
    m_codigo->setFocus();
}

QString VentanaPiso::TextoCodigo() const
{
    return m_codigo->text();
}

QString VentanaPiso::TextoPrecio() const
{
    // The cast holds because Caja makes each element of m_cajas.
    return static_cast<CajaPiso *>(m_cajas[5])->texto;
}

void VentanaPiso::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    // Source and target are the same rectangle, so only the exposed part is copied and the picture
    // is taken to be in window coordinates.
    p.drawPixmap(evento->rect(), m_fondo, evento->rect());
}

void VentanaPiso::Consultar()
{
    const std::optional<ArticuloPiso> a = m_consulta.Consultar(m_codigo->text().toStdString());
    const auto poner = [this](int caja, const QString &texto) {
        static_cast<CajaPiso *>(m_cajas[std::size_t(caja)])->Poner(texto);
    };
    if (a) {
        poner(0, a->codBar);
        poner(1, a->producto);
        poner(2, a->familia);
        poner(3, a->marca);
        poner(4, a->descripcion);
        if (a->precio)
            poner(5, m_regional.toCurrencyString(*a->precio));
    } else {
        // All six are emptied before the message goes into box 1, so nothing of the former article
        // stays beside it.
        for (int caja = 0; caja < 6; ++caja)
            poner(caja, {});
        poner(1, u"Codigo de Barras no válido..."_s);
    }
    m_codigo->clear();
}
