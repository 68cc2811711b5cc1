#include "bench/EscaneoEstacion.h"

#include "base/ErrorSistema.h"
#include "bench/Catalogo.h"
#include "bench/Instrucciones.h"
#include "bench/VentanaPiso.h"
#include "dialog/MostrarMensaje.h"
#include "screen/frmProductos.h"
#include "startup/database/BaseDatos.h"
#include "startup/state/Preferencias.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

using namespace Qt::StringLiterals;

struct EstacionYPiso::Ventanas {
    sqlite3 *db = nullptr;
    std::optional<frmProductos> estacion;
    std::optional<VentanaPiso> piso;
    std::optional<Escaner> escanerEstacion, escanerPiso;
    int estacionSinPrecio = 0, pisoSinPrecio = 0;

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
        [v, precio](const std::string &codigo) {
            if (Catalogo::EsDeArticulo(codigo) && precio->property("Text").toString().isEmpty())
                ++v->estacionSinPrecio;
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
    return m_error.empty() ? ErrorDe(m_v->escanerEstacion->escaneos, m_v->estacionSinPrecio)
                           : m_error;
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
