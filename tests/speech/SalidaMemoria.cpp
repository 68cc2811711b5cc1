/*
 * Keeps the samples a voice writes and can block the writing thread until a test lets it go.
 * Empezar opens a new list and Escribir adds to the last one, so Empezar must come first. One
 * mutex guards all the state, and the readers return copies taken under it.
 */
#include "tests/speech/SalidaMemoria.h"

void SalidaMemoria::Empezar(int muestrasPorSegundo)
{
    std::lock_guard cerrojo(m_cerrojo);
    m_frecuencia = muestrasPorSegundo;
    m_textos.append(QList<qint16>());
}

void SalidaMemoria::Escribir(const qint16 *muestras, int cantidad)
{
    std::unique_lock cerrojo(m_cerrojo);
    m_textos.last().append(QList<qint16>(muestras, muestras + cantidad));
    m_esperando = m_retenida;
    // The samples are stored before this wait, so a held text already shows its first piece. The
    // wait gives the mutex back, which lets Soltar and the readers in meanwhile.
    m_aviso.wait(cerrojo, [this] { return !m_retenida; });
    m_esperando = false;
}

void SalidaMemoria::Cortar()
{
    std::lock_guard cerrojo(m_cerrojo);
    ++m_cortes;
}

void SalidaMemoria::Retener()
{
    std::lock_guard cerrojo(m_cerrojo);
    m_retenida = true;
}

void SalidaMemoria::Soltar()
{
    {
        std::lock_guard cerrojo(m_cerrojo);
        m_retenida = false;
    }
    m_aviso.notify_all();
}

bool SalidaMemoria::Esperando() const
{
    std::lock_guard cerrojo(m_cerrojo);
    return m_esperando;
}

QList<QList<qint16>> SalidaMemoria::Textos() const
{
    std::lock_guard cerrojo(m_cerrojo);
    return m_textos;
}

int SalidaMemoria::Cortes() const
{
    std::lock_guard cerrojo(m_cerrojo);
    return m_cortes;
}

int SalidaMemoria::Frecuencia() const
{
    std::lock_guard cerrojo(m_cerrojo);
    return m_frecuencia;
}
