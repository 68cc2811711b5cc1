// The sound device through pcaudiolib, the audio layer eSpeak NG itself uses
// (PulseAudio, or ALSA when no sound server runs).
#include "speech/SalidaAudio.h"

#include <alsa/error.h>
#include <pcaudiolib/audio.h>

namespace
{
// ALSA writes its own failures to standard error (a station without a sound
// card would print a dozen lines); the station runs silent instead.
void SinMensajesAlsa(const char *, int, const char *, int, const char *, ...)
{
}

class SalidaDispositivo : public SalidaAudio
{
public:
    ~SalidaDispositivo() override
    {
        if (m_abierta)
            audio_object_close(m_audio);
        if (m_audio)
            audio_object_destroy(m_audio);
    }

    void Empezar(int muestrasPorSegundo) override
    {
        if (m_intentado)
            return;
        m_intentado = true; // a station without sound stays silent, it does not retry
        snd_lib_error_set_handler(&SinMensajesAlsa);
        m_audio = create_audio_device_object(nullptr, "veltoep", "Precio hablado");
        m_abierta = m_audio && audio_object_open(m_audio, AUDIO_OBJECT_FORMAT_S16LE,
                                                 uint32_t(muestrasPorSegundo), 1) == 0;
    }

    void Escribir(const qint16 *muestras, int cantidad) override
    {
        if (m_abierta)
            audio_object_write(m_audio, muestras, size_t(cantidad) * sizeof(qint16));
    }

    void Cortar() override
    {
        if (m_abierta)
            audio_object_flush(m_audio);
    }

private:
    audio_object *m_audio = nullptr;
    bool m_intentado = false;
    bool m_abierta = false;
};
} // namespace

std::unique_ptr<SalidaAudio> CrearSalidaDispositivo()
{
    return std::make_unique<SalidaDispositivo>();
}
