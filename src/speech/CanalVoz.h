#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <sys/types.h>

// What the station and its voice program (veltoep-voz) say to each other
// over their socket: one packet per text, the text's length and number
// first (each little-endian), its UTF-8 bytes after. The number only grows;
// the voice says the newest text it has and cuts off the one it is saying.
namespace CanalVoz
{
// Descriptor of the socket in the voice program.
inline constexpr int Descriptor = 3;
// A packet's head: 4 bytes of length, 8 of number.
inline constexpr int Cabecera = 12;
// The longest text a packet carries; a longer one is cut there.
inline constexpr int TextoMaximo = 16 * 1024;

QByteArray Paquete(quint64 numero, const QByteArray &texto);
// The text of a packet; false for one that is not well formed.
bool Leer(const QByteArray &paquete, quint64 &numero, QByteArray &texto);

// Starts `programa` with `socket` as its descriptor Descriptor: every other
// descriptor closed (standard input and output on /dev/null, standard error
// kept for the journal), every signal at its default and unblocked, in a
// process group of its own. The child's pid, or -1.
pid_t Lanzar(const char *programa, int socket);
} // namespace CanalVoz
