/*
 * Compares captured images pixel by pixel and judges whether a text is drawn whole in its box.
 * Distintos and ZonaDistinta share one walk over the differing pixels, the first counting them and
 * the second enclosing them. MuestraTexto instead compares ink, meaning pixels far enough from the
 * background, with a reference drawing of the box: first the extent, then the colour, then the
 * shapes. It answers with a text that names the first failure, or an empty one when all agree.
 */
#include "ComparacionPixeles.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{
// Half-covered edge pixels count as ink, faint antialiasing does not.
constexpr int UmbralTinta = 64;

// The largest gap of the three channels, alpha left out: white against (255, 200, 250) gives 55,
// not enough to be ink.
int Distancia(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The box's background: the colour most of its pixels have.
QRgb ColorMasComun(const QImage &imagen)
{
    QHash<QRgb, int> cuenta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    QRgb comun = 0;
    int veces = 0;
    // On a tie the first in hash order wins, so the background has to outnumber the other colours
    // clearly.
    for (auto i = cuenta.cbegin(); i != cuenta.cend(); ++i)
        if (i.value() > veces) {
            comun = i.key();
            veces = i.value();
        }
    return comun;
}

QString Medida(const QRect &r)
{
    return u"%1x%2"_s.arg(r.width()).arg(r.height());
}
} // namespace

namespace
{
// Calls f at every pixel where a and b, of the same size, differ by more
// than tolerancia, leaving out the rectangles of mascara.
template <class F>
void RecorrerDistintos(const QImage &a, const QImage &b, const QList<QRect> &mascara,
                       int tolerancia, F f)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int fila = 0; fila < x.height(); ++fila) {
        const auto *px = reinterpret_cast<const QRgb *>(x.constScanLine(fila));
        const auto *py = reinterpret_cast<const QRgb *>(y.constScanLine(fila));
        for (int col = 0; col < x.width(); ++col) {
            if (Distancia(px[col], py[col]) <= tolerancia)
                continue;
            const QPoint p(col, fila);
            if (std::none_of(mascara.begin(), mascara.end(),
                             [&](const QRect &r) { return r.contains(p); }))
                f(p);
        }
    }
}
} // namespace

qint64 ComparacionPixeles::Distintos(const QImage &a, const QImage &b, const QList<QRect> &mascara,
                                     int tolerancia)
{
    // Images of unequal size count as different all over: 10x4 against 8x6 gives 60.
    if (a.size() != b.size())
        return qint64(std::max(a.width(), b.width())) * std::max(a.height(), b.height());
    qint64 distintos = 0;
    RecorrerDistintos(a, b, mascara, tolerancia, [&](QPoint) { ++distintos; });
    return distintos;
}

QRect ComparacionPixeles::ZonaDistinta(const QImage &a, const QImage &b,
                                       const QList<QRect> &mascara, int tolerancia)
{
    if (a.size() != b.size())
        return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
    QRect zona;
    // United with an empty rectangle, a pixel gives itself, so no difference leaves zona empty;
    // (3, 2) and (7, 5) give a 5x4 zone from (3, 2).
    RecorrerDistintos(a, b, mascara, tolerancia, [&](QPoint p) { zona |= QRect(p, QSize(1, 1)); });
    return zona;
}

// The threshold itself isn't ink: on white, a grey of 191 is left out and 190 counts.
QRect ComparacionPixeles::Tinta(const QImage &imagen, QRgb fondo)
{
    QRect extension;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (Distancia(imagen.pixel(x, y), fondo) > UmbralTinta)
                extension |= QRect(x, y, 1, 1);
    return extension;
}

QString ComparacionPixeles::MuestraTexto(const QImage &pantalla, const QImage &modeloCaja,
                                         const QRect &caja, const QString &texto,
                                         const QColor &tinta)
{
    const QImage vista = pantalla.copy(caja).convertToFormat(QImage::Format_RGB32);
    const QImage modelo = modeloCaja.convertToFormat(QImage::Format_RGB32);
    // The background comes from the reference and serves for the screen too, so a box filled with
    // a clearly different colour counts as ink all over and fails on its extent.
    const QRgb fondo = ColorMasComun(modelo);
    const QRect esperada = Tinta(modelo, fondo);
    if (esperada.isEmpty())
        return u"the reference drew no ink for \"%1\""_s.arg(texto);
    if (!modelo.rect().adjusted(1, 1, -1, -1).contains(esperada))
        return u"the reference of \"%1\" touches the box's edge: it is clipped"_s.arg(texto);

    const QRect vista_tinta = Tinta(vista, fondo);
    if (vista_tinta.isEmpty())
        return u"the box is blank: no ink where \"%1\" should be"_s.arg(texto);
    if (std::abs(vista_tinta.width() - esperada.width()) > 1 ||
        std::abs(vista_tinta.height() - esperada.height()) > 1)
        return u"the box's ink is %1 pixels, \"%2\" drawn whole is %3 (clipped or another text)"_s
            .arg(Medida(vista_tinta), texto, Medida(esperada));

    // Ink against ink, each at its own place in the box; the glyphs may sit
    // a fraction of a pixel apart, so the best of the next places counts.
    const QImage a = vista.copy(vista_tinta);
    qint64 distintos = std::numeric_limits<qint64>::max();
    // Tries nine places and keeps the fewest differences. The margin required above, with no ink
    // on the box's outermost pixels, keeps the shift up and left inside the reference.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QImage b =
                modelo.copy(QRect(esperada.topLeft() + QPoint(dx, dy), vista_tinta.size()));
            qint64 aqui = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (Distancia(a.pixel(x, y), b.pixel(x, y)) > UmbralTinta)
                        ++aqui;
            distintos = std::min(distintos, aqui);
        }
    // The pixel farthest from the background is the one least blended by antialiasing, so it
    // stands for the text's colour. Starting at -1 makes the first pixel count even when its
    // distance is 0.
    int oscuro = -1;
    QRgb masTinta = fondo;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (Distancia(a.pixel(x, y), fondo) > oscuro) {
                oscuro = Distancia(a.pixel(x, y), fondo);
                masTinta = a.pixel(x, y);
            }
    if (Distancia(masTinta, tinta.rgb()) > UmbralTinta)
        return u"the text is drawn in %1, not in %2"_s.arg(QColor(masTinta).name(), tinta.name());
    // One pixel in fifty may differ: ink of 60x10 allows 12, and fewer than 50 pixels allow none.
    const qint64 limite = qint64(a.width()) * a.height() / 50;
    if (distintos > limite)
        return u"%1 of the text's %2 pixels differ from \"%3\""_s.arg(distintos)
            .arg(qint64(a.width()) * a.height())
            .arg(texto);
    return {};
}
