/*
 * Has SQLite explain the product, price and base price statements and keeps the text of each plan
 * step, marking plans that contain a scan. The statements are explained, not run, so the result
 * depends on the schema and indexes and not on finding the sample values.
 */
#include "bench/PlanConsultas.h"

#include "bench/Catalogo.h"
#include "bench/ConsultasEstacion.h"

#include <sqlite3.h>

#include <stdexcept>

namespace
{

PlanConsulta Plan(sqlite3 *db, const std::string &nombre, const std::string &sql,
                  const std::string &parametro)
{
    const std::string explicado = "EXPLAIN QUERY PLAN " + sql;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, explicado.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(nombre + ": " + sqlite3_errmsg(db));
    if (!parametro.empty())
        sqlite3_bind_text(st, 1, parametro.c_str(), -1, SQLITE_TRANSIENT);
    PlanConsulta plan{nombre, {}, false};
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Column 3 of EXPLAIN QUERY PLAN is the step's description.
        const auto *detalle = reinterpret_cast<const char *>(sqlite3_column_text(st, 3));
        std::string paso = detalle ? detalle : "";
        // Searching back from position 0 tests the prefix alone: "SCAN t" matches, "SEARCH t" does
        // not.
        if (paso.rfind("SCAN", 0) == 0)
            plan.recorreTabla = true;
        plan.pasos.push_back(std::move(paso));
    }
    sqlite3_finalize(st);
    return plan;
}

} // namespace

std::vector<PlanConsulta> PlanesDeConsultas(sqlite3 *db)
{
    return {
        Plan(db, "product", ConsultasEstacion::kProducto, Catalogo::CodigoDeBarras(1)),
        Plan(db, "prices", ConsultasEstacion::Precios("1", "2"), {}),
        Plan(db, "base price", ConsultasEstacion::Dato("1"), {}),
    };
}
