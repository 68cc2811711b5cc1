#!/usr/bin/env python3
"""The least window manager: every top-level window of the X display
($DISPLAY) is given the whole screen before it is mapped, whatever size it
asks for. cage's X11 backend makes its output the size of its window, so
on an Xvfb of W x H the kiosk's output is W x H from the start, before the
station reads its screen. Runs until killed; prints "ready" once it holds
the screen's layout. Needs only libX11 (through ctypes).
"""
import ctypes
import ctypes.util
import sys

MAP_REQUEST, CONFIGURE_REQUEST = 20, 23
SUBSTRUCTURE_REDIRECT = 1 << 20

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library('X11') or 'libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
for f in ('XDisplayWidth', 'XDisplayHeight'):
    getattr(x, f).argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 2
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]


class Pedido(ctypes.Structure):
    """The head that XMapRequestEvent and XConfigureRequestEvent share."""
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('parent', ctypes.c_ulong),
                ('window', ctypes.c_ulong)]


class Evento(ctypes.Union):
    _fields_ = [('pedido', Pedido), ('pad', ctypes.c_long * 24)]


pantalla = x.XOpenDisplay(None)
if not pantalla:
    sys.exit('kiosk-size: cannot open the display')
raiz = x.XDefaultRootWindow(pantalla)
ancho, alto = x.XDisplayWidth(pantalla, 0), x.XDisplayHeight(pantalla, 0)
x.XSelectInput(pantalla, raiz, SUBSTRUCTURE_REDIRECT)
x.XSync(pantalla, 0)
print('ready', flush=True)
evento = Evento()
while True:
    x.XNextEvent(pantalla, ctypes.byref(evento))
    if evento.pedido.type in (MAP_REQUEST, CONFIGURE_REQUEST):
        x.XMoveResizeWindow(pantalla, evento.pedido.window, 0, 0, ancho, alto)
        if evento.pedido.type == MAP_REQUEST:
            x.XMapWindow(pantalla, evento.pedido.window)
        x.XSync(pantalla, 0)
