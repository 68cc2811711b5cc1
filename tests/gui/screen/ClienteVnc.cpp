/*
 * Plays a VNC viewer over a blocking socket: it shakes hands, sends keys and fetches the screen.
 * Conectar must succeed first, because it learns the screen size and sets the pixel format on
 * which Capturar bases its request and its 4 bytes a pixel. Incoming data passes through Leer,
 * which returns the exact count or nothing, so the stream stays aligned on message boundaries as
 * long as each body is read in full.
 */
#include "tests/gui/screen/ClienteVnc.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace
{
constexpr int EsperaMs = 10000;
constexpr quint8 SinClave = 1; // security type None
// Client messages and the server's.
constexpr quint8 FormatoPixel = 0, Codificaciones = 2, PedirPantalla = 3, EventoTecla = 4;
constexpr quint8 ActualizarPantalla = 0, Campana = 2, TextoCortado = 3;
constexpr quint32 TeclaEnter = 0xff0d; // XK_Return

QByteArray U16(quint16 n)
{
    QByteArray b(2, 0);
    qToBigEndian(n, b.data());
    return b;
}
QByteArray U32(quint32 n)
{
    QByteArray b(4, 0);
    qToBigEndian(n, b.data());
    return b;
}
quint16 A16(const QByteArray &b, int i)
{
    return qFromBigEndian<quint16>(b.constData() + i);
}
quint32 A32(const QByteArray &b, int i)
{
    return qFromBigEndian<quint32>(b.constData() + i);
}
} // namespace

QByteArray ClienteVnc::Leer(qint64 bytes)
{
    QByteArray datos;
    QDeadlineTimer plazo(EsperaMs);
    // Leaves early only when nothing is buffered, nothing came within 100 ms and the connection is
    // gone, so bytes that arrived before the server hung up are still read.
    while (datos.size() < bytes && !plazo.hasExpired()) {
        if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(100) &&
            m_socket.state() != QAbstractSocket::ConnectedState)
            break;
        datos += m_socket.read(bytes - datos.size());
    }
    return datos.size() == bytes ? datos : QByteArray();
}

QString ClienteVnc::Conectar(quint16 puerto, int milisegundos)
{
    QDeadlineTimer plazo(milisegundos);
    for (;;) {
        m_socket.connectToHost(u"127.0.0.1"_s, puerto);
        if (m_socket.waitForConnected(1000))
            break;
        // Drops the failed attempt so that the socket can connect again; as the time is checked
        // after it, at least one attempt is made even with 0 ms.
        m_socket.abort();
        if (plazo.hasExpired())
            return u"nothing listens on port %1"_s.arg(puerto);
        QThread::msleep(100);
    }
    const QByteArray version = Leer(12);
    if (!version.startsWith("RFB 003."))
        return u"not an RFB server: "_s + QString::fromLatin1(version);
    // A 3.3 server names the security type itself; a later one offers a list.
    if (version == "RFB 003.003\n") {
        m_socket.write(version);
        if (const QByteArray tipo = Leer(4); tipo.size() != 4 || A32(tipo, 0) != SinClave)
            return u"the server asks for a password"_s;
    } else {
        m_socket.write("RFB 003.008\n");
        const QByteArray cuantos = Leer(1);
        const QByteArray tipos = cuantos.isEmpty() ? QByteArray() : Leer(quint8(cuantos[0]));
        if (!tipos.contains(char(SinClave)))
            return u"the server asks for a password"_s;
        m_socket.write(QByteArray(1, char(SinClave)));
        // Version 3.8 sends a result even for type None, with 0 for success; left unread, it would
        // be taken for the start of the server init.
        if (const QByteArray r = Leer(4); r.size() != 4 || A32(r, 0) != 0)
            return u"the server refused the viewer"_s;
    }
    m_socket.write(QByteArray(1, 1)); // shared
    const QByteArray inicio = Leer(24);
    // The name is read just to clear it from the stream. Comparing sizes lets an empty name pass,
    // for which Leer also returns an empty array.
    if (inicio.isEmpty() || Leer(A32(inicio, 20)).size() != qsizetype(A32(inicio, 20)))
        return u"no server init"_s;
    m_tamano = QSize(A16(inicio, 0), A16(inicio, 2));
    // 32 bits a pixel, true colour, little-endian 0x00RRGGBB: QImage::Format_RGB32.
    QByteArray formato(1, char(FormatoPixel));
    formato += QByteArray(3, 0);
    // Red, green and blue reach 255 each and are shifted by 16, 8 and 0 bits; three bytes of
    // padding complete the 16 of the format.
    formato += QByteArray::fromHex("20180001") + U16(255) + U16(255) + U16(255) +
               QByteArray::fromHex("100800") + QByteArray(3, 0);
    m_socket.write(formato);
    QByteArray codificaciones(1, char(Codificaciones));
    m_socket.write(codificaciones + QByteArray(1, 0) + U16(1) + U32(0)); // raw only
    // waitForBytesWritten() also returns false when nothing is left to write, so an empty buffer
    // counts as success.
    return m_socket.waitForBytesWritten(EsperaMs) || m_socket.bytesToWrite() == 0
               ? QString()
               : u"cannot write to the server"_s;
}

void ClienteVnc::Tecla(quint32 simbolo)
{
    for (const char abajo : {1, 0}) {
        QByteArray evento(1, char(EventoTecla));
        evento += QByteArray(1, abajo) + QByteArray(2, 0) + U32(simbolo);
        m_socket.write(evento);
    }
}

QString ClienteVnc::Escanear(const QString &codigo)
{
    for (const QChar c : codigo)
        Tecla(c.unicode()); // Latin-1 keysyms are the characters themselves
    Tecla(TeclaEnter);
    m_socket.flush();
    return m_socket.state() == QAbstractSocket::ConnectedState ? QString()
                                                               : u"the viewer is not connected"_s;
}

QImage ClienteVnc::Capturar(QString *error)
{
    const auto fallo = [error](const QString &texto) {
        if (error)
            *error = texto;
        return QImage();
    };
    QByteArray pedido(1, char(PedirPantalla));
    // The 0 after the type asks for the whole screen, not just what changed since the last update.
    pedido += QByteArray(1, 0) + U16(0) + U16(0) + U16(m_tamano.width()) + U16(m_tamano.height());
    m_socket.write(pedido);
    QImage pantalla(m_tamano, QImage::Format_RGB32);
    for (;;) {
        const QByteArray tipo = Leer(1);
        if (tipo.isEmpty())
            return fallo(u"no answer from the server"_s);
        if (tipo[0] == char(Campana))
            continue;
        if (tipo[0] == char(TextoCortado)) {
            // Three bytes of padding, then the text's length; the text is read and dropped so that
            // the next byte is a message type.
            const QByteArray cabecera = Leer(7);
            Leer(A32(cabecera, 3));
            continue;
        }
        if (tipo[0] != char(ActualizarPantalla))
            return fallo(u"unexpected message %1"_s.arg(int(tipo[0])));
        const QByteArray cabecera = Leer(3);
        for (int r = 0, n = A16(cabecera, 1); r < n; ++r) {
            const QByteArray rect = Leer(12);
            if (rect.isEmpty() || A32(rect, 8) != 0)
                return fallo(u"a rectangle not in raw pixels"_s);
            const QRect lugar(A16(rect, 0), A16(rect, 2), A16(rect, 4), A16(rect, 6));
            const QByteArray pixeles = Leer(qint64(lugar.width()) * lugar.height() * 4);
            if (pixeles.isEmpty() && !lugar.isEmpty())
                return fallo(u"a rectangle cut short"_s);
            // The rectangle's rows are packed, while the image's are as wide as the screen. For
            // one 10 wide at x = 5, each row copies 40 bytes to byte 20 of its line.
            for (int y = 0; y < lugar.height(); ++y)
                memcpy(pantalla.scanLine(lugar.y() + y) + lugar.x() * 4,
                       pixeles.constData() + qsizetype(y) * lugar.width() * 4,
                       size_t(lugar.width()) * 4);
        }
        return pantalla;
    }
}
