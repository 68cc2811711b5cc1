"""The RPCs a client's driver sends: parameterised statements, prepared ones, server cursors."""

import re
import struct

import tds
import tipos
from basedatos import ErrorSql, Resultado

NOMBRES = {1: "sp_cursor", 2: "sp_cursoropen", 3: "sp_cursorprepare", 4: "sp_cursorexecute",
           5: "sp_cursorprepexec", 6: "sp_cursorunprepare", 7: "sp_cursorfetch",
           8: "sp_cursoroption", 9: "sp_cursorclose", 10: "sp_executesql", 11: "sp_prepare",
           12: "sp_execute", 13: "sp_prepexec", 14: "sp_prepexecrpc", 15: "sp_unprepare"}

_DECLARACION = re.compile(r"@(\w+)\s", re.ASCII)

# sp_cursorfetch's fetch types.
PRIMERO, SIGUIENTE, ANTERIOR, ULTIMO, ABSOLUTO, RELATIVO = 1, 2, 4, 8, 0x10, 0x20


class Parametro:
    def __init__(self, nombre, valor, salida):
        self.nombre, self.valor, self.salida = nombre, valor, salida


def leer_llamadas(cuerpo, version):
    """Every RPC of a request: [(procedure name, [Parametro])]."""
    llamadas = []
    i = 0
    while i < len(cuerpo):
        largo = struct.unpack_from("<H", cuerpo, i)[0]
        i += 2
        if largo == 0xFFFF:
            nombre = NOMBRES.get(struct.unpack_from("<H", cuerpo, i)[0], "?")
            i += 2
        else:
            nombre = cuerpo[i:i + 2 * largo].decode("utf-16-le")
            i += 2 * largo
        i += 2  # option flags
        parametros = []
        while i < len(cuerpo) and cuerpo[i] not in (0x80, 0xFE, 0xFF):
            nombre_p, i = tds.leer_b_varchar(cuerpo, i)
            estado = cuerpo[i]
            i += 1
            valor, i = tipos.leer_parametro(cuerpo, i, version >= tds.TDS71)
            parametros.append(Parametro(nombre_p, valor, bool(estado & 1)))
        llamadas.append((nombre.lower(), parametros))
        if i < len(cuerpo):
            i += 1  # batch separator
    return llamadas


def valores(parametros, declaracion):
    """The statement's parameter values by name (without "@")."""
    nombres = _DECLARACION.findall((declaracion or "") + " ")
    resultado = {}
    for n, p in enumerate(parametros):
        nombre = p.nombre.lstrip("@") or (nombres[n] if n < len(nombres) else "P%d" % (n + 1))
        resultado[nombre] = p.valor
    return resultado


class Procedimientos:
    def __init__(self, base):
        self.base = base
        self.preparadas = {}  # handle: (statement, declaration)
        self.cursores = {}  # handle: [Resultado, position]
        self.siguiente = 1

    def _nuevo(self):
        self.siguiente += 1
        return self.siguiente

    def describir(self, cuerpo, version):
        self._llamadas = leer_llamadas(cuerpo, version)
        partes = []
        for nombre, ps in self._llamadas:
            # The statement first, then the other texts (a code, the parameters' types).
            textos = sorted((p.valor for p in ps if isinstance(p.valor, str)), key=len,
                            reverse=True)
            partes.append(nombre + (": " + " | ".join(textos) if textos else ""))
        return "; ".join(partes)

    def ejecutar(self, f, cuerpo):
        for nombre, ps in self._llamadas:
            metodo = getattr(self, "_" + nombre, None)
            try:
                if metodo is None:
                    raise ErrorSql(2812, "Could not find stored procedure '%s'." % nombre)
                salidas = metodo(f, ps) or {}
            except ErrorSql as e:
                f.mensaje(e.numero, e.texto, e.clase, e.estado)
                f.doneproc(tds.DONE_ERROR)
                continue
            f.estado_retorno(0)
            for ordinal, p in enumerate(ps):
                if p.salida:
                    f.valor_retorno(ordinal, p.nombre, tipos.Entero(4),
                                    salidas.get(ordinal, p.valor))
            f.doneproc()

    def _resultado(self, f, resultado):
        if resultado.columnas is not None:
            f.columnas(resultado.columnas)
            tipos_ = [t for _, t in resultado.columnas]
            for fila in resultado.filas:
                f.fila(tipos_, fila)
        f.doneinproc(tds.DONE_CUENTA | tds.DONE_MAS, resultado.cuenta)

    # Statements.

    def _sp_executesql(self, f, ps):
        self._resultado(f, self.base.ejecutar(ps[0].valor, valores(ps[2:], _texto(ps, 1))))

    def _sp_prepare(self, f, ps):
        handle = self._nuevo()
        self.preparadas[handle] = (ps[2].valor, _texto(ps, 1))
        if len(ps) > 3 and (ps[3].valor or 0) & 1:  # RETURN_METADATA
            self._metadatos(f, ps[2].valor, _texto(ps, 1))
        return {0: handle}

    def _metadatos(self, f, texto, declaracion):
        """The columns of a statement's result, without rows."""
        nulos = {n: None for n in _DECLARACION.findall(declaracion + " ")}
        resultado = self.base.ejecutar(texto, nulos)
        if resultado.columnas is not None:
            f.columnas(resultado.columnas)
            f.doneinproc(tds.DONE_MAS)

    def _sp_execute(self, f, ps):
        texto, declaracion = self._preparada(ps[0].valor)
        self._resultado(f, self.base.ejecutar(texto, valores(ps[1:], declaracion)))

    def _sp_prepexec(self, f, ps):
        handle = self._nuevo()
        self.preparadas[handle] = (ps[2].valor, _texto(ps, 1))
        self._resultado(f, self.base.ejecutar(ps[2].valor, valores(ps[3:], _texto(ps, 1))))
        return {0: handle}

    def _sp_unprepare(self, f, ps):
        self.preparadas.pop(ps[0].valor, None)

    def _preparada(self, handle):
        if handle not in self.preparadas:
            raise ErrorSql(8179, "Could not find prepared statement with handle %s." % handle)
        return self.preparadas[handle]

    # Server cursors: the whole result is read at open, then handed out by fetches.

    def _abrir(self, f, resultado, ps, primero):
        if resultado.columnas is None:
            # Run as it is, and no cursor: what the server does for a statement without rows.
            f.mensaje(16954, "Executing SQL directly; no cursor.", 10, error=False)
            f.doneinproc(tds.DONE_CUENTA | tds.DONE_MAS, resultado.cuenta)
            return {primero: 0}
        handle = self._nuevo()
        self.cursores[handle] = [resultado, 0]
        f.columnas(resultado.columnas)
        f.doneinproc(tds.DONE_MAS)
        salidas = {primero: handle}
        if len(ps) > primero + 3:
            salidas[primero + 3] = len(resultado.filas)
        return salidas

    def _sp_cursoropen(self, f, ps):
        resultado = self.base.ejecutar(ps[1].valor, valores(ps[6:], _texto(ps, 5)))
        return self._abrir(f, resultado, ps, 0)

    def _sp_cursorprepare(self, f, ps):
        handle = self._nuevo()
        self.preparadas[handle] = (ps[2].valor, _texto(ps, 1))
        return {0: handle}

    def _sp_cursorexecute(self, f, ps):
        texto, declaracion = self._preparada(ps[0].valor)
        resultado = self.base.ejecutar(texto, valores(ps[5:], declaracion))
        return self._abrir(f, resultado, ps, 1)

    def _sp_cursorprepexec(self, f, ps):
        handle = self._nuevo()
        self.preparadas[handle] = (ps[2].valor, _texto(ps, 1))
        resultado = self.base.ejecutar(ps[2].valor, valores(ps[7:], _texto(ps, 1)))
        salidas = self._abrir(f, resultado, ps[1:], 0)
        return {0: handle, **{k + 1: v for k, v in salidas.items()}}

    def _sp_cursorunprepare(self, f, ps):
        self.preparadas.pop(ps[0].valor, None)

    def _sp_cursorfetch(self, f, ps):
        cursor = self._cursor(ps[0].valor)
        resultado, posicion = cursor
        tipo = ps[1].valor if len(ps) > 1 and ps[1].valor is not None else SIGUIENTE
        fila = ps[2].valor if len(ps) > 2 and ps[2].valor is not None else 0
        cuantas = ps[3].valor if len(ps) > 3 and ps[3].valor is not None else 1
        total = len(resultado.filas)
        desde = {PRIMERO: 0, SIGUIENTE: posicion, ANTERIOR: posicion - 2 * cuantas,
                 ULTIMO: total - cuantas, ABSOLUTO: fila - 1,
                 RELATIVO: posicion - cuantas + fila}.get(tipo & 0x3F, posicion)
        desde = max(0, min(desde, total))
        filas = resultado.filas[desde:desde + cuantas]
        cursor[1] = desde + len(filas)
        self._resultado(f, Resultado(resultado.columnas, filas))

    def _sp_cursoroption(self, f, ps):
        self._cursor(ps[0].valor)

    def _sp_cursorclose(self, f, ps):
        self._cursor(ps[0].valor)
        del self.cursores[ps[0].valor]

    def _cursor(self, handle):
        if handle not in self.cursores:
            raise ErrorSql(16916, "A cursor with the name '%s' does not exist." % handle)
        return self.cursores[handle]

    # What an ODBC driver asks for its type catalogue: nothing the station reads.

    def _sp_datatype_info(self, f, ps):
        columnas = [("TYPE_NAME", tipos.Texto(128)), ("DATA_TYPE", tipos.Entero(2)),
                    ("PRECISION", tipos.Entero(4))]
        self._resultado(f, Resultado(columnas, []))

    _sp_datatype_info_100 = _sp_datatype_info


def _texto(ps, n):
    return ps[n].valor if len(ps) > n and isinstance(ps[n].valor, str) else ""
