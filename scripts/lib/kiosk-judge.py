#!/usr/bin/env python3
"""Judges where the kiosk's windows sit on a screenshot of its output (PPM).

    kiosk-judge.py caja SCREEN.ppm       a box alone on the black backdrop,
                                         centred on the screen
    kiosk-judge.py llena SCREEN.ppm      the window filling the screen: scaled
                                         by min(w/800, h/600), centred, bands of
                                         its own blue beside it
    kiosk-judge.py promocion SCREEN.ppm  the window filling the screen, with the
                                         picture that "oferta" writes fitted whole
                                         and centred in its product area, on the
                                         window's blue
    kiosk-judge.py oferta PICTURE.png    writes that picture: a promotion

Prints what it found; exit status 0 when it is so, 1 otherwise. What the
window shows is judged against the table elsewhere (veltoep-comparar).
"""
import struct
import sys
import zlib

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


# The window's own colour, the commonest of its background picture.
AZUL = bytes((0x33, 0x6a, 0xaa))


def ventana_llena(ancho, alto):
    """The scale and where the window lies, filling the screen."""
    escala = min(ancho / 800, alto / 600)
    w, h = round(800 * escala), round(600 * escala)
    return escala, w, h, (ancho - w) // 2, (alto - h) // 2


def llena(ancho, alto, en):
    escala, w, h, x0, y0 = ventana_llena(ancho, alto)
    # Where the window leaves room: its bands, each in the window's blue.
    bandas = [(x, y) for x in range(0, x0 - 1, 7) for y in range(0, alto, 50)] + \
        [(x, y) for x in range(x0 + w + 1, ancho, 7) for y in range(0, alto, 50)] + \
        [(x, y) for y in range(0, y0 - 1, 7) for x in range(0, ancho, 50)] + \
        [(x, y) for y in range(y0 + h + 1, alto, 7) for x in range(0, ancho, 50)]
    azules = sum(en(x, y) == AZUL for x, y in bandas)
    dentro = [en(x, y) for y in range(y0 + 2, y0 + h - 2, 10) for x in range(x0 + 2, x0 + w - 2, 10)]
    pintado = sum(p != NEGRO for p in dentro) / len(dentro)
    # The design's white code box, 1.0 to the scale: (48..278, 155..181) in it.
    caja = en(x0 + round(160 * escala), y0 + round(168 * escala)) == b'\xff\xff\xff'
    ok = escala > 1 and azules == len(bandas) and pintado > 0.99 and caja
    print(f"screen {ancho}x{alto}, window {w}x{h} at {x0},{y0} (x{escala:.3g}): "
          f"{pintado:.0%} painted, {azules}/{len(bandas)} band points blue, "
          f"code box {'white' if caja else 'not white'} where scaled")
    return ok


# The promotion: taller than the product area, so its height binds and bands
# of blue are left beside it; of a colour the window has nowhere else.
OFERTA, OFERTA_TAMANO = (200, 30, 160), (300, 400)
# The design's product area: from the product's caption (46, 194) to the
# price box's corner (576, 549), with a margin of 4.
ZONA = (42, 190, 538, 363)


def oferta(ruta):
    w, h = OFERTA_TAMANO
    filas = b''.join(b'\0' + bytes(OFERTA) * w for _ in range(h))

    def trozo(tipo, datos):
        return struct.pack('>I', len(datos)) + tipo + datos + \
            struct.pack('>I', zlib.crc32(tipo + datos))
    with open(ruta, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + trozo(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + trozo(b'IDAT', zlib.compress(filas)) + trozo(b'IEND', b''))


def promocion(ancho, alto, en):
    escala, _, _, x0, y0 = ventana_llena(ancho, alto)
    zx, zy, zw, zh = (v * escala for v in ZONA)
    zx, zy = zx + x0, zy + y0
    # Fitted whole: the height binds.
    ph = zh
    pw = ph * OFERTA_TAMANO[0] / OFERTA_TAMANO[1]
    px, py = zx + (zw - pw) / 2, zy + (zh - ph) / 2
    cerca = [(x, y) for y in range(int(zy), int(zy + zh), 3) for x in range(int(zx), int(zx + zw), 3)
             if max(abs(a - b) for a, b in zip(en(x, y), OFERTA)) <= 8]
    if not cerca:
        print('no promotion in the product area')
        return False
    xs, ys = [x for x, _ in cerca], [y for _, y in cerca]
    # Where the sampled picture lies: within the sampling's 3 pixels and a
    # blended edge at each end (the station fits it in whole logical pixels).
    visto = (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
    esperado = (px, py, pw, ph)
    ok = all(abs(a - b) <= 6 for a, b in zip(visto, esperado)) and \
        en(round((zx + px) / 2), round(py + ph / 2)) == AZUL and \
        en(round((px + pw + zx + zw) / 2), round(py + ph / 2)) == AZUL
    print(f"screen {ancho}x{alto} (x{escala:.3g}): promotion {visto[2]}x{visto[3]} at "
          f"{visto[0]},{visto[1]}, fitted whole it is {pw:.0f}x{ph:.0f} at {px:.0f},{py:.0f}; "
          f"{'blue' if ok else 'not as fitted, or no blue'} beside it")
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
    jueces = {'caja': caja, 'llena': llena, 'promocion': promocion}
    if len(sys.argv) == 3 and sys.argv[1] == 'oferta':
        sys.exit(oferta(sys.argv[2]))
    if len(sys.argv) != 3 or sys.argv[1] not in jueces:
        raise SystemExit(__doc__)
    juez = jueces[sys.argv[1]]
    sys.exit(0 if juez(*leer(sys.argv[2])) else 1)
