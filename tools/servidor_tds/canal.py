"""A client connection's bytes: in the clear, or through TLS as TDS 7.x carries it.

The TLS handshake travels inside pre-login packets; after it the TLS records go
on the socket as they are, with the TDS packets inside them. A login-only
encryption ends after the first message (the login): the rest is in the clear.
"""

import select
import ssl
import struct

import tds

# The ENCRYPTION option of the pre-login.
CIFRADO_NO = 0x00        # the login alone
CIFRADO_SI = 0x01        # the whole session
CIFRADO_NO_ADMITIDO = 0x02
CIFRADO_EXIGIDO = 0x03


def contexto_tls(certificado, clave):
    # TDS 7.x servers speak TLS 1.2 inside the pre-login; session tickets
    # would arrive after a login-only encryption has already ended.
    c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    c.minimum_version = c.maximum_version = ssl.TLSVersion.TLSv1_2
    c.load_cert_chain(certificado, clave)
    c.num_tickets = 0
    return c


class Canal:
    def __init__(self, conexion, volcado=None):
        self.s = conexion
        self._volcado = volcado  # file that gets every byte the client sent
        self._tls = None
        self._claro = bytearray()  # decrypted bytes not yet read

    def _crudo(self, n):
        trozo = self.s.recv(n)
        if not trozo:
            raise ConnectionError("the client went")
        if self._volcado:
            self._volcado.write(trozo)
            self._volcado.flush()
        return trozo

    def _crudo_exacto(self, n):
        datos = bytearray()
        while len(datos) < n:
            datos += self._crudo(n - len(datos))
        return bytes(datos)

    def leer(self, n):
        if not self._tls:
            datos = bytearray()
            while len(datos) < n:
                datos += self._crudo(n - len(datos))
            return bytes(datos)
        obj, entrada, _ = self._tls
        while len(self._claro) < n:
            try:
                self._claro += obj.read(16384)
            except ssl.SSLWantReadError:
                # One record at a time: what follows a login-only encryption
                # is in the clear and must stay on the socket.
                cabecera = self._crudo_exacto(5)
                entrada.write(cabecera + self._crudo_exacto(struct.unpack(">H", cabecera[3:])[0]))
        datos, self._claro = bytes(self._claro[:n]), self._claro[n:]
        return datos

    def enviar(self, datos):
        if self._tls:
            obj, _, salida = self._tls
            obj.write(datos)
            datos = salida.read()
        self.s.sendall(datos)

    def hay_mas(self):
        """The client already sent something not yet read."""
        return bool(self._claro) or bool(select.select([self.s], [], [], 0)[0])

    def negociar_tls(self, contexto, mensaje):
        """The server's side of the handshake; `mensaje` reads one client message."""
        entrada, salida = ssl.MemoryBIO(), ssl.MemoryBIO()
        obj = contexto.wrap_bio(entrada, salida, server_side=True)
        while True:
            try:
                obj.do_handshake()
                break
            except ssl.SSLWantReadError:
                if salida.pending:
                    self.s.sendall(tds.paquetes(tds.PRELOGIN, salida.read(), 4096))
                tipo, cuerpo = mensaje()
                if tipo != tds.PRELOGIN:
                    raise ConnectionError("no TLS handshake: packet 0x%02x" % tipo)
                entrada.write(cuerpo)
        if salida.pending:
            self.s.sendall(tds.paquetes(tds.PRELOGIN, salida.read(), 4096))
        self._tls = (obj, entrada, salida)

    def terminar_tls(self):
        self._tls = None
        if self._claro:
            raise ConnectionError("encrypted bytes after a login-only encryption")
