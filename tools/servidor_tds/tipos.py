"""Column types: their TYPE_INFO, how a value is written, and how a parameter is read."""

import datetime
import decimal
import re
import struct

from tds import COLACION


class Entero:
    """INTN: tinyint (1), smallint (2), int (4), bigint (8)."""

    def __init__(self, largo):
        self.largo = largo

    def info(self, v71):
        return bytes([0x26, self.largo])

    def valor(self, v):
        if v is None:
            return b"\x00"
        formato = {1: "<B", 2: "<h", 4: "<i", 8: "<q"}[self.largo]
        return bytes([self.largo]) + struct.pack(formato, int(v))


class Bit:
    def info(self, v71):
        return bytes([0x68, 1])

    def valor(self, v):
        return b"\x00" if v is None else bytes([1, 1 if v else 0])


class Real:
    """FLTN 8: float."""

    def info(self, v71):
        return bytes([0x6D, 8])

    def valor(self, v):
        return b"\x00" if v is None else b"\x08" + struct.pack("<d", float(v))


class Moneda:
    """MONEYN 8: money, ten-thousandths in two 32-bit halves, high first."""

    def info(self, v71):
        return bytes([0x6E, 8])

    def valor(self, v):
        if v is None:
            return b"\x00"
        n = int(decimal.Decimal(str(v)).scaleb(4).to_integral_value(decimal.ROUND_HALF_EVEN))
        return b"\x08" + struct.pack("<iI", n >> 32, n & 0xFFFFFFFF)


class Decimal:
    """DECIMALN: decimal(p, s), sign byte then the unscaled magnitude."""

    def __init__(self, precision, escala):
        self.precision, self.escala = precision, escala
        self.largo = 5 if precision <= 9 else 9 if precision <= 19 else 13 if precision <= 28 else 17

    def info(self, v71):
        return bytes([0x6A, self.largo, self.precision, self.escala])

    def valor(self, v):
        if v is None:
            return b"\x00"
        d = decimal.Decimal(str(v)).scaleb(self.escala).to_integral_value(decimal.ROUND_HALF_EVEN)
        n = int(d)
        return bytes([self.largo, 1 if n >= 0 else 0]) + abs(n).to_bytes(self.largo - 1, "little")


class Texto:
    """NVARCHAR (UTF-16) or VARCHAR (Windows-1252), up to 4000 or 8000 bytes."""

    def __init__(self, ancho, nacional=True):
        self.nacional = nacional
        self.maximo = min(max(ancho, 1) * (2 if nacional else 1), 8000)

    def info(self, v71):
        tipo = 0xE7 if self.nacional else 0xA7
        return bytes([tipo]) + struct.pack("<H", self.maximo) + (COLACION if v71 else b"")

    def valor(self, v):
        if v is None:
            return b"\xFF\xFF"
        if not isinstance(v, str):
            v = texto_de(v)
        datos = v.encode("utf-16-le") if self.nacional else v.encode("cp1252", "replace")
        datos = datos[:self.maximo]
        return struct.pack("<H", len(datos)) + datos


def texto_de(v):
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    if isinstance(v, bytes):
        return v.decode("utf-8", "replace")
    return str(v)


_DECLARADO = re.compile(r"^\s*\[?(\w+)\]?\s*(?:\(\s*(\w+)\s*(?:,\s*(\d+)\s*)?\))?", re.ASCII)


def de_declarado(declarado):
    """The type for a column's declared SQLite type, or None when it says nothing."""
    m = _DECLARADO.match(declarado or "")
    if not m:
        return None
    nombre = m.group(1).lower()
    ancho = int(m.group(2)) if m.group(2) and m.group(2).isdigit() else 4000
    if nombre in ("int", "integer"):
        return Entero(4)
    if nombre == "bigint":
        return Entero(8)
    if nombre == "smallint":
        return Entero(2)
    if nombre == "tinyint":
        return Entero(1)
    if nombre == "bit":
        return Bit()
    if nombre in ("money", "smallmoney"):
        return Moneda()
    if nombre in ("decimal", "numeric"):
        return Decimal(ancho if m.group(2) else 18, int(m.group(3) or 0))
    if nombre in ("float", "real", "double"):
        return Real()
    if nombre in ("nvarchar", "nchar", "ntext"):
        return Texto(min(ancho, 4000))
    if nombre in ("varchar", "char", "text"):
        return Texto(min(ancho, 8000), nacional=False)
    return None


def de_valor(v):
    """The type of an expression's column, from a value it holds."""
    if isinstance(v, bool):
        return Bit()
    if isinstance(v, int):
        return Entero(4 if -2**31 <= v < 2**31 else 8)
    if isinstance(v, float):
        return Real()
    if v is None:
        return Entero(4)
    return Texto(4000)


# Parameters: TYPE_INFO and value, as a client sends them in an RPC.

_FIJOS = {0x30: 1, 0x32: 1, 0x34: 2, 0x38: 4, 0x3A: 4, 0x3B: 4, 0x3C: 8, 0x3D: 8, 0x3E: 8,
          0x7A: 4, 0x7F: 8, 0x1F: 0}
_CON_BYTE = {0x26, 0x68, 0x6D, 0x6E, 0x6F, 0x24, 0x28, 0x29, 0x2A, 0x2B}
_CON_PALABRA = {0xA7, 0xAF, 0xE7, 0xEF, 0xA5, 0xAD}
_TEXTOS = {0xA7, 0xAF, 0xE7, 0xEF}


def leer_parametro(datos, i, v71):
    """Reads TYPE_INFO and value at i; returns (value, next index)."""
    tipo = datos[i]
    i += 1
    if tipo in _FIJOS:
        n = _FIJOS[tipo]
        return _fijo(tipo, datos[i:i + n]), i + n
    if tipo in _CON_BYTE:
        i += 1  # the maximum length
        if tipo in (0x29, 0x2A, 0x2B):  # time, datetime2, datetimeoffset: a scale
            i += 1
        n = datos[i]
        i += 1
        crudo = datos[i:i + n]
        return (None if n == 0 else _variable(tipo, crudo)), i + n
    if tipo in (0x6A, 0x6C):  # decimal, numeric
        escala = datos[i + 2]
        i += 3
        n = datos[i]
        i += 1
        if n == 0:
            return None, i
        magnitud = int.from_bytes(datos[i + 1:i + n], "little")
        valor = decimal.Decimal(magnitud if datos[i] else -magnitud).scaleb(-escala)
        return float(valor), i + n
    if tipo in _CON_PALABRA:
        maximo = struct.unpack_from("<H", datos, i)[0]
        i += 2
        nacional = tipo in (0xE7, 0xEF)
        if tipo in _TEXTOS and v71:
            i += 5
        if maximo == 0xFFFF:  # (max): partially length-prefixed
            return _plp(datos, i, tipo, nacional)
        n = struct.unpack_from("<H", datos, i)[0]
        i += 2
        if n == 0xFFFF:
            return None, i
        return _decodificar(tipo, datos[i:i + n], nacional), i + n
    if tipo in (0x63, 0x23, 0x22):  # ntext, text, image
        i += 4
        if tipo != 0x22 and v71:
            i += 5
        n = struct.unpack_from("<i", datos, i)[0]
        i += 4
        if n < 0:
            return None, i
        return _decodificar(tipo, datos[i:i + n], tipo == 0x63), i + n
    raise ValueError("tipo de parámetro 0x%02X" % tipo)


def _plp(datos, i, tipo, nacional):
    total = struct.unpack_from("<Q", datos, i)[0]
    i += 8
    if total == 0xFFFFFFFFFFFFFFFF:
        return None, i
    crudo = bytearray()
    while True:
        n = struct.unpack_from("<I", datos, i)[0]
        i += 4
        if n == 0:
            break
        crudo += datos[i:i + n]
        i += n
    return _decodificar(tipo, bytes(crudo), nacional), i


def _decodificar(tipo, crudo, nacional):
    if tipo in (0xA5, 0xAD, 0x22):
        return bytes(crudo)
    return crudo.decode("utf-16-le") if nacional else crudo.decode("cp1252", "replace")


def _fijo(tipo, crudo):
    if tipo == 0x1F:
        return None
    return _variable({0x30: 0x26, 0x34: 0x26, 0x38: 0x26, 0x7F: 0x26, 0x32: 0x68, 0x3B: 0x6D,
                      0x3E: 0x6D, 0x3C: 0x6E, 0x7A: 0x6E, 0x3D: 0x6F, 0x3A: 0x6F}[tipo], crudo)


def _variable(tipo, crudo):
    n = len(crudo)
    if tipo == 0x26:
        return int.from_bytes(crudo, "little", signed=n > 1)
    if tipo == 0x68:
        return 1 if crudo[0] else 0
    if tipo == 0x6D:
        return struct.unpack("<d" if n == 8 else "<f", crudo)[0]
    if tipo == 0x6E:
        if n == 4:
            unidades = struct.unpack("<i", crudo)[0]
        else:
            alto, bajo = struct.unpack("<iI", crudo)
            unidades = (alto << 32) | bajo
        return float(decimal.Decimal(unidades).scaleb(-4))
    if tipo == 0x6F:
        if n == 4:
            dias, minutos = struct.unpack("<HH", crudo)
            return str(datetime.datetime(1900, 1, 1) + datetime.timedelta(dias, minutes=minutos))
        dias, tics = struct.unpack("<iI", crudo)
        return str(datetime.datetime(1900, 1, 1) + datetime.timedelta(dias, tics / 300))
    return bytes(crudo)
