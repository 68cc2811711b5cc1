/*
 * Checks what CargarMensaje returns for a Mensaje.txt in a given folder, or beside the executable
 * when none is given. Lines are expected to end in CR LF whatever the file used, the bytes to be
 * read as UTF-8 or else as Windows-1252, and a missing or unreadable file to give an empty string.
 * Every run starts with an empty temporary folder from init, into which escribir puts the bytes of
 * the case.
 */
#include "gui/screen/CargarMensaje.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCargarMensaje : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lineas_data();
    void lineas();
    void sinArchivo();
    void ilegible_data();
    void ilegible();
    void carpetaDelPrograma();

private:
    void escribir(const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_carpeta;
};

void TestCargarMensaje::init()
{
    // Runs before every data row as well; replacing the pointer deletes the previous folder with
    // its file.
    m_carpeta = std::make_unique<QTemporaryDir>();
}

void TestCargarMensaje::escribir(const QByteArray &bytes)
{
    // The file closes at the end of this method, so the bytes are on disk before the caller reads
    // them.
    QFile archivo(m_carpeta->filePath(u"Mensaje.txt"_s));
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(bytes);
}

void TestCargarMensaje::lineas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("tres lineas CR LF") << "A\r\nB\r\nC\r\n"_ba << u"A\r\nB\r\nC\r\n"_s;
    // The last line gets a break even when the file has none, while the empty file further down
    // gives no line at all.
    QTest::newRow("ultima sin salto") << "A\r\nB\r\nC"_ba << u"A\r\nB\r\nC\r\n"_s;
    QTest::newRow("saltos LF") << "A\nB\n"_ba << u"A\r\nB\r\n"_s;
    QTest::newRow("CR solo") << "A\rB"_ba << u"A\r\nB\r\n"_s;
    QTest::newRow("linea vacia en medio") << "A\r\n\r\nB\r\n"_ba << u"A\r\n\r\nB\r\n"_s;
    // Empty lines are kept: two breaks in, two breaks out.
    QTest::newRow("solo lineas vacias") << "\r\n\r\n"_ba << u"\r\n\r\n"_s;
    QTest::newRow("archivo vacio") << QByteArray() << QString();
    QTest::newRow("espacios se conservan") << "  Ofertas  \r\n"_ba << u"  Ofertas  \r\n"_s;
    // The bytes 80, 93 and 94 are the euro sign and curly quotes in Windows-1252 but control
    // characters in Latin-1, so this row tells the two apart.
    QTest::newRow("Windows-1252")
        << "Bienvenido a Caf\xe9 Ni\xf1o\r\nPrecios \x80 \x93ok\x94\r\n"_ba
        << u"Bienvenido a Café Niño\r\nPrecios € “ok”\r\n"_s;
    QTest::newRow("UTF-8 sin BOM") << "Caf\xc3\xa9 \xe2\x82\xac\n"_ba << u"Café €\r\n"_s;
    // The literal is split because a hexadecimal escape takes every hex digit that follows, and
    // the C and a of "Caf" are such digits. The mark itself must not appear in the message.
    QTest::newRow("UTF-8 con BOM") << "\xef\xbb\xbf"
                                      "Caf\xc3\xa9\r\nNi\xc3\xb1o"_ba
                                   << u"Café\r\nNiño\r\n"_s;
    // Bytes that open a UTF-8 sequence the file never finishes.
    QTest::newRow("1252 acaba en byte inicial") << "Caf\xe9"_ba << u"Café\r\n"_s;
    // E2 82 begins the three bytes of the euro sign; without the third they are read as two
    // Windows-1252 characters.
    QTest::newRow("1252 acaba en dos bytes de tres")
        << "Ofertas \xe2\x82"_ba << u"Ofertas â‚\r\n"_s;
    // A Windows-1252 text that happens to hold a valid UTF-8 pair reads as UTF-8;
    // a lone lead byte is not valid UTF-8 and keeps the whole file in 1252.
    QTest::newRow("1252 con byte suelto") << "\xc3 y \xa9"_ba << u"Ã y ©\r\n"_s;
    // Bytes to which Windows-1252 gives no character come out as the control characters of the
    // same number.
    QTest::newRow("bytes indefinidos 1252")
        << "\x81\x8d\x8f\x90\x9d"_ba << u"\u0081\u008d\u008f\u0090\u009d\r\n"_s;
}

void TestCargarMensaje::lineas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensaje);
    escribir(bytes);
    QCOMPARE(CargarMensaje(m_carpeta->path()), mensaje);
}

void TestCargarMensaje::sinArchivo()
{
    QCOMPARE(CargarMensaje(m_carpeta->path()), QString());
}

void TestCargarMensaje::ilegible_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("carpeta con ese nombre") << u"carpeta"_s;
    QTest::newRow("sin permiso de lectura") << u"permiso"_s;
    QTest::newRow("error al leer") << u"lectura"_s;
}

void TestCargarMensaje::ilegible()
{
    QFETCH(QString, caso);
    const QString ruta = m_carpeta->filePath(u"Mensaje.txt"_s);
    if (caso == u"carpeta") {
        // A folder of that name exists but cannot be read as a file.
        QVERIFY(QDir().mkdir(ruta));
    } else if (caso == u"permiso") {
        escribir("A\r\n"_ba);
        QVERIFY(QFile::setPermissions(ruta, QFileDevice::Permissions()));
        // Some users, such as root, can read the file without any permission; the case then proves
        // nothing and is skipped.
        QFile prueba(ruta);
        if (prueba.open(QIODevice::ReadOnly))
            QSKIP("running as a user who reads every file");
    } else {
        // Opens as a regular file and fails on the first read.
        QVERIFY(QFile::link(u"/proc/self/mem"_s, ruta));
    }
    QCOMPARE(CargarMensaje(m_carpeta->path()), QString());
}

void TestCargarMensaje::carpetaDelPrograma()
{
    // Without a folder the file is looked for beside the executable.
    const QString ruta = QCoreApplication::applicationDirPath() + u"/Mensaje.txt"_s;
    // Clears what an interrupted run may have left, so that the first check really finds no file.
    QFile::remove(ruta);
    QCOMPARE(CargarMensaje(), QString());
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write("Hola\n");
    // Closing writes out the buffered bytes before CargarMensaje opens the file.
    archivo.close();
    const QString mensaje = CargarMensaje();
    // Removed before the comparison, because a failing QCOMPARE leaves the function at once and
    // the file would stay beside the executable.
    QFile::remove(ruta);
    QCOMPARE(mensaje, u"Hola\r\n"_s);
}

// Creates a QCoreApplication, which applicationDirPath needs, and requires no display.
QTEST_GUILESS_MAIN(TestCargarMensaje)
#include "tst_cargarmensaje.moc"
