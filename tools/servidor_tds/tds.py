"""Packets and tokens of the tabular data stream (TDS 7.0 to 7.4), the server's side."""

import struct

# Packet types.
LOTE_SQL = 0x01
RPC = 0x03
RESPUESTA = 0x04
ATENCION = 0x06
TRANSACCION = 0x0E
LOGIN7 = 0x10
PRELOGIN = 0x12

FIN_MENSAJE = 0x01

# Versions as the login sends them (little-endian) and the acknowledgement echoes them.
TDS70, TDS71, TDS72, TDS73A, TDS73B, TDS74 = (
    0x70000000, 0x71000001, 0x72090002, 0x730A0003, 0x730B0003, 0x74000004)

# DONE status bits.
DONE_MAS = 0x0001
DONE_ERROR = 0x0002
DONE_CUENTA = 0x0010
DONE_ATENCION = 0x0020

# SQL_Latin1_General_CP1_CI_AS: Windows-1252 for the 8-bit text types.
COLACION = bytes([0x09, 0x04, 0xD0, 0x00, 0x34])


def b_varchar(texto):
    datos = texto.encode("utf-16-le")
    return bytes([len(datos) // 2]) + datos


def us_varchar(texto):
    datos = texto.encode("utf-16-le")
    return struct.pack("<H", len(datos) // 2) + datos


def leer_b_varchar(datos, i):
    n = datos[i] * 2
    return datos[i + 1:i + 1 + n].decode("utf-16-le"), i + 1 + n


def leer_us_varchar(datos, i):
    n = struct.unpack_from("<H", datos, i)[0] * 2
    return datos[i + 2:i + 2 + n].decode("utf-16-le"), i + 2 + n


def paquetes(tipo, cuerpo, tamano):
    """Splits one message into packets of at most `tamano` bytes."""
    util = max(tamano, 512) - 8
    trozos = [cuerpo[i:i + util] for i in range(0, len(cuerpo), util)] or [b""]
    salida = bytearray()
    for n, trozo in enumerate(trozos):
        estado = FIN_MENSAJE if n == len(trozos) - 1 else 0
        salida += struct.pack(">BBHHBB", tipo, estado, len(trozo) + 8, 0, (n + 1) % 256, 0)
        salida += trozo
    return bytes(salida)


class Flujo:
    """The tokens of one answer, written for the connection's version."""

    def __init__(self, version):
        self.version = version
        self.datos = bytearray()

    @property
    def v72(self):
        return self.version >= TDS72

    @property
    def v71(self):
        return self.version >= TDS71

    def envchange(self, tipo, nuevo, viejo=""):
        if isinstance(nuevo, bytes):
            cuerpo = bytes([tipo, len(nuevo)]) + nuevo + bytes([len(viejo)]) + viejo
        else:
            cuerpo = bytes([tipo]) + b_varchar(nuevo) + b_varchar(viejo)
        self.datos += struct.pack("<BH", 0xE3, len(cuerpo)) + cuerpo

    def mensaje(self, numero, texto, clase, estado=1, servidor="", linea=1, error=True):
        cuerpo = struct.pack("<iBB", numero, estado, clase) + us_varchar(texto)
        cuerpo += b_varchar(servidor) + b_varchar("")
        cuerpo += struct.pack("<i" if self.v72 else "<H", linea)
        self.datos += struct.pack("<BH", 0xAA if error else 0xAB, len(cuerpo)) + cuerpo

    def loginack(self, programa, version):
        cuerpo = bytes([1]) + struct.pack(">I", version) + b_varchar(programa)
        cuerpo += bytes([15, 0, 0x07, 0xD0])
        self.datos += struct.pack("<BH", 0xAD, len(cuerpo)) + cuerpo

    def done(self, estado=0, cuenta=0, token=0xFD, comando=0xC1):
        self.datos += struct.pack("<BHH", token, estado, comando)
        self.datos += struct.pack("<Q" if self.v72 else "<I", cuenta)

    def doneinproc(self, estado=0, cuenta=0):
        self.done(estado, cuenta, 0xFF, 0xC1)

    def doneproc(self, estado=0, cuenta=0):
        self.done(estado, cuenta, 0xFE, 0xE0)

    def estado_retorno(self, valor=0):
        self.datos += struct.pack("<Bi", 0x79, valor)

    def valor_retorno(self, ordinal, nombre, tipo, valor):
        """An OUTPUT parameter's value (RETURNVALUE)."""
        self.datos += struct.pack("<BH", 0xAC, ordinal) + b_varchar(nombre) + bytes([1])
        self.datos += struct.pack("<I" if self.v72 else "<H", 0) + b"\x00\x00"
        self.datos += tipo.info(self.v71) + tipo.valor(valor)

    def columnas(self, columnas):
        """COLMETADATA: (name, type) pairs."""
        self.datos += struct.pack("<BH", 0x81, len(columnas))
        for nombre, tipo in columnas:
            self.datos += struct.pack("<I" if self.v72 else "<H", 0)
            self.datos += struct.pack("<H", 0x0001)  # nullable
            self.datos += tipo.info(self.v71) + b_varchar(nombre)

    def fila(self, tipos, valores):
        self.datos += b"\xD1"
        for tipo, valor in zip(tipos, valores):
            self.datos += tipo.valor(valor)
