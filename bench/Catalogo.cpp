#include "bench/Catalogo.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace
{

// Tables of a shop as the station reads them (the demo shop's columns), the indexes a shop database
// carries, and the demo's preferences. Indexes come after the bulk insert.
constexpr const char *kEsquema = R"sql(
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
CREATE TABLE Familias (IdFamilia INTEGER PRIMARY KEY, Familia nvarchar(50) NOT NULL);
CREATE TABLE Marcas (IdMarca INTEGER PRIMARY KEY, Marca nvarchar(50) NOT NULL);
CREATE TABLE Productos (IdProducto INTEGER PRIMARY KEY, IdTipo int NOT NULL,
    IdFamilia int NOT NULL, IdMarca int NOT NULL, Codigo nvarchar(20) NOT NULL,
    Producto nvarchar(80) NOT NULL, Descripcion nvarchar(200) NOT NULL, Costo money NOT NULL,
    UBase nvarchar(20) NOT NULL, Estado int NOT NULL, CodBar nvarchar(30),
    Valor1 money NOT NULL);
CREATE TABLE Precios (IdPrecio INTEGER PRIMARY KEY, Precio money NOT NULL,
    IdProSer int NOT NULL, IdDerivado int NOT NULL, IdTipoC int NOT NULL, IdTipo int NOT NULL,
    TipoP int NOT NULL, CMin numeric(12, 2) NOT NULL, Estado int NOT NULL,
    Descripcion nvarchar(50) NOT NULL, Pred int NOT NULL, TipoPago int);
CREATE TABLE Preferencias (IdPropiedad INTEGER PRIMARY KEY AUTOINCREMENT,
    Propiedad nvarchar(50), Valor nvarchar(500), Tipo int);
CREATE INDEX IX_Preferencias_Propiedad ON Preferencias (Propiedad);
CREATE VIEW VWProductos AS
    SELECT p.IdTipo, p.IdFamilia, f.Familia, p.IdMarca, m.Marca, p.IdProducto,
           p.Codigo, p.Producto, p.Descripcion, p.Costo, p.UBase, p.Estado, p.CodBar,
           p.Valor1
    FROM Productos p
    JOIN Familias f ON f.IdFamilia = p.IdFamilia
    JOIN Marcas m ON m.IdMarca = p.IdMarca;
INSERT INTO Preferencias (Propiedad, Valor, Tipo) VALUES
    ('FormulaPrecio', 'COSTO*(1+GANANCIA)*(1+IMPUESTO)', 2),
    ('FormulaGanancia', '(PRECIO/(1+IMPUESTO)-COSTO)/COSTO', 2),
    ('ImpuestoVentas', '12', 1),
    ('NoCentavos', '1', 0),
    ('DescripFamilias', 'Familia', 2),
    ('DescripMarcas', 'Marca', 2);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO Familias SELECT i, 'Familia ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO Marcas SELECT i, 'Marca ' || i FROM n;
)sql";

// Article n: type 1 to 3, a cost of 1.00 to 1000.99 and a bar code "74"
// followed by n in eleven digits (CodigoDeBarras below).
constexpr const char *kProductos = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)
INSERT INTO Productos
SELECT i, 1 + i % 3, 1 + i % 200, 1 + (i * 7) % 500, printf('P%07d', i),
       'Artículo ' || i, 'Descripción del artículo ' || i,
       1 + (i * 7919 % 100000) / 100.0, 'Unidad', 1, printf('74%011d', i), 0
FROM n;
)sql";

// One to six price rows per article, ids in blocks of six. Row 1 is the
// stored sale price (type 1, the main one), row 2 a margin (type 2), row 3 a
// discount on row 1, row 4 a discount on row 3 (a base of type 3 over a base
// of type 1), row 5 a discount on row 2 (a base of type 2) and row 6 a sale
// price over row 4. The count varies with the article.
constexpr const char *kPrecios = R"sql(
WITH RECURSIVE j(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM j WHERE k < 6)
INSERT INTO Precios
SELECT (p.IdProducto - 1) * 6 + j.k,
       CASE j.k WHEN 1 THEN round(p.Costo * 1.3 * 1.12, 2) WHEN 2 THEN 30
                WHEN 3 THEN 10 WHEN 4 THEN 5 WHEN 5 THEN 8
                ELSE round(p.Costo * 1.25 * 1.12, 2) END,
       p.IdProducto, 0, 1, p.IdTipo,
       CASE j.k WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 6 THEN 1 ELSE 3 END,
       1, 1, 'Precio ' || j.k,
       CASE j.k WHEN 1 THEN -1 WHEN 2 THEN 0
                ELSE (p.IdProducto - 1) * 6 + (CASE j.k WHEN 3 THEN 1 WHEN 4 THEN 3
                                                        WHEN 5 THEN 2 ELSE 4 END) END,
       CASE j.k % 2 WHEN 0 THEN NULL ELSE 1 END
FROM Productos p JOIN j ON j.k <= 1 + (p.IdProducto * 2654435761) % 6;
)sql";

constexpr const char *kIndices = R"sql(
CREATE INDEX IX_Productos_CodBar ON Productos (CodBar);
CREATE INDEX IX_Precios_ProSer ON Precios (IdProSer, IdDerivado, IdTipo);
ANALYZE;
)sql";

void Ejecutar(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string texto = error ? error : "sqlite3_exec";
        sqlite3_free(error);
        throw std::runtime_error(texto);
    }
}

void EjecutarConTope(sqlite3 *db, const char *sql, std::int64_t tope)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_bind_int64(st, 1, tope);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

namespace Catalogo
{

std::string CodigoDeBarras(std::int64_t articulo)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "74%011lld", static_cast<long long>(articulo));
    return texto;
}

std::string CodigoDesconocido(std::uint64_t azar)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "75%011llu",
                  static_cast<unsigned long long>(azar % 100000000000ULL));
    return texto;
}

bool EsDeArticulo(const std::string &codigo)
{
    return codigo.rfind("74", 0) == 0;
}

void Generar(const std::string &archivo, std::int64_t articulos)
{
    std::remove(archivo.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(archivo.c_str(), &db) != SQLITE_OK) {
        std::string texto = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(texto);
    }
    try {
        Ejecutar(db, kEsquema);
        Ejecutar(db, "BEGIN");
        EjecutarConTope(db, kProductos, articulos);
        Ejecutar(db, kPrecios);
        Ejecutar(db, "COMMIT");
        Ejecutar(db, kIndices);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace Catalogo

#include <random>

std::vector<std::string> Catalogo::CodigosDeEscaneo(std::int64_t articulos, int escaneos,
                                                    std::uint64_t semilla)
{
    std::mt19937_64 azar(semilla);
    std::uniform_int_distribution<std::int64_t> articulo(1, articulos);
    std::uniform_int_distribution<int> decena(0, 9);
    std::vector<std::string> codigos;
    codigos.reserve(std::size_t(escaneos));
    for (int i = 0; i < escaneos; ++i)
        codigos.push_back(decena(azar) == 0 ? CodigoDesconocido(azar())
                                            : CodigoDeBarras(articulo(azar)));
    return codigos;
}
