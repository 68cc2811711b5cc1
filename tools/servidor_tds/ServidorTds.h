#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The SQL Server test server (servidor_tds.py) run as a child process for a
// test or a benchmark: it serves a SQLite file on a loopback address, with
// the SQL Server Browser on UDP 1434 of that address, and logs every request.
struct OpcionesServidorTds {
    QString direccion = QStringLiteral("127.0.0.1"); // a different one per parallel test
    QString baseDatos;                               // the SQLite file served
    QString clave;                                   // empty: the station's default login
    int demora = 0;                                  // ms before every answer
    int demoraLogin = -1;                            // ms before the login's answers; -1: demora
    int cortarTras = -1;                             // drop the connection after N requests
    QString cortarEn;                                // drop it at a request holding this text
    bool navegador = true;
    int segundos = 120; // the server ends itself after this long
};

// A loopback address of this process alone for its server number `n` (0 to
// 99). The Browser's UDP port 1434 is fixed, so every test process, and every
// server of one, needs an address of its own: suites run side by side on one
// machine must not meet.
QString DireccionDePrueba(int n);

// What one connection asked, in order.
struct Peticion {
    QString clase; // "lote", "rpc", "atencion", "transaccion"
    QString texto; // the batch, or the procedures with their statement
    bool vuelta;   // the client waited for this answer
};

class ServidorTds
{
public:
    explicit ServidorTds(const OpcionesServidorTds &opciones);
    ~ServidorTds();
    ServidorTds(const ServidorTds &) = delete;
    ServidorTds &operator=(const ServidorTds &) = delete;

    // Empty when it listens; otherwise what went wrong.
    const QString &error() const { return m_error; }
    int puerto() const { return m_puerto; }

    // Stops the server as a machine that hangs does (SIGSTOP: connections stay
    // open, nothing is answered), and lets it go on.
    void Detener();
    void Continuar();

    // The requests of the last connection so far, and its round trips.
    QList<Peticion> peticiones() const;
    int vueltas() const;
    // The protocol version of the last login, as 8 hex digits ("74000004").
    QString versionLogin() const;
    // The instance names the Browser was asked for.
    QStringList instanciasPedidas() const;

private:
    QList<QJsonObject> registro() const;

    QTemporaryDir m_carpeta;
    QProcess m_proceso;
    QString m_error;
    int m_puerto = 0;
};
