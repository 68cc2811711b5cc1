#pragma once

#include <QImage>
#include <QString>
#include <QTcpSocket>

// A VNC viewer of the test's own: the RFB protocol (3.3 to 3.8) without a password,
// the screen asked for whole in raw 32-bit pixels, keys sent as a viewer's
// keyboard sends them. Blocking, with every wait bounded.
class ClienteVnc
{
public:
    // Connects and shakes hands, trying until the server listens or the time
    // is up; an empty answer means it is connected.
    QString Conectar(quint16 puerto, int milisegundos);
    QSize Tamano() const { return m_tamano; }

    // Types the text as a scanner on the viewer's keyboard does, then Enter.
    QString Escanear(const QString &codigo);
    // The whole screen as the server sends it; a null image when it failed.
    QImage Capturar(QString *error = nullptr);

private:
    QByteArray Leer(qint64 bytes);
    void Tecla(quint32 simbolo);

    QTcpSocket m_socket;
    QSize m_tamano;
};
