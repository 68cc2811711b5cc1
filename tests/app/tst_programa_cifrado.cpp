// The real program against the SQL Server test server with TLS inside the
// pre-login, judged on the wire (every byte the station sent) and on the
// screen: with Encrypt at request or require the password crosses in no
// readable form and a scan still shows the article's price; require refuses
// a server whose certificate no authority it trusts signed, or one made for
// another name, before any login leaves the station.
#include "tools/servidor_tds/ServidorTds.h"

#include "tests/app/CarpetasPrograma.h"
#include "tests/gui/screen/JuezPantalla.h"
#include "tests/gui/screen/ServidorX.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace
{
const QString Direccion = DireccionDePrueba(0);
constexpr auto Clave = "pzdwhotlue5"; // the login in CarpetasPrograma::Credenciales
constexpr auto CodigoArticulo = "7864521000016";
constexpr auto PrecioArticulo = "$2,70"; // arroz blanco 2 kg under es_EC

// The forms a password takes in a login: as typed, in UTF-16, and as TDS
// writes it (UTF-16, each byte's halves swapped and XORed with 0xA5).
QList<QByteArray> FormasClave()
{
    const QString clave = QString::fromLatin1(Clave);
    const QByteArray utf16(reinterpret_cast<const char *>(clave.utf16()), clave.size() * 2);
    QByteArray revuelta = utf16;
    for (char &c : revuelta) {
        const auto b = quint8(c);
        c = char(quint8((b << 4) | (b >> 4)) ^ 0xA5);
    }
    return {clave.toUtf8(), utf16, revuelta};
}

bool Contiene(const QByteArray &cable, const QString &texto)
{
    return cable.contains(
        QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2));
}
} // namespace

class TestProgramaCifrado : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sesion_data();
    void sesion();
    void rechazado_data();
    void rechazado();

private:
    void servidor(bool forzado, const QStringList &nombres = {});
    void ajustes(const QString &cifrado, const QString &autoridades);

    std::optional<QTemporaryDir> m_dir;
    std::optional<ServidorTds> m_servidor;
    QProcess m_programa;
};

void TestProgramaCifrado::init()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
    const QString tienda = m_dir->filePath(u"tienda.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), tienda));
    QFile(tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestProgramaCifrado::cleanup()
{
    if (m_programa.state() != QProcess::NotRunning) {
        m_programa.kill();
        m_programa.waitForFinished();
    }
    m_servidor.reset();
}

void TestProgramaCifrado::servidor(bool forzado, const QStringList &nombres)
{
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_dir->filePath(u"tienda.db"_s);
    o.tls = true;
    o.cifradoForzado = forzado;
    o.nombresCertificado = nombres;
    m_servidor.emplace(o);
    QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
}

// "autoridades": "propia" the server's authority, "otra" an unrelated one.
void TestProgramaCifrado::ajustes(const QString &cifrado, const QString &autoridades)
{
    QString valores = u"\"Source\"=\"%1\"\n\"Encrypt\"=\"%2\"\n"_s.arg(Direccion, cifrado);
    if (autoridades == u"propia"_s)
        valores += u"\"CAFile\"=\"%1\"\n"_s.arg(m_servidor->autoridad());
    else if (autoridades == u"otra"_s)
        valores += u"\"CAFile\"=\"%1\"\n"_s.arg(m_servidor->otraAutoridad());
    CarpetasPrograma::EscribirMaquina(m_dir->path(), valores);
}

void TestProgramaCifrado::sesion_data()
{
    QTest::addColumn<QString>("cifrado");
    QTest::addColumn<bool>("forzado");      // the server encrypts whole sessions
    QTest::addColumn<int>("acordado");      // the server's pre-login answer
    QTest::addColumn<bool>("claveOculta");  // not even the login's form of the password
    QTest::addColumn<bool>("codigoOculto"); // nor the scanned code
    // A server that encrypts only what it is asked: the login alone.
    QTest::newRow("request") << u"request"_s << false << 0 << true << false;
    QTest::newRow("request, servidor forzado") << u"request"_s << true << 1 << true << true;
    QTest::newRow("require") << u"require"_s << false << 1 << true << true;
    QTest::newRow("require, servidor forzado") << u"require"_s << true << 1 << true << true;
    // Off offers no TLS: the login crosses as TDS writes it, readable.
    QTest::newRow("off") << u"off"_s << false << 2 << false << false;
}

void TestProgramaCifrado::sesion()
{
    QFETCH(QString, cifrado);
    QFETCH(bool, forzado);
    QFETCH(int, acordado);
    QFETCH(bool, claveOculta);
    QFETCH(bool, codigoOculto);
    servidor(forzado);
    ajustes(cifrado, u"propia"_s);
    ServidorX x;
    const QString fallo = x.Iniciar({1024, 768});
    QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path());
    entorno.remove(u"WAYLAND_DISPLAY"_s);
    entorno.insert(u"DISPLAY"_s, x.Pantalla());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    m_programa.setProcessEnvironment(entorno);
    m_programa.start(QStringLiteral(PROGRAMA), {});
    const QRect lugar = x.EsperarVentana(u"Productos"_s, 30000);
    QVERIFY2(!lugar.isEmpty(), m_programa.readAllStandardError().constData());
    QCOMPARE(x.Escanear(QString::fromLatin1(CodigoArticulo)), QString());
    JuezPantalla juez;
    QString error;
    for (QDeadlineTimer plazo(15000); !plazo.hasExpired(); QTest::qWait(100)) {
        const QImage pantalla = x.Capturar(&error);
        if (pantalla.isNull())
            break;
        error = juez.MuestraTexto(pantalla.copy(lugar), u"txtPrecio"_s,
                                  QString::fromLatin1(PrecioArticulo));
        if (error.isEmpty())
            break;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QCOMPARE(m_servidor->cifrado(), acordado);
    const QByteArray cable = m_servidor->recibido();
    const QList<QByteArray> formas = FormasClave();
    QVERIFY(!cable.contains(formas[0]) && !cable.contains(formas[1]));
    QCOMPARE(cable.contains(formas[2]), !claveOculta);
    QCOMPARE(Contiene(cable, QString::fromLatin1(CodigoArticulo)), !codigoOculto);
}

void TestProgramaCifrado::rechazado_data()
{
    QTest::addColumn<QString>("cifrado");
    QTest::addColumn<bool>("forzado");
    QTest::addColumn<QString>("autoridades"); // empty: the system's
    QTest::addColumn<QStringList>("nombres"); // the certificate's; empty: the server's address
    QTest::newRow("otra autoridad") << u"require"_s << false << u"otra"_s << QStringList();
    QTest::newRow("autoridades del sistema") << u"require"_s << false << QString() << QStringList();
    QTest::newRow("otro nombre") << u"require"_s << false << u"propia"_s
                                 << QStringList{u"127.0.0.1"_s, u"prueba.invalid"_s};
    // A server that demands TLS ends the connection of a client without it.
    QTest::newRow("off, servidor forzado") << u"off"_s << true << u"propia"_s << QStringList();
}

void TestProgramaCifrado::rechazado()
{
    QFETCH(QString, cifrado);
    QFETCH(bool, forzado);
    QFETCH(QString, autoridades);
    QFETCH(QStringList, nombres);
    servidor(forzado, nombres);
    ajustes(cifrado, autoridades);
    m_programa.setProcessEnvironment(CarpetasPrograma::Entorno(m_dir->path()));
    m_programa.start(QStringLiteral(PROGRAMA), {});
    for (QDeadlineTimer plazo(30000); !m_programa.waitForFinished(50);)
        QVERIFY2(m_servidor->versionLogin().isEmpty() && !plazo.hasExpired(),
                 "the station went on to log in");
    const QByteArray salida = m_programa.readAllStandardError();
    QCOMPARE(m_programa.exitCode(), 1);
    QVERIFY2(salida.startsWith("Error "), salida.constData());
    QCOMPARE(m_servidor->versionLogin(), QString()); // no login reached it
    const QByteArray cable = m_servidor->recibido();
    QVERIFY(!cable.isEmpty()); // the pre-login did
    for (const QByteArray &forma : FormasClave())
        QVERIFY(!cable.contains(forma));
    qInfo().noquote() << salida.trimmed();
}

QTEST_MAIN(TestProgramaCifrado)
#include "tst_programa_cifrado.moc"
