#include "bench/Arranque.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{

constexpr long long kLimiteNs = 20'000'000'000LL;

long long Ahora()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

[[noreturn]] void Hijo(const std::string &programa, const std::string &argumento,
                       const std::vector<std::string> &entorno, int escritura)
{
    dup2(escritura, STDOUT_FILENO);
    close(escritura);
    for (const auto &entrada : entorno)
        putenv(const_cast<char *>(entrada.c_str()));
    char *argv[] = {const_cast<char *>(programa.c_str()),
                    argumento.empty() ? nullptr : const_cast<char *>(argumento.c_str()), nullptr};
    execv(programa.c_str(), argv);
    _exit(127);
}

// Reads the child's output until it closes it; a child that is still
// running after the time limit is killed.
std::string Leer(int lectura, pid_t pid, long long limite)
{
    std::string salida;
    char bloque[4096];
    for (;;) {
        const long long resta = (limite - Ahora()) / 1000000;
        pollfd espera{lectura, POLLIN, 0};
        if (resta <= 0 || poll(&espera, 1, int(resta)) == 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(lectura, bloque, sizeof bloque);
        if (n > 0)
            salida.append(bloque, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return salida;
}

std::string Fin(int estado)
{
    if (WIFEXITED(estado))
        return "exit status " + std::to_string(WEXITSTATUS(estado));
    return "ended by signal " + std::to_string(WTERMSIG(estado));
}

// Milliseconds from `inicio` to the mark in the child's output, or -1.
double Marca(const std::string &salida, const std::string &nombre, long long inicio)
{
    const auto posicion = salida.find(nombre + ' ');
    if (posicion == std::string::npos)
        return -1;
    return double(std::atoll(salida.c_str() + posicion + nombre.size() + 1) - inicio) / 1e6;
}

} // namespace

Arranque MedirArranque(const std::string &programa, const std::string &argumento,
                       const std::vector<std::string> &entorno, int corridas)
{
    Arranque r;
    const std::string nombre = programa.substr(programa.rfind('/') + 1);
    for (int i = 0; i < corridas && r.error.empty(); ++i) {
        int tubo[2];
        if (pipe(tubo) != 0) {
            r.error = std::strerror(errno);
            break;
        }
        const long long inicio = Ahora();
        const pid_t pid = fork();
        if (pid == 0) {
            close(tubo[0]);
            Hijo(programa, argumento, entorno, tubo[1]);
        }
        close(tubo[1]);
        if (pid < 0) {
            close(tubo[0]);
            r.error = nombre + ": cannot fork";
            break;
        }
        const std::string salida = Leer(tubo[0], pid, inicio + kLimiteNs);
        close(tubo[0]);
        int estado = 0;
        rusage uso{};
        if (wait4(pid, &estado, 0, &uso) != pid) {
            r.error = nombre + ": cannot run";
            break;
        }
        const double pintado = Marca(salida, "pintado", inicio);
        if (pintado < 0 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            r.error = nombre + ": no first frame (" + Fin(estado) + ")";
            break;
        }
        r.msAplicacion.push_back(Marca(salida, "aplicacion", inicio));
        r.msVentana.push_back(Marca(salida, "ventana", inicio));
        r.ms.push_back(pintado);
        r.mb.push_back(double(uso.ru_maxrss) / 1024.0); // ru_maxrss is in KiB
    }
    return r;
}
