#include "speech/VozEspeak.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <deque>
#include <thread>

namespace
{
// Milliseconds of sound per piece the engine hands over.
constexpr int MilisegundosPorTrozo = 60;

// The voice whose text the engine is saying, on the engine's thread.
VozEspeak *g_enCurso = nullptr;

// The voices in the order they came; the engine's thread serves the first.
// Never destroyed: the thread waits on them until the process ends.
struct Cola {
    std::mutex cerrojo;
    std::condition_variable atendidas;
    std::deque<VozEspeak *> voces;
};
Cola &LaCola()
{
    static Cola *cola = new Cola;
    return *cola;
}
} // namespace

// The engine's thread and its callback, with the voice as the text's user data.
struct MotorEspeak {
    static int Recibir(short *muestras, int cantidad, espeak_EVENT *eventos);
    [[noreturn]] static void Servir();
};

VozEspeak::VozEspeak(std::unique_ptr<SalidaAudio> salida, QByteArray idioma)
    : m_salida(std::move(salida)), m_idioma(std::move(idioma))
{
    std::lock_guard cerrojo(LaCola().cerrojo);
    LaCola().voces.push_back(this);
    // Started with the first voice and kept for the run; never joined.
    static const bool motor = [] {
        std::thread([] { MotorEspeak::Servir(); }).detach();
        return true;
    }();
    Q_UNUSED(motor);
    LaCola().atendidas.notify_all();
}

VozEspeak::~VozEspeak()
{
    std::unique_lock cerrojo(LaCola().cerrojo);
    std::deque<VozEspeak *> &voces = LaCola().voces;
    if (voces.front() != this) { // still waiting for its turn
        voces.erase(std::find(voces.begin(), voces.end(), this));
        return;
    }
    {
        std::lock_guard propio(m_cerrojo);
        m_parar = true;
    }
    m_aviso.notify_one();
    LaCola().atendidas.wait(cerrojo, [this] { return m_atendida; });
}

void VozEspeak::Decir(const QString &texto)
{
    {
        std::lock_guard cerrojo(m_cerrojo);
        m_texto = texto.toUtf8();
        ++m_turno;
    }
    m_aviso.notify_one();
}

bool VozEspeak::Callada() const
{
    std::lock_guard cerrojo(m_cerrojo);
    return !m_hablando && m_turnoDicho == m_turno;
}

bool VozEspeak::Interrumpida(quint64 turno) const
{
    return m_parar || m_turno != turno;
}

int MotorEspeak::Recibir(short *muestras, int cantidad, espeak_EVENT *)
{
    VozEspeak *voz = g_enCurso;
    if (!voz || voz->Interrumpida(voz->m_enCurso))
        return 1; // a newer text came: the engine stops here
    if (muestras && cantidad > 0)
        voz->m_salida->Escribir(muestras, cantidad);
    return 0;
}

// The engine runs on this thread, in the voice's own program
// (speech/ProcesoVoz.h): this release reads memory it never wrote for some
// Spanish words, which now and then ends the process that runs it, and the
// station starts that program again. Each piece it hands over goes to the
// output, until the text is said or a newer one comes.
void VozEspeak::Sintetizar(const QByteArray &texto)
{
    g_enCurso = this;
    espeak_Synth(texto.constData(), size_t(texto.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, nullptr);
    g_enCurso = nullptr;
}

void MotorEspeak::Servir()
{
    for (;;) {
        VozEspeak *voz = nullptr;
        {
            std::unique_lock cerrojo(LaCola().cerrojo);
            LaCola().atendidas.wait(cerrojo, [] { return !LaCola().voces.empty(); });
            voz = LaCola().voces.front();
        }
        voz->Trabajar(); // until the voice goes
        std::lock_guard cerrojo(LaCola().cerrojo);
        LaCola().voces.pop_front();
        voz->m_atendida = true;
        LaCola().atendidas.notify_all();
    }
}

void VozEspeak::Trabajar()
{
    // Started once and kept for the process: this release's espeak_Terminate
    // waits for ever on its own threads after a synchronous run.
    static const int muestrasPorSegundo = [] {
        const int frecuencia = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, MilisegundosPorTrozo,
                                                 nullptr, espeakINITIALIZE_DONT_EXIT);
        if (frecuencia > 0)
            espeak_SetSynthCallback(&MotorEspeak::Recibir);
        return frecuencia;
    }();
    // Without its data the engine says nothing, and the station goes on.
    const bool lista =
        muestrasPorSegundo > 0 && espeak_SetVoiceByName(m_idioma.constData()) == EE_OK;

    std::unique_lock cerrojo(m_cerrojo);
    for (;;) {
        m_aviso.wait(cerrojo, [this] { return m_parar || m_turnoDicho != m_turno; });
        if (m_parar)
            break;
        const QByteArray texto = m_texto;
        m_turnoDicho = m_turno;
        m_enCurso = m_turnoDicho;
        m_hablando = true;
        cerrojo.unlock();
        m_salida->Cortar();
        if (lista) {
            m_salida->Empezar(muestrasPorSegundo);
            Sintetizar(texto);
        }
        cerrojo.lock();
        m_hablando = false;
    }
    cerrojo.unlock();
    m_salida->Cortar();
}
