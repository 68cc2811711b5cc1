"""The SQL Server test server's own pieces: what it refuses, what it writes on the wire."""

import hashlib
import os
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import unittest

CARPETA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                       "servidor_tds")
sys.path.insert(0, CARPETA)

import basedatos  # noqa: E402
import procedimientos  # noqa: E402
import tds  # noqa: E402
import navegador  # noqa: E402
import tipos  # noqa: E402
from basedatos import ErrorSql  # noqa: E402

PREFERENCIAS = ("CREATE TABLE [dbo].[Preferencias] ([IdPropiedad] [int] IDENTITY (1, 1) NOT "
                "NULL , [Propiedad] [nvarchar] (50) NULL , [Valor] [nvarchar] (500) NULL , "
                "[Tipo] [int] NULL) ON [PRIMARY]")


def direccion(n):
    """A loopback address of this process alone: the Browser's UDP port is fixed."""
    return "127.%d.%d.%d" % (100 + n, (os.getpid() >> 8) & 255, os.getpid() & 255)


def tienda(carpeta):
    archivo = os.path.join(carpeta, "tienda.db")
    bd = sqlite3.connect(archivo)
    bd.executescript("""
        CREATE TABLE Precios (IdPrecio INTEGER PRIMARY KEY, Precio money NOT NULL,
                              CMin numeric(12, 2), Descripcion nvarchar(50), Nota varchar(10),
                              Activo bit, Factor float, Corto smallint);
        INSERT INTO Precios VALUES (1, 3.1, 1.5, 'Público', 'ñ', 1, 0.25, 7),
                                   (2, 199.99, NULL, NULL, NULL, NULL, NULL, NULL);
    """)
    bd.close()
    return archivo


def huella(archivo):
    with open(archivo, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Traduccion(unittest.TestCase):
    def test_lo_que_se_sirve_y_lo_que_no(self):
        casos = [
            ("select Valor as ElDato from Preferencias where Propiedad='X';", "select"),
            ("  Select 1  ", "select"),
            (PREFERENCIAS, "crear"),
            ("SET TEXTSIZE 2147483647", "ajuste"),
            ("DROP TABLE Precios", None),
            ("update Precios set Precio = 0", None),
            ("insert into Preferencias values (1, 'a', 'b', 0)", None),
            ("CREATE TABLE [dbo].[Otra] ([A] [int] NULL) ON [PRIMARY]; DROP TABLE Precios", None),
            ("exec sp_who", None),
            ("", None),
        ]
        for texto, clase in casos:
            with self.subTest(texto=texto):
                if clase is None:
                    with self.assertRaises(ErrorSql) as e:
                        basedatos.traducir(texto)
                    self.assertEqual(e.exception.numero, 102)
                    self.assertIn("Incorrect syntax near", e.exception.texto)
                else:
                    self.assertEqual(basedatos.traducir(texto)[0], clase)

    def test_la_tabla_de_preferencias_en_sqlite(self):
        self.assertEqual(basedatos.traducir(PREFERENCIAS)[1],
                         "CREATE TABLE [Preferencias] ([IdPropiedad] INTEGER PRIMARY KEY "
                         "AUTOINCREMENT NOT NULL , [Propiedad] nvarchar(50) NULL , [Valor] "
                         "nvarchar(500) NULL , [Tipo] int NULL)")


class Base(unittest.TestCase):
    def setUp(self):
        self.carpeta = tempfile.TemporaryDirectory()
        self.archivo = tienda(self.carpeta.name)
        self.base = basedatos.Base(self.archivo)

    def tearDown(self):
        self.carpeta.cleanup()

    def test_columnas_con_sus_tipos(self):
        r = self.base.ejecutar("select IdPrecio, Precio, CMin, Descripcion, Nota, Activo, "
                               "Factor, Corto, Precio * 2 as Doble, NULL as Nada from Precios "
                               "where IdPrecio = @P1", {"P1": 2})
        clases = [type(t).__name__ for _, t in r.columnas]
        self.assertEqual(clases, ["Entero", "Moneda", "Decimal", "Texto", "Texto", "Bit", "Real",
                                  "Entero", "Real", "Entero"])
        self.assertEqual(r.columnas[7][1].largo, 2)  # smallint
        self.assertFalse(r.columnas[4][1].nacional)  # varchar
        self.assertEqual(r.filas, [(2, 199.99, None, None, None, None, None, None, 399.98, None)])

    def test_sin_filas_tambien_hay_tipos(self):
        r = self.base.ejecutar("select Precio as ElDato from Precios where IdPrecio=9;")
        self.assertEqual(r.filas, [])
        self.assertIsInstance(r.columnas[0][1], tipos.Moneda)

    def test_errores_con_sus_numeros(self):
        casos = [("select * from NoHay", 208, "Invalid object name 'NoHay'."),
                 ("select Nada from Precios", 207, "Invalid column name 'Nada'."),
                 ("select from where", 102, "Incorrect syntax near 'from'."),
                 ("select 1; drop table Precios", 102, None)]
        for texto, numero, mensaje in casos:
            with self.subTest(texto=texto):
                with self.assertRaises(ErrorSql) as e:
                    self.base.ejecutar(texto)
                self.assertEqual(e.exception.numero, numero)
                if mensaje:
                    self.assertEqual(e.exception.texto, mensaje)

    def test_solo_la_tabla_de_preferencias_cambia_el_archivo(self):
        antes = huella(self.archivo)
        self.base.ejecutar("select * from Precios")
        for texto in ("DROP TABLE Precios", "select 1; delete from Precios"):
            with self.assertRaises(ErrorSql):
                self.base.ejecutar(texto)
        self.assertEqual(huella(self.archivo), antes)
        self.base.ejecutar(PREFERENCIAS)
        self.assertEqual(self.base.ejecutar("select * from Preferencias").filas, [])
        with self.assertRaises(ErrorSql) as e:
            self.base.ejecutar(PREFERENCIAS)
        self.assertEqual(e.exception.numero, 2714)


class Valores(unittest.TestCase):
    def test_como_viajan(self):
        casos = [(tipos.Moneda(), 3.1, b"\x08" + struct.pack("<iI", 0, 31000)),
                 (tipos.Moneda(), -0.0001, b"\x08" + struct.pack("<iI", -1, 0xFFFFFFFF)),
                 (tipos.Decimal(12, 2), 1.5, bytes([9, 1]) + (150).to_bytes(8, "little")),
                 (tipos.Decimal(19, 4), -2.25, bytes([9, 0]) + (22500).to_bytes(8, "little")),
                 (tipos.Entero(2), -2, b"\x02\xfe\xff"),
                 (tipos.Bit(), 1, b"\x01\x01"),
                 (tipos.Real(), 0.25, b"\x08" + struct.pack("<d", 0.25)),
                 (tipos.Texto(10), "Ñ", b"\x02\x00\xd1\x00"),
                 (tipos.Texto(10, nacional=False), "Ñ", b"\x01\x00\xd1")]
        for tipo, valor, bytes_ in casos:
            with self.subTest(tipo=type(tipo).__name__, valor=valor):
                self.assertEqual(tipo.valor(valor), bytes_)

    def test_nulos(self):
        for tipo in (tipos.Moneda(), tipos.Decimal(19, 4), tipos.Entero(4), tipos.Bit(),
                     tipos.Real()):
            self.assertEqual(tipo.valor(None), b"\x00")
        self.assertEqual(tipos.Texto(5).valor(None), b"\xff\xff")

    def test_parametros_de_una_llamada(self):
        nvarchar = b"\xe7\x1a\x00" + bytes(5) + b"\x04\x00" + "Ño".encode("utf-16-le")
        casos = [(b"\x26\x04\x04" + struct.pack("<i", -7), -7), (b"\x26\x08\x00", None),
                 (nvarchar, "Ño"), (b"\xe7\x1a\x00" + bytes(5) + b"\xff\xff", None),
                 (b"\x6e\x08\x08" + struct.pack("<iI", 0, 31000), 3.1)]
        for crudo, valor in casos:
            with self.subTest(crudo=crudo):
                self.assertEqual(tipos.leer_parametro(crudo, 0, True), (valor, len(crudo)))


def nvarchar(texto):
    datos = texto.encode("utf-16-le")
    return b"\xe7" + struct.pack("<H", 8000) + bytes(5) + struct.pack("<H", len(datos)) + datos


def entero(valor):
    return b"\x26\x04" + (b"\x00" if valor is None else b"\x04" + struct.pack("<i", valor))


def llamada(procedimiento, *parametros):
    """An RPC by procedure id; each parameter (value bytes, output)."""
    cuerpo = struct.pack("<HHH", 0xFFFF, procedimiento, 0)
    for valor, salida in parametros:
        cuerpo += b"\x00" + bytes([1 if salida else 0]) + valor
    return cuerpo


class Llamadas(unittest.TestCase):
    """The RPCs a driver sends, from request bytes to the tokens of the answer."""

    def setUp(self):
        self.carpeta = tempfile.TemporaryDirectory()
        self.p = procedimientos.Procedimientos(basedatos.Base(tienda(self.carpeta.name)))

    def tearDown(self):
        self.carpeta.cleanup()

    def responder(self, cuerpo):
        f = tds.Flujo(tds.TDS74)
        self.p.describir(cuerpo, tds.TDS74)
        self.p.ejecutar(f, cuerpo)
        return bytes(f.datos)

    def salida(self, respuesta):
        """The first OUTPUT parameter's int value (RETURNVALUE of an INTN 4)."""
        valor = respuesta.index(b"\x26\x04\x04", respuesta.index(b"\xac")) + 3
        return struct.unpack_from("<i", respuesta, valor)[0]

    def test_sentencia_con_parametros(self):
        texto = "select Precio from Precios where IdPrecio = @P1"
        r = self.responder(llamada(10, (nvarchar(texto), False), (nvarchar("@P1 int"), False),
                                   (entero(2), False)))
        self.assertIn(b"\x81\x01\x00", r)  # one column
        self.assertIn(b"\xd1\x08" + struct.pack("<iI", 0, 1999900), r)  # 199.99
        self.assertEqual(r[-13], 0xFE)  # DONEPROC last
        self.assertEqual(r[-13:-9], b"\xfe\x00\x00\xe0")

    def test_preparada_y_ejecutada(self):
        texto = "select Descripcion from Precios where IdPrecio = @P1"
        r = self.responder(llamada(11, (entero(None), True), (nvarchar("@P1 int"), False),
                                   (nvarchar(texto), False), (entero(1), False)))
        self.assertIn(b"\x81\x01\x00", r)  # RETURN_METADATA
        self.assertNotIn(b"\xd1", r)
        handle = self.salida(r)
        r = self.responder(llamada(12, (entero(handle), False), (entero(1), False)))
        self.assertIn("Público".encode("utf-16-le"), r)
        self.responder(llamada(15, (entero(handle), False)))
        r = self.responder(llamada(12, (entero(handle), False), (entero(1), False)))
        self.assertIn(struct.pack("<i", 8179), r)  # gone with sp_unprepare

    def test_cursor(self):
        r = self.responder(llamada(2, (entero(None), True),
                                   (nvarchar("select IdPrecio from Precios order by 1"), False),
                                   (entero(8), True), (entero(1), True), (entero(None), True)))
        cursor = self.salida(r)
        filas = []
        for _ in range(3):
            r = self.responder(llamada(7, (entero(cursor), False), (entero(2), False),
                                       (entero(None), False), (entero(1), False)))
            filas.append(r.count(b"\xd1\x04"))
        self.assertEqual(filas, [1, 1, 0])  # two rows, then the end
        self.responder(llamada(9, (entero(cursor), False)))
        r = self.responder(llamada(9, (entero(cursor), False)))
        self.assertIn(struct.pack("<i", 16916), r)


class Navegador(unittest.TestCase):
    def test_respuestas(self):
        esperada = b"ServerName;PRUEBA;InstanceName;ORVANE;IsClustered;No;Version;15.0.2000.5;" \
                   b"tcp;4321;;"
        casos = [(b"\x04ORVANE\x00", True), (b"\x04orvane", True), (b"\x04OTRA\x00", False),
                 (b"\x03", True), (b"\x02", True), (b"", False), (b"\x09ORVANE", False)]
        for peticion, contesta in casos:
            with self.subTest(peticion=peticion):
                r = navegador.contestar(peticion, "PRUEBA", "ORVANE", 4321)
                if contesta:
                    self.assertEqual(r, b"\x05" + struct.pack("<H", len(esperada)) + esperada)
                else:
                    self.assertIsNone(r)


class Proceso(unittest.TestCase):
    def setUp(self):
        self.carpeta = tempfile.TemporaryDirectory()
        self.archivo = tienda(self.carpeta.name)

    def tearDown(self):
        self.carpeta.cleanup()

    def servidor(self, *argumentos):
        return subprocess.Popen([sys.executable, os.path.join(CARPETA, "servidor_tds.py"),
                                 "--base-datos", self.archivo, *argumentos],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_solo_en_loopback(self):
        for direccion in ("0.0.0.0", "10.1.2.3", "::1", "192.168.0.1"):
            with self.subTest(direccion=direccion):
                p = self.servidor("--direccion", direccion, "--sin-navegador")
                _, error = p.communicate(timeout=20)
                self.assertEqual(p.returncode, 2)
                self.assertIn("loopback", error)

    def test_termina_solo(self):
        p = self.servidor("--direccion", direccion(1), "--duracion", "1")
        self.assertTrue(p.stdout.readline().startswith("listo "))
        inicio = time.monotonic()
        p.wait(timeout=20)
        self.assertEqual(p.returncode, 0)
        self.assertLess(time.monotonic() - inicio, 10)
        p.stdout.close()
        p.stderr.close()

    def test_navegador_en_udp(self):
        p = self.servidor("--direccion", direccion(2), "--duracion", "20")
        try:
            puerto = int(p.stdout.readline().split()[1])
            s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            s.settimeout(5)
            s.sendto(b"\x04ORVANE\x00", (direccion(2), 1434))
            respuesta = s.recv(1024)
            s.close()
            self.assertTrue(respuesta.endswith(b";tcp;%d;;" % puerto))
        finally:
            p.kill()
            p.communicate()


if __name__ == "__main__":
    unittest.main()
