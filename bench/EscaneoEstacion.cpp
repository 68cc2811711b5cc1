#include "bench/EscaneoEstacion.h"

#include "base/ErrorSistema.h"
#include "bench/Catalogo.h"
#include "bench/Instrucciones.h"
#include "bench/VentanaPiso.h"
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// Whether the box, as the window draws it, holds ink: pixels that differ
// from the box's own background, inside the rim of its slot. A price in the
// box's text that draws no glyph has none.
bool TieneTinta(QWidget &ventana, const QWidget *caja)
{
    const QRect lugar(caja->mapTo(&ventana, QPoint(0, 0)), caja->size());
    const QImage foto =
        ventana.grab(lugar.adjusted(4, 4, -4, -4)).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> colores;
    for (int y = 0; y < foto.height(); ++y)
        for (int x = 0; x < foto.width(); ++x)
            ++colores[foto.pixel(x, y)];
    QRgb fondo = 0;
    for (auto c = colores.cbegin(); c != colores.cend(); ++c)
        if (c.value() > colores.value(fondo))
            fondo = c.key();
    const auto lejos = [fondo](QRgb p) {
        return std::max({std::abs(qRed(p) - qRed(fondo)), std::abs(qGreen(p) - qGreen(fondo)),
                         std::abs(qBlue(p) - qBlue(fondo))}) > 64;
    };
    int tinta = 0;
    for (auto c = colores.cbegin(); c != colores.cend(); ++c)
        if (lejos(c.key()))
            tinta += c.value();
    return tinta > 0;
}
} // namespace

struct EstacionYPiso::Ventanas {
    sqlite3 *db = nullptr;
    std::optional<frmProductos> estacion;
    std::optional<VentanaPiso> piso;
    std::optional<Escaner> escanerEstacion, escanerPiso;
    int estacionSinPrecio = 0, pisoSinPrecio = 0;
    std::optional<bool> precioConTinta; // looked at once, after the first priced scan

    ~Ventanas()
    {
        piso.reset();
        sqlite3_close(db);
    }
};

EstacionYPiso::EstacionYPiso(const std::string &archivo) : m_v(std::make_unique<Ventanas>())
{
    try {
        AjustesBD ajustes;
        ajustes.proveedor = u"SQLite"_s;
        // The connection takes a relative name from the program's folder.
        ConectarBD(QFileInfo(QString::fromStdString(archivo)).absoluteFilePath(), QString(),
                   ajustes);
        CargarPreferencias();
    } catch (const ErrorSistema &e) {
        m_error = "cannot open the catalogue: " + e.descripcion().toStdString();
        return;
    }
    if (sqlite3_open_v2(archivo.c_str(), &m_v->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        m_error = "cannot open the catalogue: " + std::string(sqlite3_errmsg(m_v->db));
        return;
    }
    // A formula error would open the modal dialog; answer it at once.
    PruebaMensajes::Responder(RespuestaMensaje::Aceptar);

    auto &estacion = m_v->estacion.emplace();
    auto *codBar = estacion.findChild<QWidget *>(u"txtCodBar"_s);
    auto *precio = estacion.findChild<QWidget *>(u"txtPrecio"_s);
    if (!codBar || !precio) {
        m_error = "frmProductos has no txtCodBar and txtPrecio";
        return;
    }
    Ventanas *v = m_v.get();
    m_v->escanerEstacion.emplace(
        estacion, [codBar] { return codBar->property("Text").toString(); },
        [v, precio, &estacion](const std::string &codigo) {
            if (!Catalogo::EsDeArticulo(codigo))
                return;
            if (precio->property("Text").toString().isEmpty())
                ++v->estacionSinPrecio;
            else if (!v->precioConTinta)
                v->precioConTinta = TieneTinta(estacion, precio);
        });
    try {
        auto &piso = m_v->piso.emplace(m_v->db);
        m_v->escanerPiso.emplace(
            piso, [&piso] { return piso.TextoCodigo(); },
            [v, &piso](const std::string &codigo) {
                if (Catalogo::EsDeArticulo(codigo) && piso.TextoPrecio().isEmpty())
                    ++v->pisoSinPrecio;
            });
    } catch (const std::exception &e) {
        m_error = std::string("the floor's statements: ") + e.what();
    }
}

EstacionYPiso::~EstacionYPiso()
{
    PruebaMensajes::Responder(std::nullopt);
}

Escaner &EstacionYPiso::Estacion()
{
    return *m_v->escanerEstacion;
}

Escaner &EstacionYPiso::Piso()
{
    return *m_v->escanerPiso;
}

namespace
{
std::string ErrorDe(const Escaneos &e, int sinPrecio)
{
    if (!e.error.empty() || sinPrecio == 0)
        return e.error;
    return std::to_string(sinPrecio) + " scans of known articles showed no price";
}
} // namespace

std::string EstacionYPiso::ErrorEstacion() const
{
    if (!m_error.empty())
        return m_error;
    if (m_v->precioConTinta == false)
        return "the price box holds no ink after a scan: its price was not drawn";
    return ErrorDe(m_v->escanerEstacion->escaneos, m_v->estacionSinPrecio);
}

std::string EstacionYPiso::ErrorPiso() const
{
    return m_error.empty() ? ErrorDe(m_v->escanerPiso->escaneos, m_v->pisoSinPrecio) : m_error;
}

EscaneosPar MedirEstacionYPiso(const std::string &archivo, const std::vector<std::string> &codigos,
                               int turno)
{
    EstacionYPiso par(archivo);
    if (!par.Error().empty())
        return {{{}, {}, par.Error()}, {{}, {}, par.Error()}};
    EscanearPorTurnos({&par.Estacion(), &par.Piso()}, codigos, turno);
    EscaneosPar r{par.Estacion().escaneos, par.Piso().escaneos};
    r.estacion.error = par.ErrorEstacion();
    r.piso.error = par.ErrorPiso();
    return r;
}

std::string ContarInstrucciones(const std::string &archivo, const std::vector<std::string> &codigos,
                                int calentamiento)
{
    EstacionYPiso par(archivo);
    if (!par.Error().empty())
        return par.Error();
    const auto primero = codigos.begin() + std::min<std::ptrdiff_t>(calentamiento, codigos.size());
    const std::vector<std::string> previos(codigos.begin(), primero);
    EscanearPorTurnos({&par.Estacion(), &par.Piso()}, previos, int(previos.size()));
    const struct {
        Escaner &escaner;
        Recuento recuento;
        const char *nombre;
    } medidas[] = {{par.Estacion(), Recuento::Atendido, "station handled"},
                   {par.Piso(), Recuento::Atendido, "floor handled"},
                   {par.Estacion(), Recuento::Pintado, "station painted"},
                   {par.Piso(), Recuento::Pintado, "floor painted"}};
    for (const auto &m : medidas) {
        if (!m.escaner.Activar())
            break;
        for (auto c = primero; c != codigos.end() && m.escaner.Escanear(*c, m.recuento);)
            ++c;
        CALLGRIND_DUMP_STATS_AT(m.nombre);
    }
    const std::string error = par.ErrorEstacion();
    return error.empty() ? par.ErrorPiso() : error;
}
