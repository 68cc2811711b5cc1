#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class ErrorSistema;

// Reconnect in place, for a station nobody attends (VELTOEP_RECONECTAR=1,
// which the kiosk unit sets): a scan whose database work fails does not end
// the program. The error goes to the journal as one line, the window shows
// a notice instead of the article, and the connection is opened again in
// the background, after 0.5, 1, 2, 4, 8 and then every 15 seconds, until it
// opens. A scan while the database is lost first tries to connect again
// itself, so the first scan after the server is back is served.
class ReconexionBD : public QObject
{
    Q_OBJECT

public:
    static inline const QString Aviso =
        QStringLiteral("Sin conexión con la base de datos. Intente de nuevo en un momento.");

    // `alCambiar(perdida)`: the connection was lost (true) or is back (false).
    ReconexionBD(std::function<void(bool perdida)> alCambiar, QObject *padre);

    // Whether this run asked for it.
    static bool Pedida();
    bool Perdida() const { return m_perdida; }

    // Runs the scan's database work; while lost, connects again first. On
    // an error: false, and the connection counts as lost.
    bool Ejecutar(const std::function<void()> &trabajo);

    // Test seam: the waits between background attempts, in milliseconds.
    void PonerEsperas(QList<int> esperas) { m_esperas = std::move(esperas); }

private:
    void Perder(const ErrorSistema &error);
    void Reintentar();
    bool Conectar();

    std::function<void(bool)> m_alCambiar;
    QList<int> m_esperas{500, 1000, 2000, 4000, 8000, 15000};
    qsizetype m_intento = 0;
    bool m_perdida = false;
    QTimer m_reintento;
};
