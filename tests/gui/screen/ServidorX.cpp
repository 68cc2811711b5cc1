/*
 * Runs Xvfb as a child process, plays the keyboard through xdotool and reads the screen from the
 * file the server keeps it in. Iniciar comes first: it learns the display number that Ejecutar
 * then passes to every tool as DISPLAY. Commands answer with an empty string on success and a
 * reason otherwise, which lets one step depend on the one before. Capturar hands the raw file to
 * LeerXwd, which checks its header and turns its rows into a QImage.
 */
#include "ServidorX.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRect>
#include <QThread>
#include <QtEndian>
#include <bit>

using namespace Qt::StringLiterals;

ServidorX::~ServidorX()
{
    if (m_xvfb.state() == QProcess::NotRunning)
        return;
    // The server is ended in the destructor's body, before the members go, so it no longer uses
    // the folder when m_carpeta removes it.
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(5000)) {
        m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
    }
}

QString ServidorX::Iniciar(QSize pantalla)
{
    // -displayfd 1: the server picks a free display and writes its number to
    // standard output once it accepts clients.
    // -fbdir: the screen's pixels, as a monitor would show them, in a file;
    // -nocursor: without the pointer drawn over them (a scanner has none).
    if (!m_carpeta.isValid())
        return u"no folder for the screen: "_s + m_carpeta.errorString();
    // With -noreset the server does not start afresh when its last client leaves, as each short
    // xdotool run may be.
    m_xvfb.start(u"Xvfb"_s,
                 {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s,
                  u"%1x%2x24"_s.arg(pantalla.width()).arg(pantalla.height()), u"-fbdir"_s,
                  m_carpeta.path(), u"-nolisten"_s, u"tcp"_s, u"-noreset"_s});
    if (!m_xvfb.waitForStarted(10000))
        return u"the display server Xvfb cannot start (%1); scripts/deps.sh installs it"_s.arg(
            m_xvfb.errorString());
    QByteArray numero;
    QDeadlineTimer plazo(20000);
    // The number may come in pieces, such as "1" and then "2\n"; only the line break shows that it
    // is whole. A server that has ended stops the wait before the deadline.
    while (!numero.contains('\n')) {
        if (plazo.hasExpired() || m_xvfb.state() == QProcess::NotRunning)
            return u"the display server Xvfb gave no display: %1"_s.arg(
                QString::fromLocal8Bit(m_xvfb.readAllStandardError()).trimmed());
        m_xvfb.waitForReadyRead(100);
        numero += m_xvfb.readAllStandardOutput();
    }
    // The output "12\n" becomes ":12".
    m_pantalla = u':' + QString::fromLatin1(numero.trimmed());
    // A window may set a pointer of its own: out of the way in the corner.
    return Ejecutar(u"xdotool"_s, {u"mousemove"_s, QString::number(pantalla.width() - 1),
                                   QString::number(pantalla.height() - 1)});
}

// Runs a tool to its end on the test's display, blocking for up to 20 seconds. A tool still
// running after that is killed when proceso is destroyed.
QString ServidorX::Ejecutar(const QString &programa, const QStringList &argumentos,
                            QByteArray *salida)
{
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(u"DISPLAY"_s, m_pantalla);
    proceso.setProcessEnvironment(entorno);
    proceso.start(programa, argumentos);
    // The wait also fails when the program cannot be started; a crash shows only in the exit
    // status.
    if (!proceso.waitForFinished(20000) || proceso.exitStatus() != QProcess::NormalExit)
        return u"%1 did not run: %2"_s.arg(programa, proceso.errorString());
    // Handed over before the exit code is judged, so the caller gets the output of a failed tool
    // as well.
    if (salida)
        *salida = proceso.readAllStandardOutput();
    if (proceso.exitCode() != 0)
        return u"%1 failed: %2"_s.arg(
            programa, QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed());
    return {};
}

// Searches at least once, even with a wait of 0 ms, and then every 50 ms or so until the time is
// up. A failed search only means another try.
QRect ServidorX::EsperarVentana(const QString &titulo, int milisegundos)
{
    // xdotool matches names as regular expressions. The anchors keep out windows that merely
    // contain the title, and special characters in titulo act as a pattern.
    const QString nombre = u'^' + titulo + u'$';
    QDeadlineTimer plazo(milisegundos);
    do {
        QByteArray salida;
        if (Ejecutar(u"xdotool"_s,
                     {u"search"_s, u"--onlyvisible"_s, u"--name"_s, nombre, u"getwindowgeometry"_s,
                      u"--shell"_s},
                     &salida)
                .isEmpty()) {
            // Moving keeps the size and setting the size keeps the corner, so the lines may come
            // in any order.
            QRect lugar;
            for (const QByteArray &linea : salida.split('\n')) {
                // "WIDTH=800" gives 800. Lines with other keys are parsed too, but their value is
                // dropped.
                const int valor = linea.mid(linea.indexOf('=') + 1).toInt();
                if (linea.startsWith("X="))
                    lugar.moveLeft(valor);
                else if (linea.startsWith("Y="))
                    lugar.moveTop(valor);
                else if (linea.startsWith("WIDTH="))
                    lugar.setWidth(valor);
                else if (linea.startsWith("HEIGHT="))
                    lugar.setHeight(valor);
            }
            // Without both a width and a height the rectangle is still empty, and the search goes
            // on.
            if (!lugar.isEmpty())
                return lugar;
        }
        QThread::msleep(50);
    } while (!plazo.hasExpired());
    return {};
}

QString ServidorX::Escanear(const QString &codigo)
{
    // After a failed typing no Enter is sent, so half a code is not submitted.
    const QString error = Teclear(codigo);
    return error.isEmpty() ? Intro() : error;
}

QString ServidorX::Teclear(const QString &texto)
{
    // The delay spaces the keystrokes by 5 ms.
    return Ejecutar(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"5"_s, texto});
}

QString ServidorX::Intro()
{
    return Pulsar(u"Return"_s);
}

QString ServidorX::Pulsar(const QString &tecla)
{
    return Ejecutar(u"xdotool"_s, {u"key"_s, tecla});
}

// Read from the server's own screen memory, not through xwd -root: xwd puts
// a screen of windows with a colormap of their own together window by
// window, and leaves a window mapped over another black (a mid-session
// error box), though the screen shows it painted.
QImage ServidorX::Capturar(QString *error)
{
    // Xvfb gives the file this name for screen 0, the one Iniciar asks for.
    QFile pantalla(m_carpeta.filePath(u"Xvfb_screen0"_s));
    const QImage imagen =
        pantalla.open(QIODevice::ReadOnly) ? LeerXwd(pantalla.readAll()) : QImage();
    // On success any earlier text in error is cleared.
    if (error)
        *error = imagen.isNull()
                     ? u"the screen's memory cannot be read: "_s + pantalla.errorString()
                     : QString();
    return imagen;
}

// Expects a header of 25 words, the window's name counted in the header's size, a table of 12-byte
// colours and then the rows. Whatever does not fit this is refused before a pixel is read.
QImage LeerXwd(const QByteArray &datos)
{
    constexpr int Campos = 25;
    if (datos.size() < Campos * 4)
        return {};
    quint32 c[Campos];
    // The header is read as big-endian whatever the machine; the pixels have a byte order of their
    // own, in orden.
    for (int i = 0; i < Campos; ++i)
        c[i] = qFromBigEndian<quint32>(datos.constData() + 4 * i);
    const quint32 cabecera = c[0], formato = c[2], ancho = c[4], alto = c[5], orden = c[7];
    const quint32 bits = c[11], porLinea = c[12], clase = c[13], colores = c[19];
    const quint32 mascaras[3] = {c[14], c[15], c[16]};
    constexpr quint32 ZPixmap = 2, TrueColor = 4, DirectColor = 5, ColorXwd = 12;
    // With a header of 160 bytes and 256 colours the rows start at 160 + 256 x 12 = 3232. The sum
    // is made in 64 bits so that large header values do not wrap.
    const qint64 inicio = qint64(cabecera) + qint64(colores) * ColorXwd;
    // A screen with windows of several visuals comes as packed 24-bit pixels.
    const quint32 octetos = bits / 8;
    // Past this test a row needs at most 16384 x 4 = 65536 bytes and the last row ends within
    // datos. A width so large that ancho * octetos wraps is refused by its own limit. Rows may be
    // longer than their pixels, as padding is allowed.
    if (formato != ZPixmap || (bits != 24 && bits != 32) || porLinea < ancho * octetos ||
        (clase != TrueColor && clase != DirectColor) || ancho == 0 || alto == 0 || ancho > 16384 ||
        alto > 16384 || datos.size() < inicio + qint64(porLinea) * alto)
        return {};
    QImage imagen(int(ancho), int(alto), QImage::Format_RGB32);
    for (quint32 y = 0; y < alto; ++y) {
        const char *fila = datos.constData() + inicio + qint64(y) * porLinea;
        auto *destino = reinterpret_cast<QRgb *>(imagen.scanLine(int(y)));
        for (quint32 x = 0; x < ancho; ++x) {
            const auto *o = reinterpret_cast<const uchar *>(fila + octetos * x);
            quint32 p = 0;
            // The bytes 10 20 30 (hex) give 0x302010 when orden is 0, lowest byte first, and
            // 0x102030 otherwise.
            for (quint32 k = 0; k < octetos; ++k)
                p |= quint32(o[k]) << 8 * (orden == 0 ? k : octetos - 1 - k);
            int canal[3];
            // The mask's trailing zeros give the shift: 0xff0000 shifts by 16, so 0x336699 yields
            // a red of 0x33. The added bit 31 keeps the count at 31 for an empty mask, as a shift
            // by 32 would be undefined.
            for (int k = 0; k < 3; ++k)
                canal[k] =
                    int((p & mascaras[k]) >> std::countr_zero(mascaras[k] | 1u << 31)) & 0xff;
            destino[x] = qRgb(canal[0], canal[1], canal[2]);
        }
    }
    return imagen;
}
