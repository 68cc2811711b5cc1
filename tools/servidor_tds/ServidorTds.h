#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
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
    // TLS inside the pre-login, with a certificate made for the server's
    // address (or these names) and signed by an authority of its own.
    bool tls = false;
    bool cifradoForzado = false; // whole sessions encrypted; clients without TLS refused
    QStringList nombresCertificado;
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
    // The pre-login's ENCRYPTION answer to the last client that sent one
    // (0 the login alone, 1 everything, 2 none, 3 refused); -1 when none came.
    int cifrado() const;
    // Every byte the clients sent, as it crossed the wire.
    QByteArray recibido() const;
    // The authority that signed the server's certificate (PEM), and one that did not.
    QString autoridad() const;
    QString otraAutoridad() const;

private:
    QList<QJsonObject> registro() const;

    QTemporaryDir m_carpeta;
    QProcess m_proceso;
    QString m_error;
    int m_puerto = 0;
};
