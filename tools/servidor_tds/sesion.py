"""One client connection: pre-login (and TLS), login, then batches and RPCs until it goes."""

import struct
import time

import canal
import tds
from basedatos import ErrorSql
from procedimientos import Procedimientos
from tds import Flujo


class Cortada(Exception):
    """The connection is dropped on purpose, without an answer."""


class Sesion:
    def __init__(self, conexion, numero, opciones, base, registro):
        self.s = conexion
        self.canal = canal.Canal(conexion, opciones.volcado)
        self.numero = numero
        self.o = opciones
        self.base = base
        self.registro = registro
        self.version = tds.TDS74
        self.tamano = 4096
        self.peticiones = 0
        self.vueltas = 0
        self.procedimientos = Procedimientos(base)

    # Packets.

    def _leer(self, n):
        return self.canal.leer(n)

    def mensaje(self):
        """One whole client message: (type, body)."""
        cuerpo = bytearray()
        while True:
            tipo, estado, largo = struct.unpack(">BBH", self._leer(4))
            self._leer(4)
            cuerpo += self._leer(largo - 8)
            if estado & tds.FIN_MENSAJE:
                return tipo, bytes(cuerpo)

    def contestar(self, flujo, demora=None, anotar=None):
        # The client waits for this answer unless it already sent more.
        espera = not self.canal.hay_mas()
        if espera:
            self.vueltas += 1
        if anotar:
            anotar(espera)
        ms = self.o.demora if demora is None else demora
        if ms:
            time.sleep(ms / 1000)
        datos = flujo if isinstance(flujo, bytes) else bytes(flujo.datos)
        self.canal.enviar(tds.paquetes(tds.RESPUESTA, datos, self.tamano))

    # Conversation.

    def atender(self):
        try:
            tipo, cuerpo = self.mensaje()
            cifrado = canal.CIFRADO_NO_ADMITIDO
            if tipo == tds.PRELOGIN:
                cifrado = self._cifrado(cuerpo)
                self.contestar(self._prelogin(cifrado))
                if cifrado == canal.CIFRADO_EXIGIDO:
                    return  # the client offered no TLS
                if cifrado != canal.CIFRADO_NO_ADMITIDO:
                    self.canal.negociar_tls(self.o.contexto_tls, self.mensaje)
                tipo, cuerpo = self.mensaje()
                if cifrado == canal.CIFRADO_NO:
                    self.canal.terminar_tls()
            self.registro({"conexion": self.numero, "cifrado": cifrado})
            if tipo != tds.LOGIN7 or not self._login(cuerpo):
                return
            while True:
                tipo, cuerpo = self.mensaje()
                self._peticion(tipo, cuerpo)
        except (ConnectionError, Cortada, OSError):
            pass
        finally:
            self.registro({"conexion": self.numero, "fin": True, "peticiones": self.peticiones,
                           "vueltas": self.vueltas})
            self.s.close()

    def _cifrado(self, cuerpo):
        """The server's answer to the client's ENCRYPTION option."""
        pide = canal.CIFRADO_NO_ADMITIDO
        i = 0
        while i + 5 <= len(cuerpo) and cuerpo[i] != 0xFF:
            clave, desde, largo = struct.unpack_from(">BHH", cuerpo, i)
            if clave == 1 and largo >= 1 and desde < len(cuerpo):
                pide = cuerpo[desde]
            i += 5
        if not self.o.contexto_tls:
            return canal.CIFRADO_NO_ADMITIDO
        if pide == canal.CIFRADO_NO_ADMITIDO:
            return canal.CIFRADO_EXIGIDO if self.o.cifrado_forzado else pide
        if pide == canal.CIFRADO_NO and not self.o.cifrado_forzado:
            return canal.CIFRADO_NO
        return canal.CIFRADO_SI

    def _prelogin(self, cifrado):
        # VERSION, ENCRYPTION, INSTOPT, THREADID, MARS off. Without TLS the
        # login travels in the clear, which only loopback allows.
        opciones = [(0, bytes([15, 0, 7, 0xD0, 0, 0])), (1, bytes([cifrado])), (2, b"\x00"),
                    (3, b""), (4, b"\x00")]
        cabecera, datos = bytearray(), bytearray()
        inicio = 5 * len(opciones) + 1
        for clave, valor in opciones:
            cabecera += struct.pack(">BHH", clave, inicio + len(datos), len(valor))
            datos += valor
        return bytes(cabecera) + b"\xFF" + bytes(datos)

    def _login(self, cuerpo):
        self.version = min(struct.unpack_from("<I", cuerpo, 4)[0], tds.TDS74)
        pedido = struct.unpack_from("<I", cuerpo, 8)[0]
        self.tamano = pedido if 512 <= pedido <= 32767 else 4096

        def campo(n, revuelto=False):
            desde, largo = struct.unpack_from("<HH", cuerpo, 36 + 4 * n)
            crudo = bytearray(cuerpo[desde:desde + 2 * largo])
            if revuelto:
                for i, c in enumerate(crudo):
                    x = c ^ 0xA5
                    crudo[i] = ((x << 4) | (x >> 4)) & 0xFF
            return crudo.decode("utf-16-le")

        usuario, clave, base = campo(1), campo(2, True), campo(8)
        self.registro({"conexion": self.numero, "login": usuario, "base": base,
                       "idioma": campo(7), "version": "%08x" % self.version})
        f = Flujo(self.version)
        if usuario != self.o.usuario or clave != self.o.clave:
            f.mensaje(18456, "Login failed for user '%s'." % usuario, 14)
            f.done(tds.DONE_ERROR)
            self.contestar(f, self.o.demora_login)
            return False
        if base and base.lower() != self.o.base.lower():
            f.mensaje(4060, 'Cannot open database "%s" requested by the login. The login '
                      "failed." % base, 11)
            f.mensaje(18456, "Login failed for user '%s'." % usuario, 14)
            f.done(tds.DONE_ERROR)
            self.contestar(f, self.o.demora_login)
            return False
        f.envchange(1, self.o.base, "master")
        f.mensaje(5701, "Changed database context to '%s'." % self.o.base, 0, 2, error=False)
        if self.version >= tds.TDS71:
            f.envchange(7, tds.COLACION, b"")
        f.envchange(2, "us_english")
        f.mensaje(5703, "Changed language setting to us_english.", 0, 1, error=False)
        f.loginack("Microsoft SQL Server", self.version)
        f.envchange(4, str(self.tamano), "4096")
        f.done()
        self.contestar(f, self.o.demora_login)
        return True

    def _peticion(self, tipo, cuerpo):
        if tipo == tds.ATENCION:
            f = Flujo(self.version)
            f.done(tds.DONE_ATENCION)
            self.contestar(f, anotar=lambda v: self._anotar("atencion", "", v))
            return
        if tipo not in (tds.LOTE_SQL, tds.RPC, tds.TRANSACCION):
            raise ConnectionError("unexpected packet 0x%02x" % tipo)
        if self.version >= tds.TDS72 and len(cuerpo) >= 4:
            cuerpo = cuerpo[struct.unpack_from("<I", cuerpo, 0)[0]:]
        f = Flujo(self.version)
        if tipo == tds.LOTE_SQL:
            texto = cuerpo.decode("utf-16-le")
            self._antes(texto)
            self._lote(f, texto)
            clase, que = "lote", texto
        elif tipo == tds.RPC:
            que = self.procedimientos.describir(cuerpo, self.version)
            self._antes(que)
            self.procedimientos.ejecutar(f, cuerpo)
            clase = "rpc"
        else:
            que = "transaccion"
            self._antes(que)
            f.done()
            clase = "transaccion"
        self.contestar(f, anotar=lambda v: self._anotar(clase, que, v))

    def _antes(self, que):
        if self.o.cortar_tras is not None and self.peticiones >= self.o.cortar_tras:
            raise Cortada()
        if self.o.cortar_en and self.o.cortar_en in que:
            raise Cortada()
        self.peticiones += 1

    def _anotar(self, clase, que, vuelta):
        self.registro({"conexion": self.numero, "n": self.peticiones, "clase": clase,
                       "que": que, "vuelta": vuelta, "vueltas": self.vueltas})

    def _lote(self, f, texto):
        try:
            resultado = self.base.ejecutar(texto)
        except ErrorSql as e:
            f.mensaje(e.numero, e.texto, e.clase, e.estado, self.o.servidor)
            f.done(tds.DONE_ERROR)
            return
        if resultado.columnas is not None:
            escribir_resultado(f, resultado)
            f.done(tds.DONE_CUENTA, resultado.cuenta)
        else:
            f.done(tds.DONE_CUENTA, resultado.cuenta)


def escribir_resultado(f, resultado):
    f.columnas(resultado.columnas)
    tipos_ = [t for _, t in resultado.columnas]
    for fila in resultado.filas:
        f.fila(tipos_, fila)
