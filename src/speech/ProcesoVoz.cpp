#include "speech/ProcesoVoz.h"

#include "speech/CanalVoz.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int DemoraInicial = 500;
constexpr int DemoraMaxima = 30000;
constexpr qint64 VidaSana = 60000;

struct Proceso {
    std::string programa; // empty: not started, no voice
    pid_t pid = -1;
    int socket = -1;
    quint64 numero = 0;
    int demora = DemoraInicial;
    QElapsedTimer vida;
    QPointer<QSocketNotifier> aviso;
};
Proceso g_proceso;

bool Lanzar()
{
    int par[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, par) != 0)
        return false;
    const pid_t hijo = CanalVoz::Lanzar(g_proceso.programa.c_str(), par[1]);
    ::close(par[1]);
    if (hijo < 0) {
        ::close(par[0]);
        return false;
    }
    ::fcntl(par[0], F_SETFL, O_NONBLOCK);
    g_proceso.pid = hijo;
    g_proceso.socket = par[0];
    g_proceso.vida.start();
    return true;
}

void Relanzar();

// The voice's end of the socket closed: the program ended (killed, a fault).
void AlTerminar()
{
    delete g_proceso.aviso;
    ::close(g_proceso.socket);
    g_proceso.socket = -1;
    while (::waitpid(g_proceso.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    g_proceso.pid = -1;
    if (g_proceso.vida.elapsed() >= VidaSana)
        g_proceso.demora = DemoraInicial;
    const int demora = g_proceso.demora;
    g_proceso.demora = std::min(demora * 2, DemoraMaxima);
    QTimer::singleShot(demora, QCoreApplication::instance(), &Relanzar);
}

void Escuchar()
{
    auto *aviso =
        new QSocketNotifier(g_proceso.socket, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        char byte;
        const ssize_t n = ::recv(g_proceso.socket, &byte, 1, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            AlTerminar();
    });
    g_proceso.aviso = aviso;
}

void Relanzar()
{
    if (!Lanzar()) {
        AlTerminar(); // as if it ended at once: the next try waits longer
        return;
    }
    Escuchar();
}

class VozDelProceso : public Voz
{
public:
    void Decir(const QString &texto) override
    {
        if (g_proceso.socket < 0)
            return; // being started again: this text goes unsaid
        const QByteArray paquete = CanalVoz::Paquete(++g_proceso.numero, texto.toUtf8());
        [[maybe_unused]] const auto enviado =
            ::send(g_proceso.socket, paquete.constData(), size_t(paquete.size()),
                   MSG_DONTWAIT | MSG_NOSIGNAL);
    }
};

class VozMuda : public Voz
{
public:
    void Decir(const QString &) override {}
};
} // namespace

void ProcesoVoz::Arrancar()
{
    if (!g_proceso.programa.empty())
        return;
    char propio[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", propio, sizeof propio - 1);
    if (n <= 0)
        return;
    const std::string programa(propio, std::size_t(n));
    g_proceso.programa = programa.substr(0, programa.rfind('/') + 1) + "veltoep-voz";
    if (::access(g_proceso.programa.c_str(), X_OK) != 0)
        g_proceso.programa.clear();
}

void ProcesoVoz::Vigilar()
{
    if (!g_proceso.programa.empty() && g_proceso.socket >= 0 && !g_proceso.aviso &&
        QCoreApplication::instance())
        Escuchar();
}

void ProcesoVoz::Encender()
{
    // Once: later, an ended program is started again by AlTerminar. The
    // spawn closes every other descriptor and resets the signals in the
    // child, so the threads the station has by now take no part in it.
    if (g_proceso.programa.empty() || g_proceso.vida.isValid())
        return;
    if (!Lanzar()) {
        g_proceso.programa.clear();
        return;
    }
    Vigilar();
}

std::unique_ptr<Voz> ProcesoVoz::Crear()
{
    Encender();
    if (g_proceso.programa.empty())
        return std::make_unique<VozMuda>();
    return std::make_unique<VozDelProceso>();
}
