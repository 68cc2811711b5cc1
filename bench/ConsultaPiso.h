#pragma once

#include <QString>

#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// What the fair floor shows of an article: the five texts of its boxes and
// the stored price of its last price row.
struct ArticuloPiso {
    QString familia, marca, codBar, producto, descripcion;
    std::optional<double> precio;
};

// The station's three statements of a scan on the bare sqlite3 C API,
// prepared once, with the code and the ids bound as parameters.
class ConsultaPiso
{
public:
    explicit ConsultaPiso(sqlite3 *db);
    ~ConsultaPiso();
    ConsultaPiso(const ConsultaPiso &) = delete;
    ConsultaPiso &operator=(const ConsultaPiso &) = delete;

    // Nothing for a code of no article.
    std::optional<ArticuloPiso> Consultar(const std::string &codigo);

private:
    sqlite3_stmt *m_producto = nullptr;
    sqlite3_stmt *m_precios = nullptr;
    sqlite3_stmt *m_dato = nullptr;
};
