// The output a test asks the voice program for (VELTOEP_VOZ_REGISTRO): paced
// like a sound card, so a text takes as long as it sounds, and counted into
// a file, one line per text begun ("texto") and per piece ("muestras N").
#include "speech/SalidaAudio.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace
{
class SalidaRegistro : public SalidaAudio
{
public:
    explicit SalidaRegistro(const std::string &archivo)
        : m_archivo(std::fopen(archivo.c_str(), "a"))
    {
    }
    ~SalidaRegistro() override
    {
        if (m_archivo)
            std::fclose(m_archivo);
    }

    void Empezar(int muestrasPorSegundo) override
    {
        m_frecuencia = muestrasPorSegundo > 0 ? muestrasPorSegundo : 1;
        Anotar("texto\n");
    }

    void Escribir(const qint16 *, int cantidad) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(1000000LL * cantidad / m_frecuencia));
        Anotar("muestras " + std::to_string(cantidad) + "\n");
    }

    void Cortar() override {}

private:
    void Anotar(const std::string &linea)
    {
        if (!m_archivo)
            return;
        std::fputs(linea.c_str(), m_archivo);
        std::fflush(m_archivo);
    }

    std::FILE *m_archivo;
    int m_frecuencia = 22050;
};
} // namespace

std::unique_ptr<SalidaAudio> CrearSalidaRegistro(const std::string &archivo)
{
    return std::make_unique<SalidaRegistro>(archivo);
}
