#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A display server of the test's own: an Xvfb started on a free display
// (-displayfd, never a fixed number), with the keyboard of a bar-code
// scanner (XTest through xdotool) and the server's own picture of the
// screen (its screen memory, in xwd's format). The server ends with the object.
class ServidorX
{
public:
    ServidorX() = default;
    ~ServidorX();
    ServidorX(const ServidorX &) = delete;
    ServidorX &operator=(const ServidorX &) = delete;

    // Starts the server; an empty answer means it runs, otherwise it says why not.
    QString Iniciar(QSize pantalla);
    // The value of DISPLAY for the server's clients, such as ":3".
    QString Pantalla() const { return m_pantalla; }

    // Waits until a visible top-level window of that title is mapped and
    // returns where it lies; an empty rectangle when none came in time.
    QRect EsperarVentana(const QString &titulo, int milisegundos);
    // Types the text as a keyboard-wedge scanner does, then Enter.
    QString Escanear(const QString &codigo);
    // The same in two steps: the text alone, then Enter.
    QString Teclear(const QString &texto);
    QString Intro();
    // Presses one key, by its X name ("Tab", "Down").
    QString Pulsar(const QString &tecla);
    // The whole screen as the server holds it; a null image when it failed.
    QImage Capturar(QString *error = nullptr);

private:
    QString Ejecutar(const QString &programa, const QStringList &argumentos,
                     QByteArray *salida = nullptr);

    QTemporaryDir m_carpeta; // the screen's memory (Xvfb -fbdir)
    QProcess m_xvfb;
    QString m_pantalla;
};

// The picture of an X window dump (xwd's format) of 24 or 32 bits per pixel
// in true colour; a null image for anything else.
QImage LeerXwd(const QByteArray &datos);
