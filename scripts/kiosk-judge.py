#!/usr/bin/env python3
"""Judges where the kiosk's windows sit on a screenshot of its output (PPM).

    kiosk-judge.py centrada SCREEN.ppm   the 800x600 window painted where a
                                         centred window sits, black around it
    kiosk-judge.py caja SCREEN.ppm       a box alone on the black backdrop,
                                         centred on the screen

Prints what it found; exit status 0 when it is so, 1 otherwise. What the
window shows is judged against the table elsewhere (veltoep-comparar).
"""
import sys

NEGRO = b'\0\0\0'


def leer(ruta):
    data = open(ruta, 'rb').read()
    partes = data.split(maxsplit=4)
    if len(partes) < 5 or partes[0] != b'P6':
        raise SystemExit('unreadable screenshot')
    ancho, alto = int(partes[1]), int(partes[2])
    pixeles = partes[4]

    def en(x, y):
        i = (y * ancho + x) * 3
        return pixeles[i:i + 3]
    en.fila = lambda y: pixeles[y * ancho * 3:(y + 1) * ancho * 3]
    return ancho, alto, en


def centrada(ancho, alto, en):
    x0, y0 = (ancho - 800) // 2, (alto - 600) // 2
    dentro = [en(x, y) for y in range(y0 + 50, y0 + 590, 10) for x in range(x0 + 10, x0 + 790, 10)]
    pintado = sum(p != NEGRO for p in dentro) / len(dentro)
    fuera = [en(x, y) for x, y in [(0, 0), (ancho - 1, 0), (0, alto - 1), (ancho - 1, alto - 1),
                                   (x0 - 1, y0 + 300), (x0 + 800, y0 + 300),
                                   (x0 + 400, y0 - 1), (x0 + 400, y0 + 600)]]
    bordes = [en(x0, y0 + 300), en(x0 + 799, y0 + 300), en(x0 + 400, y0), en(x0 + 400, y0 + 599)]
    ok = ancho > 800 and alto > 600 and pintado > 0.95 and all(p == NEGRO for p in fuera) \
        and all(p != NEGRO for p in bordes)
    print(f"screen {ancho}x{alto}, window at {x0},{y0}: {pintado:.0%} painted, "
          f"{sum(p == NEGRO for p in fuera)}/8 black around, "
          f"{sum(p != NEGRO for p in bordes)}/4 edges painted")
    return ok


def caja(ancho, alto, en):
    izquierdas, derechas, filas = [], [], []
    for y in range(alto):
        fila = en.fila(y)
        sin_izquierda = fila.lstrip(b'\0')
        if not sin_izquierda:
            continue
        filas.append(y)
        izquierdas.append((len(fila) - len(sin_izquierda)) // 3)
        derechas.append((len(fila.rstrip(b'\0')) - 1) // 3)
    if not filas:
        print('nothing on the backdrop')
        return False
    x0, x1, y0, y1 = min(izquierdas), max(derechas), filas[0], filas[-1]
    izquierda, derecha, arriba, abajo = x0, ancho - 1 - x1, y0, alto - 1 - y1
    w, h = x1 - x0 + 1, y1 - y0 + 1
    ok = 100 < w < ancho // 2 and 50 < h < alto // 2 \
        and abs(izquierda - derecha) <= 1 and abs(arriba - abajo) <= 1
    print(f"{'box' if ok else 'not a centred box:'} {w}x{h} at {x0},{y0} "
          f"on {ancho}x{alto} (margins {izquierda} left, {derecha} right, {arriba} top, "
          f"{abajo} bottom)")
    return ok


if __name__ == '__main__':
    if len(sys.argv) != 3 or sys.argv[1] not in ('centrada', 'caja'):
        raise SystemExit(__doc__)
    juez = centrada if sys.argv[1] == 'centrada' else caja
    sys.exit(0 if juez(*leer(sys.argv[2])) else 1)
