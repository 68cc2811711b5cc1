#include "bench/ConsultaPiso.h"

#include "bench/ConsultasEstacion.h"

#include <sqlite3.h>

#include <stdexcept>

namespace
{

sqlite3_stmt *Preparar(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return st;
}

QString Texto(sqlite3_stmt *st, int columna)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, columna)),
                             sqlite3_column_bytes(st, columna));
}

// Product columns, in the order of the statement's select list.
enum ColumnaProducto {
    kIdTipo = 0,
    kFamilia = 2,
    kMarca = 4,
    kIdProducto = 5,
    kNombre = 7,
    kDescripcion = 8,
    kCodBar = 12
};
constexpr int kTipoP = 6; // of the price rows

} // namespace

ConsultaPiso::ConsultaPiso(sqlite3 *db)
{
    using namespace ConsultasEstacion;
    m_producto = Preparar(db, kProducto);
    m_precios =
        Preparar(db, std::string(kPreciosInicio) + "?1" + kPreciosMedio + "?2" + kPreciosFin);
    m_dato = Preparar(db, std::string(kDatoInicio) + "?1" + kDatoFin);
}

ConsultaPiso::~ConsultaPiso()
{
    sqlite3_finalize(m_producto);
    sqlite3_finalize(m_precios);
    sqlite3_finalize(m_dato);
}

std::optional<ArticuloPiso> ConsultaPiso::Consultar(const std::string &codigo)
{
    using namespace ConsultasEstacion;
    sqlite3_bind_text(m_producto, 1, codigo.data(), int(codigo.size()), SQLITE_STATIC);
    std::optional<ArticuloPiso> a;
    if (sqlite3_step(m_producto) == SQLITE_ROW) {
        a.emplace();
        a->familia = Texto(m_producto, kFamilia);
        a->marca = Texto(m_producto, kMarca);
        a->codBar = Texto(m_producto, kCodBar);
        a->producto = Texto(m_producto, kNombre);
        a->descripcion = Texto(m_producto, kDescripcion);
        sqlite3_bind_int64(m_precios, 1, sqlite3_column_int64(m_producto, kIdProducto));
        sqlite3_bind_int64(m_precios, 2, sqlite3_column_int64(m_producto, kIdTipo));
        while (sqlite3_step(m_precios) == SQLITE_ROW) {
            double precio = sqlite3_column_double(m_precios, 1);
            // The price a row rests on is read as the station reads it; a
            // discount row takes its percentage off it.
            const int base = sqlite3_column_int(m_precios, kTipoPPrecioBase);
            if (base == 2 || base == 3) {
                sqlite3_bind_int64(
                    m_dato, 1,
                    sqlite3_column_int64(m_precios, base == 2 ? kIdPrecioBase : kIdPrecioBase2));
                if (sqlite3_step(m_dato) == SQLITE_ROW &&
                    sqlite3_column_int(m_precios, kTipoP) == 3) {
                    const double dato = sqlite3_column_double(m_dato, 0);
                    precio = dato - dato * precio / 100;
                }
                sqlite3_reset(m_dato);
            }
            a->precio = precio;
        }
        sqlite3_reset(m_precios);
    }
    sqlite3_reset(m_producto);
    return a;
}
