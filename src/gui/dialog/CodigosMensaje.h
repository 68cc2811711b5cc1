#pragma once

#include <QtGlobal>

// The codes of MostrarMensaje, numbered as the standard message box numbers
// them. Botones is the sum of one button set, at most one icon and at most
// one default button.
namespace BotonesMensaje
{
// Button sets
inline constexpr qint32 Aceptar = 0;
inline constexpr qint32 AceptarCancelar = 1;
inline constexpr qint32 AbortarReintentarIgnorar = 2;
inline constexpr qint32 SiNoCancelar = 3;
inline constexpr qint32 SiNo = 4;
inline constexpr qint32 ReintentarCancelar = 5;
inline constexpr qint32 MascaraJuego = 7;
// Icons
inline constexpr qint32 Critico = 16;
inline constexpr qint32 Pregunta = 32;
inline constexpr qint32 Exclamacion = 48;
inline constexpr qint32 Informacion = 64;
inline constexpr qint32 MascaraIcono = 112;
// Default button: the first shown one unless one of these says otherwise
inline constexpr qint32 Predeterminado2 = 256;
inline constexpr qint32 Predeterminado3 = 512;
inline constexpr qint32 Predeterminado4 = 768;
inline constexpr qint32 MascaraPredeterminado = 768;
} // namespace BotonesMensaje

// The answers of MostrarMensaje.
namespace RespuestaMensaje
{
inline constexpr qint32 Aceptar = 1;
inline constexpr qint32 Cancelar = 2;
inline constexpr qint32 Abortar = 3;
inline constexpr qint32 Reintentar = 4;
inline constexpr qint32 Ignorar = 5;
inline constexpr qint32 Si = 6; // also the answer of a dialog closed without a button
inline constexpr qint32 No = 7;
} // namespace RespuestaMensaje
