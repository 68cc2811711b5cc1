// veltoep-voz: the station's voice, a program of its own that the station
// starts beside itself (speech/ProcesoVoz.h). It reads the texts from its
// descriptor CanalVoz::Descriptor and says each one aloud with eSpeak NG,
// cutting off the one it was saying; it ends when the station does.
#include "speech/CanalVoz.h"
#include "speech/SalidaAudio.h"
#include "speech/VozEspeak.h"

#include <QLocale>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    // Ends with the station: the system tells it when its parent goes, and
    // the station may have gone already.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (argc > 1 && ::getppid() != std::atoi(argv[1]))
        return 0;

    // VELTOEP_VOZ_REGISTRO (tests): the samples into that file's counts, at
    // the pace of a sound card, instead of the sound device.
    const char *registro = std::getenv("VELTOEP_VOZ_REGISTRO");
    std::unique_ptr<SalidaAudio> salida =
        registro && *registro ? CrearSalidaRegistro(registro) : CrearSalidaDispositivo();
    const QByteArray idioma = QLocale::system().territory() == QLocale::Spain ? "es" : "es-419";
    VozEspeak voz(std::move(salida), idioma);

    QByteArray paquete(CanalVoz::Cabecera + CanalVoz::TextoMaximo, '\0');
    quint64 ultimo = 0;
    for (;;) {
        const ssize_t n = ::recv(CanalVoz::Descriptor, paquete.data(), size_t(paquete.size()), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the station closed its end
        quint64 numero = 0;
        QByteArray texto;
        if (CanalVoz::Leer(paquete.left(n), numero, texto) && numero > ultimo) {
            ultimo = numero;
            voz.Decir(QString::fromUtf8(texto));
        }
    }
    // Nothing to tidy: the sound device goes with the process.
    std::_Exit(0);
}
