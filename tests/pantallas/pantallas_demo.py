#!/usr/bin/env python3
"""The demo shop's expected screens, worked out apart from the station.

    pantallas_demo.py SQL [TABLE]        write the table (to stdout without TABLE)
    pantallas_demo.py SQL --comprobar TABLE   exit 1 with a diff unless TABLE is it

Loads the demo shop's SQL script into an in-memory SQLite database and, for
every bar code it stores, a code it does not know and the two forms the
station's own preferences add (a UPC-A of an article stored as its EAN-13, a
scale's code), works out what each box of the consultation window shows
after the scan, under es_EC and en_US. The rules are the shop's: the price
rows of each type and base, the price formula, the five-cent rule, the
preference table. Exact decimal arithmetic throughout; the station computes
in doubles read to fifteen digits, which agrees.

The table: UTF-8, one header line, tab-separated; a line break, a tab or a
backslash inside a field is written as the two characters \\n, \\t or \\\\.
"""
import difflib
import re
import sqlite3
import sys
from decimal import ROUND_DOWN, ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal

CENTIMO = Decimal("0.01")
DIEZMILESIMA = Decimal("0.0001")
NO_ENCONTRADO = "Codigo de Barras no válido..."
CODIGO_DESCONOCIDO = "0000000000000"
OTRAS_FORMAS = ["012345678905", "2000001007358"]

# Decimal point, thousands separator and currency sign of each locale.
LOCALIDADES = {"es_EC": (",", ".", "$"), "en_US": (".", ",", "$")}

COLUMNAS = ["localidad", "escaneado", "txtCodBar", "txtCodigo", "txtProducto",
            "txtDescripcion", "txtFamilia", "txtMarca", "txtPrecio", "lblFamilia", "lblMarca"]


def dec(valor):
    return Decimal(repr(valor)) if isinstance(valor, float) else Decimal(valor)


def importe(valor):
    """A value written into a fixed-point field: four decimals, ties to even."""
    return dec(valor).quantize(DIEZMILESIMA, ROUND_HALF_EVEN)


def cortar_centavos(valor):
    return importe(dec(valor).quantize(CENTIMO, ROUND_DOWN))


def redondear_precio(valor):
    """The five-cent rule on the two-decimal text's last digit."""
    d = int(str(valor.quantize(CENTIMO, ROUND_HALF_UP))[-1])
    if d == 0:
        return valor
    ajuste = Decimal(5 - d if d <= 5 else 10 - d) / 100
    return (valor + ajuste).quantize(CENTIMO, ROUND_HALF_EVEN)


def agrupar(entero, miles):
    texto = str(entero)
    grupos = []
    while len(texto) > 3:
        grupos.insert(0, texto[-3:])
        texto = texto[:-3]
    return miles.join([texto] + grupos)


def moneda(valor, localidad):
    punto, miles, signo = LOCALIDADES[localidad]
    centavos = int(abs(valor).quantize(CENTIMO, ROUND_HALF_UP) * 100)
    texto = signo + agrupar(centavos // 100, miles) + punto + "%02d" % (centavos % 100)
    return ("-" + texto) if valor < 0 and centavos else texto


def kilos(gramos, localidad):
    punto, miles, _ = LOCALIDADES[localidad]
    return agrupar(gramos // 1000, miles) + punto + "%03d" % (gramos % 1000)


def numero_inicial(texto):
    """The number at the start of a stored text (blanks skipped, "," ends it)."""
    hallado = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", re.sub(r"[ \t\n]", "", texto))
    return Decimal(hallado.group(0)) if hallado else Decimal(0)


class Tienda:
    def __init__(self, sql):
        self.db = sqlite3.connect(":memory:")
        self.db.executescript(sql)

        def valor(clave):
            fila = self.db.execute(
                "SELECT Valor FROM Preferencias WHERE Propiedad = ? ORDER BY IdPropiedad",
                (clave,)).fetchone()
            return "" if fila is None or fila[0] is None else fila[0]

        self.impuesto = importe(numero_inicial(valor("ImpuestoVentas")))
        self.formula_precio = valor("FormulaPrecio")
        self.no_centavos = valor("NoCentavos") == "1"
        familia = valor("DescripFamilias")
        self.lbl_familia = (familia if familia.strip() else "Familia") \
            if valor("Familias") == "1" else "Familia"
        marca = valor("DescripMarcas")
        self.lbl_marca = marca if marca.strip() else "Marca"
        self.equivalentes = valor("CodigosEquivalentes") == "1"
        self.prefijos = set()
        for parte in valor("PesablesPrefijos").split(","):
            if "-" in parte:
                desde, hasta = parte.split("-")
                self.prefijos |= set(range(int(desde), int(hasta) + 1))
            elif parte.strip():
                self.prefijos.add(int(parte))
        self.formato = valor("PesablesFormato").strip() or "PPIIIIIVVVVVC"
        self.por_peso = valor("PesablesValor").strip() == "2"

    def codigos(self):
        return [f[0] for f in self.db.execute(
            "SELECT CodBar FROM Productos ORDER BY IdProducto")]

    def producto(self, codigos):
        """The enabled article of the first of codigos that one has."""
        for codigo in codigos:
            fila = self.db.execute(
                "SELECT IdTipo, Familia, Marca, IdProducto, Producto, Descripcion, Costo, CodBar "
                "FROM VWProductos WHERE CodBar = ? AND Estado = 1", (codigo,)).fetchone()
            if fila:
                return fila
        return None

    def precio_formula(self, costo, margen):
        """COSTO*(1+GANANCIA)*(1+IMPUESTO), the demo's price formula."""
        assert self.formula_precio == "COSTO*(1+GANANCIA)*(1+IMPUESTO)", self.formula_precio
        return costo * (1 + margen / 100) * (1 + self.impuesto / 100)

    def precio_almacenado(self, id_precio):
        fila = self.db.execute("SELECT Precio FROM Precios WHERE IdPrecio = ?",
                               (id_precio,)).fetchone()
        return dec(fila[0]) if fila and fila[0] is not None else Decimal(0)

    def precio_mostrado(self, producto):
        """The price of the article's last price row, or None without one."""
        id_tipo, id_producto, costo = producto[0], producto[3], dec(producto[6])
        filas = self.db.execute(
            "SELECT IdPrecio, Precio, TipoP, Pred FROM Precios "
            "WHERE IdProSer = ? AND IdDerivado = 0 AND IdTipo = ? ORDER BY IdPrecio",
            (id_producto, id_tipo)).fetchall()
        mostrado = None
        for _, guardado, tipo, pred in filas:
            guardado = dec(guardado)
            base = None
            if pred not in (None, 0, -1):
                _, base_guardado, base_tipo, base_pred = self.db.execute(
                    "SELECT IdPrecio, Precio, TipoP, Pred FROM Precios WHERE IdPrecio = ?",
                    (pred,)).fetchone()
                base_guardado = dec(base_guardado)
                if base_tipo == 1:
                    base = base_guardado.quantize(CENTIMO, ROUND_HALF_UP)
                elif base_tipo == 2:
                    base = self.precio_formula(costo, importe(base_guardado))
                    base = redondear_precio(cortar_centavos(base)) if self.no_centavos \
                        else base.quantize(CENTIMO, ROUND_HALF_UP)
                elif base_tipo == 3:
                    p = self.precio_almacenado(base_pred)
                    base = p - p * base_guardado / 100
                    base = redondear_precio(importe(base)) if self.no_centavos \
                        else base.quantize(CENTIMO, ROUND_HALF_UP)
            precio = None
            if tipo == 1:
                precio = importe(guardado)
            elif tipo == 2:
                precio = self.precio_formula(costo, importe(guardado))
                precio = redondear_precio(cortar_centavos(precio)) if self.no_centavos \
                    else importe(precio)
            elif tipo == 3 and base is not None:
                precio = base - base * importe(guardado) / 100
                precio = redondear_precio(cortar_centavos(precio)) if self.no_centavos \
                    else importe(precio)
            if precio is not None:
                mostrado = precio
        return mostrado

    def formas_gtin(self, codigo):
        """The code's other GTIN forms, longest first; none unless it is a GTIN."""
        if not (codigo.isdigit() and len(codigo) in (8, 12, 13, 14)):
            return []
        cuerpo = [int(c) for c in codigo[:-1]]
        suma = sum(c * (3 if i % 2 == 0 else 1) for i, c in enumerate(reversed(cuerpo)))
        if (10 - suma % 10) % 10 != int(codigo[-1]):
            return []
        digitos = codigo.lstrip("0")
        return [digitos.rjust(n, "0") for n in (14, 13, 12, 8)
                if n >= len(digitos) and n != len(codigo)]

    def pesable(self, codigo):
        """(code with its value zeroed, prefix and article digits, value) or None."""
        if not (codigo.isdigit() and len(codigo) == len(self.formato) == 13
                and int(codigo[:2]) in self.prefijos):
            return None
        cero = "".join("0" if f == "V" else c for f, c in zip(self.formato, codigo))[:-1]
        suma = sum(int(c) * (3 if i % 2 else 1) for i, c in enumerate(cero))
        articulo = "".join(c for f, c in zip(self.formato, codigo) if f in "PI")
        valor = int("".join(c for f, c in zip(self.formato, codigo) if f == "V"))
        return cero + str((10 - suma % 10) % 10), articulo, valor

    def pantalla(self, codigo, localidad):
        """The boxes' texts after codigo is scanned, in the order of COLUMNAS."""
        producto, pesado = self.producto([codigo]), None
        if producto is None and self.prefijos and self.pesable(codigo):
            cero, articulo, pesado = self.pesable(codigo)
            producto = self.producto([cero, articulo])
        elif producto is None and self.equivalentes:
            producto = self.producto(self.formas_gtin(codigo))
        if producto is None:
            return ["", "", NO_ENCONTRADO, "", "", "", "", self.lbl_familia, self.lbl_marca]
        precio, descripcion = self.precio_mostrado(producto), producto[5]
        if pesado is not None and not self.por_peso:
            precio = Decimal(pesado) / 100
        elif pesado is not None and precio is not None:
            por_kilo = precio.quantize(CENTIMO, ROUND_HALF_UP)
            precio = (por_kilo * pesado / 1000).quantize(CENTIMO, ROUND_HALF_UP)
            if self.no_centavos:
                precio = redondear_precio(precio)
            descripcion += "\n%s kg a %s el kg" % (kilos(pesado, localidad),
                                                  moneda(por_kilo, localidad))
        return ["", producto[7], producto[4], descripcion, producto[1], producto[2],
                "" if precio is None else moneda(precio, localidad),
                self.lbl_familia, self.lbl_marca]


def campo(texto):
    return texto.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def tabla(sql):
    tienda = Tienda(sql)
    lineas = ["\t".join(COLUMNAS)]
    for localidad in LOCALIDADES:
        for codigo in tienda.codigos() + [CODIGO_DESCONOCIDO] + OTRAS_FORMAS:
            fila = [localidad, codigo] + tienda.pantalla(codigo, localidad)
            lineas.append("\t".join(campo(t) for t in fila))
    return "".join(l + "\n" for l in lineas)


def main(args):
    if len(args) not in (1, 2, 3) or (len(args) == 3 and args[1] != "--comprobar"):
        sys.exit(__doc__)
    with open(args[0], encoding="utf-8") as f:
        hecha = tabla(f.read())
    if len(args) == 3:
        with open(args[2], encoding="utf-8", newline="") as f:
            guardada = f.read()
        if guardada == hecha:
            return 0
        sys.stdout.writelines(difflib.unified_diff(
            guardada.splitlines(True), hecha.splitlines(True), args[2], "worked out"))
        return 1
    if len(args) == 2:
        with open(args[1], "w", encoding="utf-8", newline="") as f:
            f.write(hecha)
    else:
        sys.stdout.write(hecha)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
