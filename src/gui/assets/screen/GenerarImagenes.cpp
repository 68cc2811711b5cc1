// Draws the pictures of the consultation window into a folder:
//   veltoep-pintar-pantalla assets/screen
// The PNG files it writes are committed; run it again after changing a picture.

#include "gui/assets/FondoPantalla.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

using namespace Qt::StringLiterals;

namespace
{
// Gives the drawings a cleared canvas, so the area outside their rounded corners stays transparent
// in the PNG.
QImage Lienzo(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    return imagen;
}

QImage Fondo()
{
    // No clearing is needed here, because the first fill of PintarFondoPantalla covers all 800 x
    // 600 pixels. The 32-bit format also suits ConPaleta, which reads the pixels as QRgb.
    QImage imagen(800, 600, QImage::Format_RGB32);
    QPainter p(&imagen);
    PintarFondoPantalla(p);
    return imagen;
}

// A picture of few colours as an exact palette image, which decodes in well
// under the time of a full-colour one at start-up. One of more than 256
// colours, or one the palette would change, is kept as it is.
QImage ConPaleta(const QImage &imagen)
{
    // The list becomes the colour table, in order of first appearance; the set holds the same
    // colours only to make the lookup per pixel quick.
    QList<QRgb> colores;
    QSet<QRgb> vistos;
    for (int y = 0; y < imagen.height(); ++y) {
        // This cast needs four bytes per pixel, so the caller must pass a 32-bit image.
        const auto *fila = reinterpret_cast<const QRgb *>(imagen.constScanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            if (vistos.contains(fila[x]))
                continue;
            // Reached on the 257th distinct colour, one more than an 8-bit index can address.
            if (colores.size() == 256)
                return imagen;
            vistos.insert(fila[x]);
            colores.append(fila[x]);
        }
    }
    const QImage paleta = imagen.convertToFormat(QImage::Format_Indexed8, colores);
    // The palette image is converted back and compared with the source, and it is returned only if
    // they are equal.
    return paleta.convertToFormat(imagen.format()) == imagen ? paleta : imagen;
}

// The product's mark: a price tag with a bar code on a blue rounded tile.
QImage Logo(int lado)
{
    QImage imagen = Lienzo(lado, lado);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are laid out on a 48 x 48 grid and scaled to the requested side; at 16,
    // each unit is a third of a pixel.
    p.scale(lado / 48.0, lado / 48.0);
    QLinearGradient azul(0, 0, 0, 48);
    azul.setColorAt(0, QColor(86, 146, 214));
    azul.setColorAt(1, QColor(0, 52, 112));
    p.setPen(QPen(QColor(0, 32, 80), 1.2));
    p.setBrush(azul);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);

    QPainterPath etiqueta;
    etiqueta.moveTo(13, 9);
    etiqueta.lineTo(39, 9);
    etiqueta.lineTo(39, 39);
    etiqueta.lineTo(13, 39);
    etiqueta.lineTo(6, 24);
    etiqueta.closeSubpath();
    p.setPen(QPen(QColor(220, 228, 240), 1));
    p.setBrush(Qt::white);
    p.drawPath(etiqueta);
    // The hole is painted with the tile's own gradient in the same coordinates, so it matches the
    // tile behind and looks cut through the tag.
    p.setBrush(azul);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12.5, 24), 2.6, 2.6);

    // Bar code: bars of varied width.
    const double barras[] = {1.6, 0.8, 0.8, 2.2, 0.8, 1.6, 0.8, 2.2, 1.6, 0.8};
    double x = 18;
    p.setBrush(QColor(20, 30, 50));
    for (int i = 0; i < 10; ++i) {
        // Below 32 pixels every second bar is left out, since a gap of 1.1 units would be about
        // 0.37 of a pixel at 16. x still advances past the skipped bars, so the others keep their
        // places.
        if (i % 2 == 0 || lado >= 32)
            p.drawRect(QRectF(x, 13, barras[i], 17));
        x += barras[i] + 1.1;
    }
    p.setBrush(QColor(204, 24, 30));
    p.drawRoundedRect(QRectF(18, 32, 18, 4), 1.5, 1.5);
    return imagen;
}

enum class Estado { Normal, Pulsado, Inactivo };

// Draws an 85 x 26 button: face, then an inner light rim for the normal state only, then the
// caption over its shadow. The inactive state has no shadow, and its caption is off-white.
QImage BotonTexto(const QString &palabra, Estado estado)
{
    QImage imagen = Lienzo(85, 26);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 26);
    if (estado == Estado::Inactivo) {
        fondo.setColorAt(0, QColor(170, 182, 198));
        fondo.setColorAt(1, QColor(128, 140, 158));
    } else if (estado == Estado::Pulsado) {
        fondo.setColorAt(0, QColor(0, 44, 98));
        fondo.setColorAt(1, QColor(40, 98, 170));
    } else {
        fondo.setColorAt(0, QColor(104, 160, 224));
        fondo.setColorAt(0.5, QColor(32, 92, 168));
        fondo.setColorAt(1, QColor(10, 58, 124));
    }
    p.setPen(QPen(estado == Estado::Inactivo ? QColor(96, 106, 122) : QColor(0, 28, 72), 1));
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(0.5, 0.5, 84, 25), 5, 5);
    if (estado == Estado::Normal) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 1.5, 82, 23), 4, 4);
    }

    QFont letra(u"Liberation Sans"_s);
    letra.setPixelSize(14);
    letra.setBold(true);
    p.setFont(letra);
    // Moving the box by one pixel both ways carries the caption and its shadow along, so the
    // pressed button seems to sink.
    const QRect caja = estado == Estado::Pulsado ? QRect(1, 1, 85, 26) : QRect(0, 0, 85, 26);
    if (estado != Estado::Inactivo) {
        p.setPen(QColor(0, 20, 60, 160));
        p.drawText(caja.translated(1, 1), Qt::AlignCenter, palabra);
    }
    p.setPen(estado == Estado::Inactivo ? QColor(228, 232, 238) : Qt::white);
    p.drawText(caja, Qt::AlignCenter, palabra);
    return imagen;
}

enum class Simbolo { Guion, Equis };

// Draws a 15 x 12 key. Only the pressed state changes the face; the inactive one keeps the normal
// face and pales the symbol instead.
QImage Tecla(Simbolo simbolo, Estado estado)
{
    QImage imagen = Lienzo(15, 12);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 12);
    const bool pulsado = estado == Estado::Pulsado;
    fondo.setColorAt(0, pulsado ? QColor(188, 198, 212) : QColor(250, 251, 253));
    fondo.setColorAt(1, pulsado ? QColor(226, 232, 240) : QColor(200, 210, 224));
    p.setPen(QPen(QColor(0, 40, 96), 1));
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(0.5, 0.5, 14, 11), 2, 2);

    const QColor tinta = estado == Estado::Inactivo ? QColor(150, 160, 175) : QColor(10, 30, 70);
    p.setPen(QPen(tinta, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Half a pixel is enough at this size: the dash moves from y 7.5 to 8.
    const double d = pulsado ? 0.5 : 0;
    if (simbolo == Simbolo::Guion) {
        p.drawLine(QPointF(4.5 + d, 7.5 + d), QPointF(10.5 + d, 7.5 + d));
    } else {
        p.drawLine(QPointF(5 + d, 3.5 + d), QPointF(10 + d, 8.5 + d));
        p.drawLine(QPointF(10 + d, 3.5 + d), QPointF(5 + d, 8.5 + d));
    }
    return imagen;
}

// The file format follows from the extension in nombre. The folder must already exist, as saving
// does not create it; a failure is reported by name and returned for the exit code.
bool Guardar(const QImage &imagen, const QDir &carpeta, const QString &nombre)
{
    const bool bien = imagen.save(carpeta.filePath(nombre));
    if (!bien)
        qWarning("cannot write %s", qPrintable(nombre));
    return bien;
}
} // namespace

int main(int argc, char *argv[])
{
    // Needed before the button captions are drawn, because fonts depend on it.
    QGuiApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    // With no argument the pictures go to the current folder; arguments after the first are
    // ignored.
    const QDir carpeta(argumentos.size() > 1 ? argumentos.at(1) : u"."_s);
    bool bien = Guardar(ConPaleta(Fondo()), carpeta, u"Fondo.png"_s);
    for (int lado : {16, 32, 48})
        bien &= Guardar(Logo(lado), carpeta, u"Icono%1.png"_s.arg(lado));
    const QList<std::pair<Estado, QString>> estados{{Estado::Normal, u"normal"_s},
                                                    {Estado::Pulsado, u"pulsado"_s},
                                                    {Estado::Inactivo, u"inactivo"_s}};
    // Four pictures in three states make twelve files, such as Aceptar_pulsado.png, besides the
    // background and the three icons.
    for (const auto &[estado, sufijo] : estados) {
        bien &= Guardar(BotonTexto(u"Aceptar"_s, estado), carpeta, u"Aceptar_%1.png"_s.arg(sufijo));
        bien &= Guardar(BotonTexto(u"Salir"_s, estado), carpeta, u"Salir_%1.png"_s.arg(sufijo));
        bien &= Guardar(Tecla(Simbolo::Guion, estado), carpeta, u"Minimizar_%1.png"_s.arg(sufijo));
        bien &= Guardar(Tecla(Simbolo::Equis, estado), carpeta, u"Cerrar_%1.png"_s.arg(sufijo));
    }
    return bien ? 0 : 1;
}
