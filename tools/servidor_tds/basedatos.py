"""The served database: a SQLite file, read through the few T-SQL forms a station sends.

Only what must be translated is translated: a SELECT runs as it is (SQLite reads
brackets and CASE the same way), the preference table's CREATE TABLE becomes
SQLite's. Anything else is refused with error 102, as a syntax error, rather
than guessed at. Reads go through a read-only connection, so nothing but that
CREATE TABLE can ever change the file.
"""

import re
import sqlite3
import threading

import tipos


class ErrorSql(Exception):
    def __init__(self, numero, texto, clase=16, estado=1):
        super().__init__(texto)
        self.numero, self.texto, self.clase, self.estado = numero, texto, clase, estado


class Resultado:
    """One statement's outcome: columns (name, type) and rows, or a row count."""

    def __init__(self, columnas=None, filas=(), cuenta=0):
        self.columnas = columnas
        self.filas = list(filas)
        self.cuenta = cuenta if columnas is None else len(self.filas)


_CREAR = re.compile(
    r"^CREATE\s+TABLE\s+(?:\[dbo\]\.)?\[(\w+)\]\s*\((.*)\)\s*(?:ON\s+\[PRIMARY\])?$",
    re.IGNORECASE | re.DOTALL | re.ASCII)
_IDENTIDAD = re.compile(r"\[int\]\s+IDENTITY\s*\(\s*1\s*,\s*1\s*\)\s+NOT\s+NULL",
                        re.IGNORECASE | re.ASCII)
# "[nvarchar] (50)" is "nvarchar(50)", "[int] NULL" is "int NULL".
_TIPO_ENTRE_CORCHETES = re.compile(
    r"\[(int|nvarchar|varchar|money|bit|smallint|float)\](?:\s+(?=\())?", re.IGNORECASE | re.ASCII)
# What a client sends to set its session up; answered as done, changing nothing.
_AJUSTE = re.compile(r"^SET\s+(TEXTSIZE\s+\d+|QUOTED_IDENTIFIER\s+ON|ANSI_\w+\s+ON"
                     r"|IMPLICIT_TRANSACTIONS\s+OFF|LANGUAGE\s+\w+)$", re.IGNORECASE | re.ASCII)
_MARCA = re.compile(r"'(?:[^']|'')*'|@(\w+)", re.ASCII)


def traducir(sql):
    """The SQLite form of a statement; raises ErrorSql 102 for one not served."""
    texto = sql.strip().rstrip(";").strip()
    primera = (texto.split(None, 1) or [""])[0]
    if primera.lower() == "select":
        return "select", texto
    crear = _CREAR.match(texto)
    if crear:
        columnas = _IDENTIDAD.sub("INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL", crear.group(2))
        columnas = _TIPO_ENTRE_CORCHETES.sub(r"\1", columnas)
        return "crear", "CREATE TABLE [%s] (%s)" % (crear.group(1), columnas)
    if _AJUSTE.match(texto):
        return "ajuste", texto
    raise ErrorSql(102, "Incorrect syntax near '%s'." % (primera or texto))


def _error(e):
    texto = str(e)
    m = re.match(r"no such table: (?:\w+\.)?(\S+)", texto)
    if m:
        return ErrorSql(208, "Invalid object name '%s'." % m.group(1))
    m = re.match(r"no such column: (\S+)", texto)
    if m:
        return ErrorSql(207, "Invalid column name '%s'." % m.group(1))
    m = re.match(r"table (\S+) already exists", texto)
    if m:
        return ErrorSql(2714, "There is already an object named '%s' in the database."
                        % m.group(1).strip("[]\""))
    m = re.match(r'near "(.*)": syntax error', texto)
    if m:
        return ErrorSql(102, "Incorrect syntax near '%s'." % m.group(1))
    return ErrorSql(102, "Incorrect syntax: %s." % texto)


class Base:
    def __init__(self, archivo):
        self.archivo = archivo
        self._cerrojo = threading.Lock()
        self._lectura = sqlite3.connect("file:%s?mode=ro" % archivo, uri=True,
                                        check_same_thread=False)
        self._tipos = {}

    def ejecutar(self, sql, parametros=None):
        clase, texto = traducir(sql)
        with self._cerrojo:
            if clase == "ajuste":
                return Resultado()
            if clase == "crear":
                return self._crear(texto)
            return self._leer(texto, parametros or {})

    def _crear(self, texto):
        escritura = sqlite3.connect(self.archivo)
        try:
            escritura.execute(texto)
            escritura.commit()
        except sqlite3.Error as e:
            raise _error(e) from None
        finally:
            escritura.close()
        self._tipos.clear()
        return Resultado()

    def _leer(self, texto, parametros):
        try:
            cursor = self._lectura.execute(texto, parametros)
            filas = cursor.fetchall()
        except sqlite3.Error as e:
            raise _error(e) from None
        except sqlite3.Warning as e:  # more than one statement
            raise ErrorSql(102, "Incorrect syntax near ';'.") from e
        nombres = [d[0] for d in cursor.description or ()]
        declarados = self._declarados(texto, len(nombres))
        columnas = []
        for n, nombre in enumerate(nombres):
            tipo = tipos.de_declarado(declarados[n])
            if tipo is None:
                vistos = [f[n] for f in filas if f[n] is not None]
                tipo = tipos.de_valor(vistos[0] if vistos else None)
            columnas.append((nombre, tipo))
        return Resultado(columnas, filas)

    def _declarados(self, texto, n):
        """The declared type of every column of a query, through a temporary view."""
        if texto not in self._tipos:
            sin_marcas = _MARCA.sub(lambda m: "NULL" if m.group(1) else m.group(0), texto)
            try:
                self._lectura.execute("CREATE TEMP VIEW velto_tipos AS " + sin_marcas)
                info = self._lectura.execute("PRAGMA temp.table_info(velto_tipos)").fetchall()
                self._lectura.execute("DROP VIEW temp.velto_tipos")
                self._tipos[texto] = [fila[2] for fila in info]
            except sqlite3.Error:
                self._tipos[texto] = []
        declarados = self._tipos[texto]
        return declarados if len(declarados) == n else [""] * n
