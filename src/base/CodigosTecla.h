#pragma once

#include <QtGlobal>

// Keys as the windows' key handlers take them, numbered as on the shop's
// workstations: KeyCode is a virtual-key code, Shift a set of modifier bits,
// KeyAscii a character code.
namespace Tecla
{
inline constexpr qint16 Retroceso = 8;
inline constexpr qint16 Tabulador = 9;
inline constexpr qint16 Intro = 13;
inline constexpr qint16 Mayusculas = 16;
inline constexpr qint16 Control = 17;
inline constexpr qint16 Alt = 18;
inline constexpr qint16 Escape = 27;
inline constexpr qint16 Espacio = 32;
inline constexpr qint16 RePag = 33;
inline constexpr qint16 AvPag = 34;
inline constexpr qint16 Fin = 35;
inline constexpr qint16 Inicio = 36;
inline constexpr qint16 Izquierda = 37;
inline constexpr qint16 Arriba = 38;
inline constexpr qint16 Derecha = 39;
inline constexpr qint16 Abajo = 40;
inline constexpr qint16 Insertar = 45;
inline constexpr qint16 Suprimir = 46;
inline constexpr qint16 Z = 90;   // letters and digits are their capital's code
inline constexpr qint16 F1 = 112; // F1 to F24 follow on
inline constexpr qint16 F4 = 115;
inline constexpr qint16 F10 = 121;
} // namespace Tecla

// The Shift argument of a key-down handler.
namespace Modificador
{
inline constexpr qint16 Mayusculas = 1;
inline constexpr qint16 Control = 2;
inline constexpr qint16 Alt = 4;
} // namespace Modificador

// Character codes of a key-press handler (KeyAscii).
namespace Caracter
{
inline constexpr qint16 Intro = 13;
inline constexpr qint16 Escape = 27;
inline constexpr qint16 Apostrofo = 39;
inline constexpr qint16 AcentoGrave = 96;
} // namespace Caracter
