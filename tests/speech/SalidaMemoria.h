#pragma once

#include "speech/SalidaAudio.h"

#include <QList>
#include <condition_variable>
#include <mutex>

// A voice's output that keeps its samples, one list per text, and can hold
// the voice's thread inside a write, as a full sound device does.
class SalidaMemoria : public SalidaAudio
{
public:
    void Empezar(int muestrasPorSegundo) override;
    void Escribir(const qint16 *muestras, int cantidad) override;
    void Cortar() override;

    // While held, a write waits until Soltar.
    void Retener();
    void Soltar();
    bool Esperando() const; // a write is waiting

    // The samples of each text, in order.
    QList<QList<qint16>> Textos() const;
    int Cortes() const;
    int Frecuencia() const;

private:
    mutable std::mutex m_cerrojo;
    std::condition_variable m_aviso;
    bool m_retenida = false;
    bool m_esperando = false;
    QList<QList<qint16>> m_textos;
    int m_cortes = 0;
    int m_frecuencia = 0;
};
