/*
 * Keeps one offscreen consultation window as a ruler: box places come from its layout, and sample
 * texts are drawn by its own boxes, while ComparacionPixeles does the counting of pixels. Places
 * are computed in design pixels and turned into picture pixels by Fisico, with the device pixel
 * ratio read once at construction. The two methods that draw a text put it in that shared window
 * and clear it before returning, so one judgement leaves no text behind for the next.
 * BuscarVentana uses none of this and works from its two pictures alone.
 */
#include "JuezPantalla.h"

#include "ComparacionPixeles.h"

#include "gui/controls/CajaTexto.h"
#include "gui/screen/frmProductos.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{
// Searching for the window scores every offset on a sparse grid first.
constexpr int PasoMuestra = 7;
// Each candidate corner is tried with shifts from -4 to 4 both ways, 9 x 9 = 81 places.
constexpr int Vecindad = 4;

// Scores one offset on every seventh pixel of every seventh row: an 800 x 600 modelo takes 115 x
// 86 = 9890 samples instead of 480000.
qint64 DistintosMuestra(const QImage &pantalla, const QImage &modelo, QPoint lugar)
{
    // A place where modelo would stick out of the screen gets the worst score, so it can never win
    // and no pixel outside the picture is read.
    if (!QRect(QPoint(0, 0), pantalla.size()).contains(QRect(lugar, modelo.size())))
        return std::numeric_limits<qint64>::max();
    qint64 distintos = 0;
    for (int y = 0; y < modelo.height(); y += PasoMuestra)
        for (int x = 0; x < modelo.width(); x += PasoMuestra) {
            const QRgb a = pantalla.pixel(lugar + QPoint(x, y)), b = modelo.pixel(x, y);
            // The worst channel decides: a difference of 17 in one channel counts, one of 16 in
            // all three does not.
            if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))}) > ComparacionPixeles::Tolerancia)
                ++distintos;
        }
    return distintos;
}
} // namespace

// Members are initialised in the order of their declaration, m_diseno first, so the window exists
// when its scale is read.
JuezPantalla::JuezPantalla()
    : m_diseno(std::make_unique<frmProductos>()), m_escala(m_diseno->devicePixelRatioF())
{
}

// Defined here because the header only forward-declares frmProductos, and unique_ptr needs the
// whole type to delete it.
JuezPantalla::~JuezPantalla() = default;

QRect JuezPantalla::Lugar(const QString &nombre) const
{
    const auto *control = m_diseno->findChild<QWidget *>(nombre);
    if (!control)
        return {};
    return QRect(control->mapTo(m_diseno.get(), QPoint(0, 0)), control->size());
}

QList<QRect> JuezPantalla::Mascara() const
{
    // The strip covers the first 10 design pixels of the box over its full height.
    const QRect codigo = Lugar(u"txtCodBar"_s);
    return {QRect(codigo.topLeft(), QSize(10, codigo.height()))};
}

QRect JuezPantalla::Fisico(const QRect &r) const
{
    // Corner and size are rounded each on its own: at 1.5, x 11 and width 101 become 17 and 152.
    return QRect(qRound(r.x() * m_escala), qRound(r.y() * m_escala), qRound(r.width() * m_escala),
                 qRound(r.height() * m_escala));
}

QString JuezPantalla::Comparar(const QImage &vista, const QImage &modelo) const
{
    // Told apart first, since Distintos would count every pixel and hide the reason.
    if (vista.size() != modelo.size())
        return u"the picture is %1x%2, the render %3x%4"_s.arg(vista.width())
            .arg(vista.height())
            .arg(modelo.width())
            .arg(modelo.height());
    // The cursor drawn at a scale may spill into the next pixel.
    QList<QRect> mascara;
    // At scale 2 the 10-pixel strip becomes 20 wide, and 22 once grown on both sides.
    for (const QRect &r : Mascara())
        mascara << (m_escala == 1 ? r : Fisico(r).adjusted(-1, -1, 1, 1));
    const qint64 distintos =
        ComparacionPixeles::Distintos(vista, modelo, mascara, ComparacionPixeles::Tolerancia);
    if (distintos <= ComparacionPixeles::DistintosAdmitidos)
        return {};
    const QRect zona =
        ComparacionPixeles::ZonaDistinta(vista, modelo, mascara, ComparacionPixeles::Tolerancia);
    return u"%1 pixels differ, within %2x%3 at (%4, %5)"_s.arg(distintos)
        .arg(zona.width())
        .arg(zona.height())
        .arg(zona.x())
        .arg(zona.y());
}

// The yardstick is drawn inside the slot of the background picture, whose
// rim stays out.
QString JuezPantalla::MuestraTexto(const QImage &vista, const QString &nombre, const QString &texto)
{
    auto *caja = m_diseno->findChild<CajaTexto *>(nombre);
    if (!caja)
        return u"the window has no box %1"_s.arg(nombre);
    if (vista.isNull())
        return u"no picture of the screen"_s;
    caja->setText(texto);
    // The inset is taken before scaling, so at scale 2 the three pixels become six.
    const QRect dentro = Fisico(Lugar(nombre).adjusted(3, 3, -3, -3));
    // Drawn whole and cut after: at a scale, a grab of the box alone would
    // start at a fraction of a pixel and place the glyphs apart from the
    // window's own.
    const QImage modelo = m_diseno->grab().toImage().copy(dentro);
    caja->setText({});
    return ComparacionPixeles::MuestraTexto(vista, modelo, dentro, texto, Qt::black);
}

std::pair<int, int> JuezPantalla::AltoTinta(const QImage &vista, const QString &nombre,
                                            const QString &texto)
{
    auto *caja = m_diseno->findChild<CajaTexto *>(nombre);
    if (!caja)
        return {};
    const QRect dentro = Lugar(nombre).adjusted(3, 3, -3, -3);
    caja->setText(texto);
    QImage diseno(dentro.size(), QImage::Format_RGB32); // at the design's own size
    // Only the inside of the box is drawn, with its corner at the image's origin, so pixel (0, 0)
    // below is the box's background.
    m_diseno->render(&diseno, QPoint(), QRegion(dentro));
    caja->setText({});
    // One background serves both measurements. At scale 2 the first height should be about twice
    // the second.
    const QRgb fondo = diseno.pixel(0, 0);
    return {ComparacionPixeles::Tinta(vista.copy(Fisico(dentro)), fondo).height(),
            ComparacionPixeles::Tinta(diseno, fondo).height()};
}

QPoint JuezPantalla::BuscarVentana(const QImage &pantallaOriginal,
                                   const QImage &modeloOriginal) const
{
    if (pantallaOriginal.size() == modeloOriginal.size())
        return {0, 0};
    // One 32-bit format lets the rows below be read as QRgb and compared with what pixel()
    // returns.
    const QImage pantalla = pantallaOriginal.convertToFormat(QImage::Format_RGB32);
    const QImage modelo = modeloOriginal.convertToFormat(QImage::Format_RGB32);
    // The centred place comes first: modelo of 800 x 600 on a screen of 1024 x 768 gives (112,
    // 84).
    QList<QPoint> candidatos{
        QPoint((pantalla.width() - modelo.width()) / 2, (pantalla.height() - modelo.height()) / 2)};
    const QRgb fondo = pantalla.pixel(0, 0);
    QRect otro;
    for (int y = 0; y < pantalla.height(); ++y) {
        const auto *fila = reinterpret_cast<const QRgb *>(pantalla.constScanLine(y));
        for (int x = 0; x < pantalla.width(); ++x)
            if (fila[x] != fondo) {
                // Uniting with a null rectangle gives the other one, so the first differing pixel
                // starts the box and the rest stretch it.
                otro |= QRect(x, y, 1, 1);
            }
    }
    if (!otro.isEmpty())
        candidatos << otro.topLeft();
    // This centred place is also the answer when modelo fits at none of the places tried.
    QPoint mejor = candidatos.first();
    qint64 menos = std::numeric_limits<qint64>::max();
    for (const QPoint &candidato : std::as_const(candidatos))
        for (int dy = -Vecindad; dy <= Vecindad; ++dy)
            for (int dx = -Vecindad; dx <= Vecindad; ++dx) {
                const QPoint lugar = candidato + QPoint(dx, dy);
                const qint64 aqui = DistintosMuestra(pantalla, modelo, lugar);
                // Strictly less, so among equal scores the earliest place tried stays, which
                // favours the centre.
                if (aqui < menos) {
                    menos = aqui;
                    mejor = lugar;
                }
            }
    return mejor;
}
