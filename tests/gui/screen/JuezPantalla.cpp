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
constexpr int Vecindad = 4;

qint64 DistintosMuestra(const QImage &pantalla, const QImage &modelo, QPoint lugar)
{
    if (!QRect(QPoint(0, 0), pantalla.size()).contains(QRect(lugar, modelo.size())))
        return std::numeric_limits<qint64>::max();
    qint64 distintos = 0;
    for (int y = 0; y < modelo.height(); y += PasoMuestra)
        for (int x = 0; x < modelo.width(); x += PasoMuestra) {
            const QRgb a = pantalla.pixel(lugar + QPoint(x, y)), b = modelo.pixel(x, y);
            if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))}) > ComparacionPixeles::Tolerancia)
                ++distintos;
        }
    return distintos;
}
} // namespace

JuezPantalla::JuezPantalla() : m_diseno(std::make_unique<frmProductos>())
{
}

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
    const QRect codigo = Lugar(u"txtCodBar"_s);
    return {QRect(codigo.topLeft(), QSize(10, codigo.height()))};
}

QString JuezPantalla::Comparar(const QImage &vista, const QImage &modelo) const
{
    if (vista.size() != modelo.size())
        return u"the picture is %1x%2, the render %3x%4"_s.arg(vista.width())
            .arg(vista.height())
            .arg(modelo.width())
            .arg(modelo.height());
    const qint64 distintos =
        ComparacionPixeles::Distintos(vista, modelo, Mascara(), ComparacionPixeles::Tolerancia);
    if (distintos <= ComparacionPixeles::DistintosAdmitidos)
        return {};
    const QRect zona =
        ComparacionPixeles::ZonaDistinta(vista, modelo, Mascara(), ComparacionPixeles::Tolerancia);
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
    const QRect dentro = Lugar(nombre).adjusted(3, 3, -3, -3);
    const QImage modelo = m_diseno->grab(dentro).toImage();
    caja->setText({});
    return ComparacionPixeles::MuestraTexto(vista, modelo, dentro, texto, Qt::black);
}

QPoint JuezPantalla::BuscarVentana(const QImage &pantallaOriginal,
                                   const QImage &modeloOriginal) const
{
    if (pantallaOriginal.size() == modeloOriginal.size())
        return {0, 0};
    const QImage pantalla = pantallaOriginal.convertToFormat(QImage::Format_RGB32);
    const QImage modelo = modeloOriginal.convertToFormat(QImage::Format_RGB32);
    QList<QPoint> candidatos{
        QPoint((pantalla.width() - modelo.width()) / 2, (pantalla.height() - modelo.height()) / 2)};
    const QRgb fondo = pantalla.pixel(0, 0);
    QRect otro;
    for (int y = 0; y < pantalla.height(); ++y) {
        const auto *fila = reinterpret_cast<const QRgb *>(pantalla.constScanLine(y));
        for (int x = 0; x < pantalla.width(); ++x)
            if (fila[x] != fondo) {
                otro |= QRect(x, y, 1, 1);
            }
    }
    if (!otro.isEmpty())
        candidatos << otro.topLeft();
    QPoint mejor = candidatos.first();
    qint64 menos = std::numeric_limits<qint64>::max();
    for (const QPoint &candidato : std::as_const(candidatos))
        for (int dy = -Vecindad; dy <= Vecindad; ++dy)
            for (int dx = -Vecindad; dx <= Vecindad; ++dx) {
                const QPoint lugar = candidato + QPoint(dx, dy);
                const qint64 aqui = DistintosMuestra(pantalla, modelo, lugar);
                if (aqui < menos) {
                    menos = aqui;
                    mejor = lugar;
                }
            }
    return mejor;
}
