#include "gui/screen/EtiquetaMensaje.h"

#include "gui/screen/FuentesPantalla.h"

#include <QPainter>
#include <QTextLayout>

EtiquetaMensaje::EtiquetaMensaje(QWidget *padre) : QLabel(padre)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int EtiquetaMensaje::FilasVisibles() const
{
    return Recorrer(nullptr);
}

void EtiquetaMensaje::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setPen(palette().color(QPalette::WindowText));
    Recorrer(&pintor);
}

// Lays the text out row by row and draws the rows that fit whole; returns their number.
int EtiquetaMensaje::Recorrer(QPainter *pintor) const
{
    // CR LF, LF and a lone CR each end a paragraph (no pattern engine
    // for three fixed breaks).
    QStringList parrafos = text()
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               .replace(u'\r', u'\n')
                               .split(u'\n');
    if (!parrafos.isEmpty() && parrafos.last().isEmpty())
        parrafos.removeLast(); // the break after the last line opens no row

    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal y = 0;
    int filas = 0;
    for (const QString &parrafo : std::as_const(parrafos)) {
        QTextLayout disposicion(parrafo, FuentesPantalla::ParaTexto(font(), parrafo));
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        QList<QTextLine> lineas;
        bool lleno = false;
        for (QTextLine linea = disposicion.createLine(); linea.isValid();
             linea = disposicion.createLine()) {
            linea.setLeadingIncluded(true);
            linea.setLineWidth(width());
            if (y + linea.height() > height()) {
                lleno = true;
                break;
            }
            linea.setPosition(QPointF(0, y));
            y += linea.height();
            lineas.append(linea);
        }
        disposicion.endLayout();
        filas += int(lineas.size());
        if (pintor)
            for (const QTextLine &linea : std::as_const(lineas))
                linea.draw(pintor, QPointF(0, 0));
        if (lleno)
            break;
    }
    return filas;
}
