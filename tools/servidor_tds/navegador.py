"""The SQL Server Browser's answer (SSRP, UDP 1434): which TCP port an instance listens on."""

import socket
import threading

CLNT_BCAST_EX = 0x02
CLNT_UCAST_EX = 0x03
CLNT_UCAST_INST = 0x04
SVR_RESP = 0x05


def respuesta(servidor, instancia, puerto):
    datos = ("ServerName;%s;InstanceName;%s;IsClustered;No;Version;15.0.2000.5;tcp;%d;;"
             % (servidor, instancia, puerto)).encode("ascii")
    return bytes([SVR_RESP]) + len(datos).to_bytes(2, "little") + datos


def contestar(peticion, servidor, instancia, puerto):
    """The reply to one datagram, or None: an unknown instance gets none, as from the real one."""
    if not peticion:
        return None
    if peticion[0] in (CLNT_BCAST_EX, CLNT_UCAST_EX):
        return respuesta(servidor, instancia, puerto)
    if peticion[0] == CLNT_UCAST_INST:
        nombre = peticion[1:].split(b"\x00", 1)[0].decode("ascii", "replace")
        if nombre.upper() == instancia.upper():
            return respuesta(servidor, instancia, puerto)
    return None


class Navegador(threading.Thread):
    def __init__(self, direccion, servidor, instancia, puerto, registro):
        super().__init__(daemon=True)
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind((direccion, 1434))
        self.servidor, self.instancia, self.puerto = servidor, instancia, puerto
        self.registro = registro

    def run(self):
        while True:
            try:
                peticion, cliente = self.socket.recvfrom(1024)
            except OSError:
                return
            self.registro({"navegador": peticion[1:].split(b"\x00", 1)[0].decode(
                "ascii", "replace"), "tipo": peticion[:1].hex()})
            contesta = contestar(peticion, self.servidor, self.instancia, self.puerto)
            if contesta:
                self.socket.sendto(contesta, cliente)
