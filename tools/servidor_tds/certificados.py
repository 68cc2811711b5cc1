"""Throwaway certificates for a test server, made with the openssl command.

    certificados.py FOLDER NAME...

writes into FOLDER: ca.pem (a certificate authority of this run alone),
servidor.pem and servidor.key (the server's certificate for NAME..., IP
addresses or host names, signed by that authority) and otra-ca.pem (an
unrelated authority, for a client that must refuse the server).
"""

import ipaddress
import os
import subprocess
import sys

CURVA = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]


def _openssl(*argumentos, carpeta):
    subprocess.run(["openssl", *argumentos], cwd=carpeta, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _autoridad(carpeta, nombre, base):
    _openssl("req", "-x509", *CURVA, "-keyout", base + ".key", "-out", base + ".pem",
             "-days", "2", "-subj", "/CN=" + nombre,
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign", carpeta=carpeta)


def hacer(carpeta, nombres):
    os.makedirs(carpeta, exist_ok=True)
    _autoridad(carpeta, "Prueba CA", "ca")
    _autoridad(carpeta, "Otra CA", "otra-ca")
    alternativos = ",".join(
        ("IP:" if _es_ip(n) else "DNS:") + n for n in nombres)
    with open(os.path.join(carpeta, "servidor.ext"), "w", encoding="ascii") as f:
        f.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\n"
                "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n" % alternativos)
    _openssl("req", *CURVA, "-keyout", "servidor.key", "-out", "servidor.csr",
             "-subj", "/CN=" + nombres[0], carpeta=carpeta)
    _openssl("x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-days", "2", "-extfile", "servidor.ext",
             "-out", "servidor.pem", carpeta=carpeta)
    for clave in ("ca.key", "otra-ca.key"):  # no authority outlives the run
        os.remove(os.path.join(carpeta, clave))


def _es_ip(nombre):
    try:
        ipaddress.ip_address(nombre)
        return True
    except ValueError:
        return False


if __name__ == "__main__":
    hacer(sys.argv[1], sys.argv[2:])
