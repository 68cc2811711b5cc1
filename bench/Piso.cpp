/*
 * Times each code through a product lookup, its price rows and, for some of those rows, a base
 * price lookup, all with bare sqlite3 statements. With UnaVez the three statements are prepared
 * before the loop and get new parameters as it runs; with CadaEscaneo they are prepared inside the
 * timed part, so parsing and planning count. The values read are added to a volatile sum, which
 * keeps the reads from being optimized away.
 */
#include "bench/Piso.h"

#include "bench/ConsultasEstacion.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace
{

// Owns one prepared statement: a failed prepare throws and the destructor finalizes. Copies are
// deleted because two owners would finalize the same handle.
class Sentencia
{
public:
    Sentencia(sqlite3 *db, const std::string &sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Sentencia() { sqlite3_finalize(m_st); }
    Sentencia(const Sentencia &) = delete;
    Sentencia &operator=(const Sentencia &) = delete;
    sqlite3_stmt *operator*() const { return m_st; }

private:
    sqlite3_stmt *m_st = nullptr;
};

// Reads every column the way a client fetches a row, so the floor pays for
// the values the station receives.
void LeerFila(sqlite3_stmt *st, volatile double &sumidero)
{
    const int columnas = sqlite3_column_count(st);
    for (int c = 0; c < columnas; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_TEXT)
            sumidero = sumidero + double(sqlite3_column_bytes(st, c));
        else
            sumidero = sumidero + sqlite3_column_double(st, c);
    }
}

// Reads at most one row. The reset at the end matters because SQLite refuses to bind a statement
// that has been stepped and not reset.
void LeerDato(sqlite3_stmt *dato, bool conParametro, sqlite3_int64 idPrecio,
              volatile double &sumidero)
{
    if (conParametro)
        sqlite3_bind_int64(dato, 1, idPrecio);
    if (sqlite3_step(dato) == SQLITE_ROW)
        LeerFila(dato, sumidero);
    sqlite3_reset(dato);
}

} // namespace

std::vector<double> MedirPiso(sqlite3 *db, const std::vector<std::string> &codigos,
                              Preparacion preparacion)
{
    using namespace ConsultasEstacion;
    const bool unaVez = preparacion == Preparacion::UnaVez;
    std::optional<Sentencia> producto, precios, dato;
    if (unaVez) {
        producto.emplace(db, kProducto);
        precios.emplace(db,
                        std::string(kPreciosInicio) + "?1" + kPreciosMedio + "?2" + kPreciosFin);
        dato.emplace(db, std::string(kDatoInicio) + "?1" + kDatoFin);
    }
    volatile double sumidero = 0;

    std::vector<double> duraciones;
    duraciones.reserve(codigos.size());
    for (const auto &codigo : codigos) {
        const auto inicio = std::chrono::steady_clock::now();
        // emplace first finalizes the previous code's statement, so that cost is timed too.
        if (!unaVez)
            producto.emplace(db, kProducto);
        // SQLITE_STATIC makes SQLite keep the pointer without copying; `codigo` belongs to the
        // caller's vector and outlives the steps below.
        sqlite3_bind_text(**producto, 1, codigo.data(), int(codigo.size()), SQLITE_STATIC);
        if (sqlite3_step(**producto) == SQLITE_ROW) {
            LeerFila(**producto, sumidero);
            const sqlite3_int64 idProducto = sqlite3_column_int64(**producto, 5);
            const sqlite3_int64 idTipo = sqlite3_column_int64(**producto, 0);
            if (unaVez) {
                sqlite3_bind_int64(**precios, 1, idProducto);
                sqlite3_bind_int64(**precios, 2, idTipo);
            } else {
                precios.emplace(db, Precios(std::to_string(idProducto), std::to_string(idTipo)));
            }
            while (sqlite3_step(**precios) == SQLITE_ROW) {
                LeerFila(**precios, sumidero);
                const int base = sqlite3_column_int(**precios, kTipoPPrecioBase);
                // Rows with base 2 or 3 need one more lookup, each with the id from its own
                // column; other rows end here.
                if (base != 2 && base != 3)
                    continue;
                const sqlite3_int64 id =
                    sqlite3_column_int64(**precios, base == 2 ? kIdPrecioBase : kIdPrecioBase2);
                if (!unaVez)
                    dato.emplace(db, Dato(std::to_string(id)));
                LeerDato(**dato, unaVez, id, sumidero);
            }
            sqlite3_reset(**precios);
        }
        sqlite3_reset(**producto);
        const std::chrono::duration<double, std::micro> us =
            std::chrono::steady_clock::now() - inicio;
        duraciones.push_back(us.count());
    }
    return duraciones;
}
