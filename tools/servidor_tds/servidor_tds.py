#!/usr/bin/python3
"""A SQL Server stand-in for tests: speaks TDS 7.0-7.4 on a loopback address and serves a
SQLite file, with the SQL Server Browser's answer on UDP 1434 of the same address.

    servidor_tds.py --direccion 127.0.0.2 --base-datos tienda.db

prints "listo PORT" once it listens and ends by itself after --duracion seconds.
"""

import argparse
import ipaddress
import json
import os
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from basedatos import Base  # noqa: E402
from canal import contexto_tls  # noqa: E402
from certificados import hacer as hacer_certificados  # noqa: E402
from navegador import Navegador  # noqa: E402
from sesion import Sesion  # noqa: E402


def opciones(argumentos=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--direccion", default="127.0.0.1", help="loopback address to listen on")
    p.add_argument("--puerto", type=int, default=0, help="TCP port (0: any free one)")
    p.add_argument("--base-datos", required=True, help="the SQLite file served")
    p.add_argument("--base", default="VeltoEP", help="the database name a login must ask for")
    p.add_argument("--usuario", default="sa")
    p.add_argument("--clave", default=os.environ.get("SERVIDOR_TDS_CLAVE", "pzdwhotlue5"),
                   help="the login's password (default $SERVIDOR_TDS_CLAVE)")
    p.add_argument("--instancia", default="ORVANE", help="instance name the Browser answers")
    p.add_argument("--sin-navegador", action="store_true", help="no Browser on UDP 1434")
    p.add_argument("--duracion", type=float, default=300, help="seconds until it ends itself")
    p.add_argument("--demora", type=float, default=0, help="ms before every answer")
    p.add_argument("--demora-login", type=float, default=None,
                   help="ms before the pre-login and login answers (default: --demora)")
    p.add_argument("--cortar-tras", type=int, default=None,
                   help="drop the connection at the request after this many")
    p.add_argument("--cortar-en", default=None,
                   help="drop the connection at the first request that holds this text")
    p.add_argument("--hasta-fin-de-entrada", action="store_true",
                   help="also end when standard input closes (its parent has gone)")
    p.add_argument("--registro", default=None,
                   help="file that gets one JSON line per request, with the counts")
    p.add_argument("--tls", default=None, metavar="CARPETA",
                   help="offer TLS with CARPETA/servidor.pem and .key (made there, with "
                   "their authority ca.pem, when missing)")
    p.add_argument("--tls-nombre", action="append", default=None,
                   help="a name the certificate made is for (default: --direccion)")
    p.add_argument("--cifrado-forzado", action="store_true",
                   help="encrypt whole sessions and refuse a client without TLS")
    p.add_argument("--volcado", default=None,
                   help="file that gets every byte the clients sent, as they crossed the wire")
    o = p.parse_args(argumentos)
    if o.demora_login is None:
        o.demora_login = o.demora
    if not ipaddress.ip_address(o.direccion) in ipaddress.ip_network("127.0.0.0/8"):
        p.error("only loopback addresses (127.0.0.0/8) are served: %s" % o.direccion)
    if not os.path.isfile(o.base_datos):
        p.error("no such database file: %s" % o.base_datos)
    if o.cifrado_forzado and not o.tls:
        p.error("--cifrado-forzado needs --tls")
    o.servidor = "PRUEBA"
    return o


class Registro:
    def __init__(self, archivo):
        self._cerrojo = threading.Lock()
        self._archivo = open(archivo, "a", encoding="utf-8") if archivo else None

    def __call__(self, entrada):
        if self._archivo:
            with self._cerrojo:
                self._archivo.write(json.dumps(entrada, ensure_ascii=False) + "\n")
                self._archivo.flush()


def main():
    o = opciones()
    base = Base(o.base_datos)
    registro = Registro(o.registro)
    o.contexto_tls = None
    if o.tls:
        certificado = os.path.join(o.tls, "servidor.pem")
        if not os.path.exists(certificado):
            hacer_certificados(o.tls, o.tls_nombre or [o.direccion])
        o.contexto_tls = contexto_tls(certificado, os.path.join(o.tls, "servidor.key"))
    o.volcado = open(o.volcado, "ab") if o.volcado else None
    escucha = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    escucha.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    escucha.bind((o.direccion, o.puerto))
    escucha.listen(8)
    puerto = escucha.getsockname()[1]
    if not o.sin_navegador:
        Navegador(o.direccion, o.servidor, o.instancia, puerto, registro).start()
    print("listo %d" % puerto, flush=True)
    if o.hasta_fin_de_entrada:
        threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()

    fin = time.monotonic() + o.duracion
    numero = 0
    while True:
        escucha.settimeout(max(fin - time.monotonic(), 0.01))
        try:
            conexion, _ = escucha.accept()
        except socket.timeout:
            break
        numero += 1
        conexion.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        sesion = Sesion(conexion, numero, o, base, registro)
        threading.Thread(target=sesion.atender, daemon=True).start()
        if time.monotonic() >= fin:
            break
    # Bounded: connections still open end with the process.
    os._exit(0)


if __name__ == "__main__":
    main()
