#pragma once

#include <QDBusConnection>
#include <QList>
#include <QProcess>
#include <QString>

#include <optional>

// What a screen reader reads of a program on a display: a session bus of the
// test's own, the accessibility bus that bus starts on demand (as in a
// desktop session), screen reading turned on as a screen reader turns it
// on, and the program's accessible objects read over AT-SPI.
class LectorAtSpi
{
public:
    // One accessible object as a screen reader gets it.
    struct Objeto {
        QString servicio, ruta; // where it answers on the accessibility bus
        QString nombre;
        QString rol;   // AT-SPI's role name: "text", "label", "frame"
        QString texto; // its text interface's whole text; empty without one
        bool conTexto = false;
        bool enfocado = false, mostrado = false; // focused, showing
    };

    LectorAtSpi() = default;
    ~LectorAtSpi();
    LectorAtSpi(const LectorAtSpi &) = delete;
    LectorAtSpi &operator=(const LectorAtSpi &) = delete;

    // Starts the session bus with its runtime folder in carpeta, for the
    // programs of the display pantalla; empty when it runs, otherwise why not.
    QString Iniciar(const QString &carpeta, const QString &pantalla);
    // DBUS_SESSION_BUS_ADDRESS for the programs to be read.
    QString Sesion() const { return m_sesion; }

    // Every object of the application of process pid, depth first, below its
    // application object; empty (and why in error) until it has registered.
    QList<Objeto> Arbol(qint64 pid, QString *error);
    // The object's text as it is now.
    QString Texto(const Objeto &objeto, QString *error);

private:
    void Recorrer(const QString &servicio, const QString &ruta, QList<Objeto> &objetos,
                  QString *error);

    QProcess m_bus;
    QString m_sesion;
    QString m_nombre; // of the connections, one pair per reader
    std::optional<QDBusConnection> m_accesibilidad;
};
