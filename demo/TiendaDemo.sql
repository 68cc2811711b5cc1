-- The demo shop: a small neighbourhood grocery. Loaded with the sqlite3
-- program into a new database file at build time.
PRAGMA foreign_keys = ON;
BEGIN;

CREATE TABLE TiposProducto (
    IdTipo INTEGER PRIMARY KEY,
    Tipo nvarchar(30) NOT NULL
);
CREATE TABLE Familias (
    IdFamilia INTEGER PRIMARY KEY,
    Familia nvarchar(50) NOT NULL
);
CREATE TABLE Marcas (
    IdMarca INTEGER PRIMARY KEY,
    Marca nvarchar(50) NOT NULL
);
CREATE TABLE TiposCliente (
    IdTipoC INTEGER PRIMARY KEY,
    TipoCliente nvarchar(30) NOT NULL
);
CREATE TABLE Productos (
    IdProducto INTEGER PRIMARY KEY,
    IdTipo int NOT NULL REFERENCES TiposProducto (IdTipo),
    IdFamilia int NOT NULL REFERENCES Familias (IdFamilia),
    IdMarca int NOT NULL REFERENCES Marcas (IdMarca),
    Codigo nvarchar(20) NOT NULL UNIQUE,
    Producto nvarchar(80) NOT NULL,
    Descripcion nvarchar(200) NOT NULL DEFAULT '',
    Costo money NOT NULL DEFAULT 0,
    UBase nvarchar(20) NOT NULL DEFAULT 'Unidad',
    Estado int NOT NULL DEFAULT 1,
    CodBar nvarchar(30),
    Valor1 money NOT NULL DEFAULT 0
);
CREATE INDEX IX_Productos_CodBar ON Productos (CodBar);
CREATE INDEX IX_Productos_Familia ON Productos (IdFamilia);
CREATE INDEX IX_Productos_Marca ON Productos (IdMarca);

-- One row per price. TipoP 1: the sale price itself; 2: a margin in percent;
-- 3: a discount in percent on the price named by Pred. Pred -1 marks the
-- preferred price, 0 means no base.
CREATE TABLE Precios (
    IdPrecio INTEGER PRIMARY KEY,
    Precio money NOT NULL,
    IdProSer int NOT NULL,
    IdDerivado int NOT NULL DEFAULT 0,
    IdTipoC int NOT NULL REFERENCES TiposCliente (IdTipoC),
    IdTipo int NOT NULL REFERENCES TiposProducto (IdTipo),
    TipoP int NOT NULL,
    CMin numeric(12, 2) NOT NULL DEFAULT 1,
    Estado int NOT NULL DEFAULT 1,
    Descripcion nvarchar(50) NOT NULL,
    Pred int NOT NULL DEFAULT 0,
    TipoPago int
);
CREATE INDEX IX_Precios_Producto ON Precios (IdProSer, IdDerivado, IdTipo);
CREATE INDEX IX_Precios_Pred ON Precios (Pred);

CREATE TABLE Preferencias (
    IdPropiedad INTEGER PRIMARY KEY AUTOINCREMENT,
    Propiedad nvarchar(50),
    Valor nvarchar(500),
    Tipo int
);
CREATE INDEX IX_Preferencias_Propiedad ON Preferencias (Propiedad);

CREATE VIEW VWProductos AS
SELECT p.IdTipo, p.IdFamilia, f.Familia, p.IdMarca, m.Marca, p.IdProducto, p.Codigo,
       p.Producto, p.Descripcion, p.Costo, p.UBase, p.Estado, p.CodBar, p.Valor1
FROM Productos p
JOIN Familias f ON f.IdFamilia = p.IdFamilia
JOIN Marcas m ON m.IdMarca = p.IdMarca;

INSERT INTO TiposProducto VALUES (1, 'Producto'), (2, 'Servicio');
INSERT INTO TiposCliente VALUES (1, 'Público'), (2, 'Mayorista'), (3, 'Socio');
INSERT INTO Familias VALUES
    (1, 'Abarrotes'),
    (2, 'Lácteos'),
    (3, 'Bebidas'),
    (4, 'Limpieza'),
    (5, 'Cuidado personal'),
    (6, 'Panadería'),
    (7, 'Confitería');
INSERT INTO Marcas VALUES
    (1, 'La Campiña'),
    (2, 'Dulce Valle'),
    (3, 'Sol de Oro'),
    (4, 'Brisa Andina'),
    (5, 'Don Teófilo'),
    (6, 'Nieve Pura'),
    (7, 'El Trigal'),
    (8, 'Mar Azul');

INSERT INTO Productos (IdProducto, IdTipo, IdFamilia, IdMarca, Codigo, Producto, Descripcion,
                       Costo, UBase, Estado, CodBar, Valor1) VALUES
    (1, 1, 1, 3, 'AB-001', 'Arroz blanco 2 kg', 'Arroz de grano largo, funda de 2 kg', 1.85, 'Unidad', 1, '7864521000016', 0),
    (2, 1, 1, 3, 'AB-002', 'Azúcar morena 1 kg', 'Azúcar de caña sin refinar', 0.92, 'Unidad', 1, '7864521000023', 0),
    (3, 1, 1, 5, 'AB-003', 'Aceite de girasol 1 L', 'Aceite vegetal 100 % girasol', 2.10, 'Unidad', 1, '7864521000030', 0),
    (4, 1, 1, 5, 'AB-004', 'Fideo tallarín 400 g', 'Pasta de sémola de trigo', 0.58, 'Unidad', 1, '7864521000047', 0),
    (5, 1, 1, 3, 'AB-005', 'Lenteja 500 g', 'Lenteja seleccionada', 0.74, 'Unidad', 1, '7864521000054', 0),
    (6, 1, 1, 5, 'AB-006', 'Atún en aceite 170 g', 'Lomitos de atún en aceite vegetal', 1.12, 'Unidad', 1, '7864521000061', 0),
    (7, 1, 2, 1, 'LA-001', 'Leche entera 1 L', 'Leche de vaca pasteurizada, cartón', 0.78, 'Unidad', 1, '7864521000078', 0),
    (8, 1, 2, 1, 'LA-002', 'Yogur de mora 1 L', 'Yogur bebible con trozos de fruta', 1.65, 'Unidad', 1, '7864521000085', 0),
    (9, 1, 2, 1, 'LA-003', 'Queso fresco 500 g', 'Queso de mesa, elaborado con leche pasteurizada', 2.60, 'Unidad', 1, '7864521000092', 0),
    (10, 1, 2, 2, 'LA-004', 'Mantequilla con sal 250 g', 'Mantequilla de leche de vaca', 1.95, 'Unidad', 1, '7864521000108', 0),
    (11, 1, 3, 4, 'BE-001', 'Agua sin gas 625 ml', 'Agua purificada de manantial', 0.28, 'Unidad', 1, '7864521000115', 0),
    (12, 1, 3, 4, 'BE-002', 'Agua con gas 1,5 L', 'Agua mineral gasificada', 0.62, 'Unidad', 1, '7864521000122', 0),
    (13, 1, 3, 2, 'BE-003', 'Jugo de naranja 1 L', 'Néctar de naranja, sin conservantes', 1.20, 'Unidad', 1, '7864521000139', 0),
    (14, 1, 3, 5, 'BE-004', 'Café molido 250 g', 'Café arábigo de altura, tostado medio', 3.40, 'Unidad', 1, '7864521000146', 0),
    (15, 1, 3, 2, 'BE-005', 'Té de manzanilla x 25', 'Infusión en bolsitas', 0.85, 'Unidad', 1, '7864521000153', 0),
    (16, 1, 4, 6, 'LI-001', 'Detergente en polvo 1 kg', 'Detergente para ropa blanca y de color', 2.35, 'Unidad', 1, '7864521000160', 0),
    (17, 1, 4, 6, 'LI-002', 'Lavavajillas limón 500 g', 'Crema lavavajillas con aroma a limón', 1.05, 'Unidad', 1, '7864521000177', 0),
    (18, 1, 4, 6, 'LI-003', 'Cloro 1 L', 'Desinfectante a base de hipoclorito', 0.70, 'Unidad', 1, '7864521000184', 0),
    (19, 1, 4, 8, 'LI-004', 'Papel higiénico x 4', 'Doble hoja, 4 rollos', 1.50, 'Paquete', 1, '7864521000191', 0),
    (20, 1, 5, 8, 'CP-001', 'Jabón de tocador 3 x 110 g', 'Jabón humectante con glicerina', 1.60, 'Paquete', 1, '7864521000207', 0),
    (21, 1, 5, 8, 'CP-002', 'Champú familiar 750 ml', 'Champú para todo tipo de cabello', 3.10, 'Unidad', 1, '7864521000214', 0),
    (22, 1, 5, 4, 'CP-003', 'Pasta dental 100 ml', 'Crema dental con flúor', 1.25, 'Unidad', 1, '7864521000221', 0),
    (23, 1, 6, 7, 'PA-001', 'Pan de molde blanco', 'Pan tajado de 550 g', 1.30, 'Unidad', 1, '7864521000238', 0),
    (24, 1, 6, 7, 'PA-002', 'Pan integral', 'Pan tajado integral con semillas, 500 g', 1.55, 'Unidad', 1, '7864521000245', 0),
    (25, 1, 6, 7, 'PA-003', 'Galletas de avena 300 g', 'Galletas horneadas con avena y pasas', 1.10, 'Unidad', 1, '7864521000252', 0),
    (26, 1, 7, 2, 'CO-001', 'Chocolate de leche 100 g', 'Tableta de chocolate con 32 % de cacao', 1.35, 'Unidad', 1, '7864521000269', 0),
    (27, 1, 7, 2, 'CO-002', 'Caramelos surtidos 500 g', 'Caramelos duros de frutas', 1.80, 'Funda', 1, '7864521000276', 0),
    (28, 1, 7, 2, 'CO-003', 'Turrón de maní', 'Turrón artesanal, temporada navideña', 2.20, 'Unidad', 0, '7864521000283', 0),
    -- Stored as its EAN-13; a scanner that reads the UPC-A 012345678905
    -- finds it through CodigosEquivalentes.
    (29, 1, 1, 3, 'AB-007', 'Galletas de soda x 6', 'Paquete de seis galletas de soda', 0.95, 'Paquete', 1, '0012345678905', 0),
    -- Sold by weight: the scale prints 20 00001, the grams and the check
    -- digit; 2000001007358 is 0,735 kg.
    (30, 1, 2, 1, 'LA-005', 'Queso mozzarella al peso', 'Queso mozzarella en bloque', 3.90, 'Kilo', 1, '2000001000007', 0);

INSERT INTO Precios (IdPrecio, Precio, IdProSer, IdDerivado, IdTipoC, IdTipo, TipoP, CMin,
                     Estado, Descripcion, Pred, TipoPago) VALUES
    (1, 2.70, 1, 0, 1, 1, 1, 1, 1, 'Lista', 0, NULL),
    (2, 8, 1, 0, 2, 1, 3, 6, 1, 'Mayorista', 1, 1),
    (3, 2, 1, 0, 3, 1, 3, 1, 1, 'Socio', 2, NULL),
    (4, 2.70, 1, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (5, 20, 2, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (6, 3, 2, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 5, 1),
    (7, 1.35, 2, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (8, 3.10, 3, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (9, 18, 4, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (10, 5, 4, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 9, 1),
    (11, 30, 4, 0, 1, 1, 2, 1, 1, 'Público (margen)', -1, NULL),
    (12, 1.10, 5, 0, 1, 1, 1, 1, 1, 'Lista', 0, NULL),
    (13, 8, 5, 0, 2, 1, 3, 6, 1, 'Mayorista', 12, 1),
    (14, 2, 5, 0, 3, 1, 3, 1, 1, 'Socio', 13, NULL),
    (15, 1.10, 5, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (16, 20, 6, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (17, 3, 6, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 16, 1),
    (18, 1.65, 6, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (19, 1.15, 7, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (20, 18, 8, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (21, 5, 8, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 20, 1),
    (22, 30, 8, 0, 1, 1, 2, 1, 1, 'Público (margen)', -1, NULL),
    (23, 3.80, 9, 0, 1, 1, 1, 1, 1, 'Lista', 0, NULL),
    (24, 8, 9, 0, 2, 1, 3, 6, 1, 'Mayorista', 23, 1),
    (25, 2, 9, 0, 3, 1, 3, 1, 1, 'Socio', 24, NULL),
    (26, 3.80, 9, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (27, 20, 10, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (28, 3, 10, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 27, 1),
    (29, 2.85, 10, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (30, 0.45, 11, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (31, 18, 12, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (32, 5, 12, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 31, 1),
    (33, 30, 12, 0, 1, 1, 2, 1, 1, 'Público (margen)', -1, NULL),
    (34, 1.75, 13, 0, 1, 1, 1, 1, 1, 'Lista', 0, NULL),
    (35, 8, 13, 0, 2, 1, 3, 6, 1, 'Mayorista', 34, 1),
    (36, 2, 13, 0, 3, 1, 3, 1, 1, 'Socio', 35, NULL),
    (37, 1.75, 13, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (38, 20, 14, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (39, 3, 14, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 38, 1),
    (40, 5.00, 14, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (41, 1.25, 15, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (42, 18, 16, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (43, 5, 16, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 42, 1),
    (44, 30, 16, 0, 1, 1, 2, 1, 1, 'Público (margen)', -1, NULL),
    (45, 1.55, 17, 0, 1, 1, 1, 1, 1, 'Lista', 0, NULL),
    (46, 8, 17, 0, 2, 1, 3, 6, 1, 'Mayorista', 45, 1),
    (47, 2, 17, 0, 3, 1, 3, 1, 1, 'Socio', 46, NULL),
    (48, 1.55, 17, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (49, 20, 18, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (50, 3, 18, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 49, 1),
    (51, 1.05, 18, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (52, 2.20, 19, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (53, 18, 20, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (54, 5, 20, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 53, 1),
    (55, 30, 20, 0, 1, 1, 2, 1, 1, 'Público (margen)', -1, NULL),
    (56, 4.55, 21, 0, 1, 1, 1, 1, 1, 'Lista', 0, NULL),
    (57, 8, 21, 0, 2, 1, 3, 6, 1, 'Mayorista', 56, 1),
    (58, 2, 21, 0, 3, 1, 3, 1, 1, 'Socio', 57, NULL),
    (59, 4.55, 21, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (60, 20, 22, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (61, 3, 22, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 60, 1),
    (62, 1.85, 22, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (63, 1.90, 23, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (64, 18, 24, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (65, 5, 24, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 64, 1),
    (66, 30, 24, 0, 1, 1, 2, 1, 1, 'Público (margen)', -1, NULL),
    (67, 1.65, 25, 0, 1, 1, 1, 1, 1, 'Lista', 0, NULL),
    (68, 8, 25, 0, 2, 1, 3, 6, 1, 'Mayorista', 67, 1),
    (69, 2, 25, 0, 3, 1, 3, 1, 1, 'Socio', 68, NULL),
    (70, 1.65, 25, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (71, 20, 26, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (72, 3, 26, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 71, 1),
    (73, 2.00, 26, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (74, 2.65, 27, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    (75, 18, 28, 0, 2, 1, 2, 12, 1, 'Mayorista (margen)', 0, NULL),
    (76, 5, 28, 0, 2, 1, 3, 12, 1, 'Mayorista contado', 75, 1),
    (77, 30, 28, 0, 1, 1, 2, 1, 1, 'Público (margen)', -1, NULL),
    (78, 1.40, 29, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
    -- The price of a kilogram: 0,735 kg x $5,60 = $4,116, shown $4,12 and
    -- $4,15 after the five-cent rule.
    (79, 5.60, 30, 0, 1, 1, 1, 1, 1, 'Público (kilo)', -1, NULL);

INSERT INTO Preferencias (Propiedad, Valor, Tipo) VALUES
    ('ImpuestoVentas', '12', NULL),
    ('FormulaPrecio', 'COSTO*(1+GANANCIA)*(1+IMPUESTO)', NULL),
    ('FormulaGanancia', '(PRECIO/(1+IMPUESTO)-COSTO)/COSTO', NULL),
    ('NoCentavos', '1', NULL),
    ('Familias', '1', NULL),
    ('DescripFamilias', 'Departamento', NULL),
    ('DescripMarcas', 'Marca', NULL),
    ('CajaVentas', '1', NULL),
    ('CodBar', '1', NULL),
    ('CostoPromedio', '1', NULL),
    ('NoVideo', '1', NULL),
    ('DocPredVenta', 'Factura', NULL),
    ('DocPredCaja', 'Nota de venta', NULL),
    ('VarianteMaxPrecio', '10', NULL),
    ('VariacionPrecio', '0.05', NULL),
    ('DiasCredito', '0', NULL),
    ('CodigosEquivalentes', '1', NULL),
    ('PesablesPrefijos', '20-29', NULL),
    ('PesablesValor', '2', NULL),
    ('HablarPrecio', '1', NULL);
COMMIT;
