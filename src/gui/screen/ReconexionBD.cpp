/*
 * Wraps database work so that an ErrorSistema becomes a false result and a lost state. Both the
 * next call to Ejecutar and the single-shot timer try to connect while that state lasts, and
 * Conectar is the one place that clears it. The callback runs only when the state changes, not at
 * each failed attempt.
 */
#include "gui/screen/ReconexionBD.h"

#include "base/ErrorSistema.h"
#include "data/database/ConexionVigente.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{
void Anotar(const QString &linea)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(linea));
    std::fflush(stderr);
}
} // namespace

ReconexionBD::ReconexionBD(std::function<void(bool)> alCambiar, QObject *padre)
    : QObject(padre), m_alCambiar(std::move(alCambiar))
{
    m_reintento.setSingleShot(true);
    connect(&m_reintento, &QTimer::timeout, this, &ReconexionBD::Reintentar);
}

bool ReconexionBD::Pedida()
{
    return qEnvironmentVariableIntValue("VELTOEP_RECONECTAR") == 1;
}

bool ReconexionBD::Ejecutar(const std::function<void()> &trabajo)
{
    // When connecting fails the work is not run, and a retry already due keeps its time.
    if (m_perdida && !Conectar())
        return false;
    try {
        trabajo();
        return true;
    } catch (const ErrorSistema &error) {
        Perder(error);
        return false;
    }
}

void ReconexionBD::Perder(const ErrorSistema &error)
{
    Anotar(error.texto().simplified() + u" (se vuelve a conectar)"_s);
    if (!m_perdida) {
        m_perdida = true;
        m_intento = 0;
        m_alCambiar(true);
    }
    if (!m_reintento.isActive()) {
        // The index stops at the last entry: with the six default waits, attempts 0 to 5 use their
        // own and later ones stay at 15000.
        m_reintento.start(m_esperas.value(qMin(m_intento, m_esperas.size() - 1)));
        ++m_intento;
    }
}

void ReconexionBD::Reintentar()
{
    if (m_perdida && !Conectar() && !m_reintento.isActive()) {
        m_reintento.start(m_esperas.value(qMin(m_intento, m_esperas.size() - 1)));
        ++m_intento;
    }
}

// One attempt; a failure is written to the journal only when the loss began.
bool ReconexionBD::Conectar()
{
    try {
        Reconectar();
    } catch (const ErrorSistema &) {
        return false;
    }
    // A scan may have reconnected while a background attempt was still pending.
    m_reintento.stop();
    m_perdida = false;
    Anotar(u"Conexión con la base de datos restablecida"_s);
    m_alCambiar(false);
    return true;
}
