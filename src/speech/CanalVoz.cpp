/*
 * Builds and reads the packets for the voice program, and spawns that program. Paquete and Leer
 * have to agree on every byte of the head; both shift the bytes explicitly, so the layout does not
 * depend on the machine's byte order. Lanzar describes the child's descriptors, signals and
 * process group beforehand and leaves posix_spawn to apply them.
 */
#include "speech/CanalVoz.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <unistd.h>

extern char **environ;

QByteArray CanalVoz::Paquete(quint64 numero, const QByteArray &texto)
{
    const QByteArray cuerpo = texto.left(TextoMaximo);
    QByteArray paquete(Cabecera, '\0');
    const quint32 largo = quint32(cuerpo.size());
    // Lowest byte first: a length of 300 (0x012C) is written as 0x2C, 0x01, 0, 0.
    for (int i = 0; i < 4; ++i)
        paquete[i] = char(largo >> (8 * i));
    for (int i = 0; i < 8; ++i)
        paquete[4 + i] = char(numero >> (8 * i));
    return paquete + cuerpo;
}

bool CanalVoz::Leer(const QByteArray &paquete, quint64 &numero, QByteArray &texto)
{
    if (paquete.size() < Cabecera)
        return false;
    // Goes through quint8 first: where char is signed, a byte of 0x80 or more would otherwise
    // extend its sign over the higher bits.
    const auto byte = [&paquete](int i) { return quint64(quint8(paquete[i])); };
    quint64 largo = 0;
    numero = 0;
    for (int i = 0; i < 4; ++i)
        largo |= byte(i) << (8 * i);
    for (int i = 0; i < 8; ++i)
        numero |= byte(4 + i) << (8 * i);
    // A packet cut short or with extra bytes fails here. By then numero has been overwritten,
    // while texto is still untouched.
    if (largo != quint64(paquete.size() - Cabecera))
        return false;
    texto = paquete.mid(Cabecera);
    return true;
}

pid_t CanalVoz::Lanzar(const char *programa, int socket)
{
    posix_spawn_file_actions_t acciones;
    posix_spawnattr_t atributos;
    posix_spawn_file_actions_init(&acciones);
    posix_spawnattr_init(&atributos);
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    // The actions run in the order added, so the socket has its copy at Descriptor before
    // everything above that is closed. The copy does not inherit close-on-exec and so survives
    // into the program.
    posix_spawn_file_actions_adddup2(&acciones, socket, Descriptor);
    // Whatever else is open here (the display's socket, the database, the
    // running-copy lock) stays with the station.
    posix_spawn_file_actions_addclosefrom_np(&acciones, Descriptor + 1);
    sigset_t todas, ninguna;
    sigfillset(&todas);
    sigemptyset(&ninguna);
    posix_spawnattr_setsigdefault(&atributos, &todas);
    posix_spawnattr_setsigmask(&atributos, &ninguna);
    posix_spawnattr_setpgroup(&atributos, 0);
    // Without its flag here, an attribute set above would be ignored.
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                             POSIX_SPAWN_SETPGROUP);
    // The voice ends when this process does; it checks it still has this parent.
    const std::string padre = std::to_string(::getpid());
    char *argumentos[] = {const_cast<char *>(programa), const_cast<char *>(padre.c_str()), nullptr};
    pid_t hijo = -1;
    if (posix_spawn(&hijo, programa, &acciones, &atributos, argumentos, environ) != 0)
        hijo = -1;
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    return hijo;
}
