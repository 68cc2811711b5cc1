#pragma once

#include "speech/SalidaAudio.h"
#include "speech/Voz.h"

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <mutex>

// eSpeak NG on a thread of its own: Decir only hands the text over, so the
// caller never waits for the synthesiser or the sound device. The thread
// synthesises a text in short pieces and writes each to the output; a newer
// text stops it between two pieces and drops what the output still holds.
// eSpeak NG is one engine per process: one thread serves every voice for
// the whole run, a second voice waiting until the first is gone. The
// station runs it in a program of its own (VozEspeak.cpp says why).
class VozEspeak : public Voz
{
public:
    // idioma: an eSpeak NG language ("es", "es-419").
    VozEspeak(std::unique_ptr<SalidaAudio> salida, QByteArray idioma);
    ~VozEspeak() override;

    void Decir(const QString &texto) override;

    // Nothing left to say: the last text is said, or cut off.
    bool Callada() const;

private:
    void Trabajar();
    bool Interrumpida(quint64 turno) const;
    // Says the text into the output until it is said or a newer one comes.
    void Sintetizar(const QByteArray &texto);
    friend struct MotorEspeak;

    const std::unique_ptr<SalidaAudio> m_salida;
    const QByteArray m_idioma;
    mutable std::mutex m_cerrojo;
    std::condition_variable m_aviso;
    QByteArray m_texto;               // the newest text, UTF-8
    quint64 m_turnoDicho = 0;         // the last text taken up by the thread
    bool m_hablando = false;          // the thread is synthesising
    std::atomic<quint64> m_turno = 0; // the newest text's number
    std::atomic<quint64> m_enCurso = 0;
    std::atomic<bool> m_parar = false;
    bool m_atendida = false; // the engine's thread is done with this voice
};
