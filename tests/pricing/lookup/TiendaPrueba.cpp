/*
 * Builds the small SQLite shop that the scan tests run on and gives them the means to use it.
 * Crear comes first: it writes the schema and rows to a file and opens the connection that
 * Contenido later reads. A test can take Contenido before and after a scan and compare the two
 * lists, while Teclear and Escanear drive the window by key events. The rows are fixed cases
 * picked by bar code, and the tests rely on their numbers: T2 costs 10 with a margin of 30 and
 * shows 13,00, and T3 takes 10 % off row 30's price of 100 and shows 90,00.
 */
#include "tests/pricing/lookup/TiendaPrueba.h"

#include "data/database/BaseDatos.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/frmProductos.h"
#include "tests/data/database/SqlitePrueba.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Products: id, type, family, brand, code, name, description, cost, state, bar code.
// Prices: id, price, product, derived, client type, type, TipoP, CMin, state,
// description, Pred, TipoPago.
const char *const Esquema = R"sql(
CREATE TABLE Productos (IdProducto INTEGER PRIMARY KEY, IdTipo int, IdFamilia int,
    Familia nvarchar(50), IdMarca int, Marca nvarchar(50), Codigo nvarchar(20),
    Producto nvarchar(80), Descripcion nvarchar(200), Costo money, UBase nvarchar(20),
    Estado int, CodBar nvarchar(30), Valor1 money);
CREATE VIEW VWProductos AS SELECT IdTipo, IdFamilia, Familia, IdMarca, Marca, IdProducto,
    Codigo, Producto, Descripcion, Costo, UBase, Estado, CodBar, Valor1 FROM Productos;
CREATE TABLE Precios (IdPrecio INTEGER PRIMARY KEY, Precio money, IdProSer int,
    IdDerivado int, IdTipoC int, IdTipo int, TipoP int, CMin numeric(12, 2), Estado int,
    Descripcion nvarchar(50), Pred int, TipoPago int);
INSERT INTO Productos (IdProducto, IdTipo, Familia, Marca, Codigo, Producto, Descripcion,
    Costo, Estado, CodBar) VALUES
 (1, 1, 'Abarrotes', 'Sol de Oro', 'P-1', 'Precio fijo', 'Tipo 1', 20, 1, 'T1'),
 (2, 1, 'Abarrotes', 'Sol de Oro', 'P-2', 'Margen', 'Tipo 2', 10, 1, 'T2'),
 (3, 1, 'Lácteos', 'La Campiña', 'P-3', 'Descuento', 'Tipo 3 sobre 1', 50, 1, 'T3'),
 (4, 1, 'Lácteos', 'La Campiña', 'P-4', 'Descuento doble', 'Tipo 3 sobre 3', 50, 1, 'T33'),
 (5, 1, 'Bebidas', 'Mar Azul', 'P-5', 'Descuento de margen', 'Tipo 3 sobre 2', 10, 1, 'T32'),
 (6, 1, 'Bebidas', 'Mar Azul', 'P-6', 'Con centavos', 'Base de base', 50, 1, 'CENT'),
 (7, 1, 'Bebidas', 'Mar Azul', 'P-7', 'Margen con decimales', 'Base de margen', 100, 1, 'MARGEN'),
 (8, 1, 'Limpieza', 'Nieve Pura', 'P-8', 'Sin centavos', 'Cinco centavos', 10, 1, 'NOC'),
 (9, 1, 'Limpieza', 'Nieve Pura', 'P-9', 'Varios precios', 'Cinco filas', 1, 1, 'MUCHOS'),
 (10, 1, 'Limpieza', 'Nieve Pura', 'P-10', 'Sin precios', 'Nada', 1, 1, 'SINPRECIO'),
 (11, 1, 'Limpieza', 'Nieve Pura', 'P-11', 'Desactivado', 'Estado 0', 1, 0, 'OFF'),
 (12, 1, 'Panadería', 'El Trigal', 'P-12', 'Millón', 'Caro', 1, 1, 'MILLON'),
 (13, 1, 'Panadería', 'El Trigal', 'P-13', 'Millón con descuento', 'Caro', 1, 1, 'MILLON3'),
 (14, 1, 'Panadería', 'El Trigal', 'P-14', 'Mil', 'Medio', 1, 1, 'MIL'),
 (15, 1, NULL, NULL, 'P-15', NULL, NULL, NULL, 1, 'NULOS'),
 (16, 1, 'Confitería', 'Dulce Valle', 'P-16', 'Datos raros', 'Sin base', 1, 1, 'RAROS'),
 (17, 1, 'Confitería', 'Dulce Valle', 'P-17', 'Apóstrofo', 'Irlandés', 1, 1, 'O''Brien'),
 (18, 1, 'Confitería', 'Dulce Valle', 'P-18', 'Acento grave', 'Francés', 1, 1, 'D`Or'),
 (19, 1, 'Confitería', 'Dulce Valle', 'P-19', 'Eñe', 'Unicode', 1, 1, 'ÑANDÚ-€5'),
 (20, 1, 'Confitería', 'Dulce Valle', 'P-20', 'Código largo', '10000', 1, 1,
     replace(hex(zeroblob(5000)), '0', '9')),
 (21, 1, 'Confitería', 'Dulce Valle', 'P-21', 'Control', 'Campana', 1, 1, 'CTRL' || char(7)),
 (22, 1, 'Confitería', 'Dulce Valle', 'P-22', 'Porcentaje', 'Comodín', 1, 1, 'T%'),
 (23, 1, 'Confitería', 'Dulce Valle', 'P-23', 'Precios en lista', 'Lista', 20, 1, 'LISTA'),
 (24, 1, 'Confitería', 'Dulce Valle', 'P-24', 'Fórmulas', 'Errores', 10, 1, 'FORMULAS'),
 (25, 1, 'Confitería', 'Dulce Valle', 'P-25', 'Medio centavo', 'Descuento', 10, 1, 'MEDIO'),
 (26, 1, 'Confitería', 'Dulce Valle', 'P-26', 'Medio centavo', 'Base', 10, 1, 'MEDIOBASE'),
 (27, 1, 'Confitería', 'Dulce Valle', 'P-27', 'Sin costo', 'Margen', 0, 1, 'COSTO0'),
 (28, 1, 'Confitería', 'Dulce Valle', 'P-28', 'Costo negativo', 'Margen', -2.03, 1, 'NEGATIVO'),
 (29, 1, 'Confitería', 'Dulce Valle', 'P-29', 'Centavo exacto', 'Descuento', 1, 1, 'CORTE');
INSERT INTO Precios VALUES
 (10, 25, 1, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (20, 30, 2, 0, 1, 1, 2, 1, 1, 'Público', -1, NULL),
 (30, 100, 3, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (31, 10, 3, 0, 2, 1, 3, 1, 1, 'Mayorista', 30, NULL),
 (40, 200, 4, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (41, 10, 4, 0, 2, 1, 3, 1, 1, 'Mayorista', 40, NULL),
 (42, 5, 4, 0, 3, 1, 3, 1, 1, 'Socio', 41, NULL),
 (50, 50, 5, 0, 1, 1, 2, 1, 1, 'Público', -1, NULL),
 (51, 20, 5, 0, 2, 1, 3, 1, 1, 'Mayorista', 50, NULL),
 (60, 199.99, 6, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (61, 10, 6, 0, 2, 1, 3, 1, 1, 'Mayorista', 60, NULL),
 (62, 5, 6, 0, 3, 1, 3, 1, 1, 'Socio', 61, NULL),
 (70, 12.5, 7, 0, 1, 1, 2, 1, 1, 'Público', -1, NULL),
 (71, 10, 7, 0, 2, 1, 3, 1, 1, 'Mayorista', 70, NULL),
 (80, 23.47, 8, 0, 1, 1, 2, 1, 1, 'Público', -1, NULL),
 (92, 6, 9, 0, 3, 1, 1, 1, 1, 'Socio', 0, NULL),
 (90, 5, 9, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (91, 7, 9, 0, 2, 1, 1, 1, 1, 'Mayorista', 0, NULL),
 (93, 9, 9, 1, 1, 1, 1, 1, 1, 'Derivado', 0, NULL),
 (94, 8, 9, 0, 1, 2, 1, 1, 1, 'Otro tipo', 0, NULL),
 (120, 1234567.5, 12, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (130, 1234567.5, 13, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (131, 10, 13, 0, 2, 1, 3, 1, 1, 'Mayorista', 130, NULL),
 (140, 1000, 14, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (150, 30, 15, 0, 1, 1, 2, 1, 1, 'Público', -1, NULL),
 (160, 4, 16, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (161, 10, 16, 0, 1, 1, 3, 1, 1, 'Sin base', 0, NULL),
 (162, 10, 16, 0, 1, 1, 7, 1, 1, 'Tipo desconocido', 0, NULL),
 (163, 10, 16, 0, 1, 1, 3, 1, 1, 'Base inexistente', 999, NULL),
 (164, 10, 16, 0, 1, 1, 3, 1, 1, 'Base sin base', 165, NULL),
 (165, 10, 99, 0, 1, 1, 3, 1, 1, 'Otro artículo', NULL, NULL),
 (166, NULL, 99, 0, 1, 1, 1, 1, 1, 'Otro artículo', -1, NULL),
 (167, 10, 16, 0, 1, 1, 3, 1, 1, 'Base nula', 166, NULL),
 (170, 1, 17, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (180, 2, 18, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (190, 3, 19, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (200, 4, 20, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (210, 5, 21, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (220, 6, 22, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (230, 25, 23, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (231, 10, 23, 0, 2, 1, 3, 1, 1, 'Mayorista', 230, 2),
 (232, 30, 23, 0, 3, 1, 2, 1, 1, 'Socio', 0, 1),
 (240, 25, 24, 0, 1, 1, 1, 1, 1, 'Precio', -1, NULL),
 (241, 30, 24, 0, 1, 1, 2, 1, 1, 'Margen', 0, NULL),
 (242, 10, 24, 0, 1, 1, 3, 1, 1, 'Descuento', 240, NULL),
 (243, 10, 24, 0, 1, 1, 3, 1, 1, 'Descuento de margen', 241, NULL),
 (250, 10.05, 25, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (251, 10, 25, 0, 2, 1, 3, 1, 1, 'Mayorista', 250, NULL),
 (260, 0.45, 26, 0, 1, 1, 2, 1, 1, 'Público', -1, NULL),
 (261, 0, 26, 0, 2, 1, 3, 1, 1, 'Mayorista', 260, NULL),
 (270, 5, 27, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (280, 30, 28, 0, 1, 1, 2, 1, 1, 'Público', -1, NULL),
 (290, 0.70, 29, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (291, 20, 29, 0, 2, 1, 3, 1, 1, 'Mayorista', 290, NULL);
)sql";

} // namespace

// Gives a fresh shop on every call, so a test that dropped a table or connected to another file
// gets back to the known rows by calling it again. The file is filled before ConectarBD opens it,
// so the connection starts on the complete schema.
void TiendaPrueba::Crear(const QString &archivo)
{
    // The script's CREATE statements fail on tables that already exist, so the old file has to go
    // first. With no file there, remove just returns false, which is fine here.
    QFile::remove(archivo);
    // The script holds several statements, more than a single QSqlQuery::exec accepts on SQLite.
    SqlitePrueba::Ejecutar(archivo, Esquema);
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(archivo, QString(), ajustes);
}

// Turns the shop into a flat list of texts, one per row, that QCOMPARE can match against an
// earlier one. Each query has a fixed order, so an unchanged shop gives an equal list both times;
// without the order, equal contents could come out as different lists.
QStringList TiendaPrueba::Contenido()
{
    QStringList filas;
    // sqlite_master holds the text of each table and view, so a dropped or altered one shows up
    // even where no row changed. VWProductos needs no query of its own, as it only selects from
    // Productos.
    for (const QString &consulta : {u"select type, name, sql from sqlite_master order by name"_s,
                                    u"select * from Productos order by IdProducto"_s,
                                    u"select * from Precios order by IdPrecio"_s}) {
        // Made anew for each statement and destroyed before the next, so no read of the file stays
        // open when the function returns.
        QSqlQuery q(gConexion());
        // If Precios were dropped, its query would fail and leave this one line in place of the
        // rows; the other queries still add theirs.
        if (!q.exec(consulta)) {
            filas.append(u"error: "_s + q.lastError().text()); // differs from any content
            continue;
        }
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos.append(q.value(i).toString());
            // NULL becomes an empty field, so the first product reads 1|1||Abarrotes||Sol de
            // Oro|P-1|Precio fijo|Tipo 1|20||1|T1| with its empty last column after the final bar.
            filas.append(campos.join(u'|'));
        }
    }
    return filas;
}

// The keys go to the QWindow and not to a box, so they pass through the window's own key handling
// and land in whichever box has the focus. The window must have been shown, because windowHandle
// is null before that, and the caller sees to it that the focus is in the right box.
void TiendaPrueba::Teclear(frmProductos &ventana, const QString &texto)
{
    QWindow *w = ventana.windowHandle();
    for (const QChar c : texto) {
        // Printable ASCII goes by keyClick, which works out the key from the char. The rest is
        // sent as an event that carries its text, since a cast to char would cut € (U+20AC) to its
        // low byte. In ÑANDÚ-€5 the characters Ñ, Ú and € take the second way.
        if (c.unicode() < 0x80 && c.category() != QChar::Other_Control)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Return is what starts the lookup; Teclear alone leaves the code waiting in the box. An empty
// code sends just the Return. The tests read the boxes straight after this call, with no wait
// between.
void TiendaPrueba::Escanear(frmProductos &ventana, const QString &codigo)
{
    Teclear(ventana, codigo);
    QTest::keyClick(ventana.windowHandle(), Qt::Key_Return);
}
