/*
 * Checks how a data source such as CAJA1\ORVANE is turned into a host and a port. The separate
 * steps are tested on plain data: splitting the text, reading the port out of a reply, where 0
 * means no usable port, and building the question. The last two tests run ConectarBD whole against
 * a fake browser and a fake TDS server on loopback addresses. One follows the port from the reply
 * to the login, the other times a lookup that gets no answer.
 */
#include "base/ErrorSistema.h"
#include "data/client/InstanciaSql.h"
#include "data/database/BaseDatos.h"
#include "tests/app/CarpetasPrograma.h"
#include "tests/app/NavegadorSqlFalso.h"
#include "tests/data/database/CredencialesPrueba.h"
#include "tests/data/database/ServidorTdsFalso.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

// Finding a named instance's port: the browser's replies, and the connection
// that follows them, bounded by the login timeout.
class TestInstanciaSql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void separar_data();
    void separar();
    void respuesta_data();
    void respuesta();
    void pregunta();
    void conectaAlPuertoDicho();
    void sinRespuesta_data();
    void sinRespuesta();
};

namespace
{
// Loopback addresses of this test alone, so their UDP port 1434 is free.
constexpr char DireccionConBrowser[] = "127.31.42.1";
constexpr char DireccionMuda[] = "127.31.42.2";
constexpr char DireccionSinBrowser[] = "127.31.42.3";

// Frames the data as a reply: type byte 5, the length in two bytes with the low one first, then
// the text. For 300 bytes of data the length bytes are 0x2C and 0x01, since 300 = 1 * 256 + 44.
QByteArray Respuesta(const QByteArray &datos)
{
    return QByteArray(1, 5) + char(datos.size() & 0xFF) + char(datos.size() >> 8) + datos;
}

AjustesBD FreeTds(int segundos)
{
    AjustesBD ajustes;
    ajustes.segundosLogin = segundos;
    return ajustes;
}
} // namespace

void TestInstanciaSql::initTestCase()
{
    // FreeTDS reads its protocol version from this variable, so it has to be set before a test
    // connects.
    qputenv("TDSVER", "7.0");
    // The login reaches no server here, but the station reads it first.
    EscribirCredenciales(CarpetasPrograma::Credenciales, QFile::ReadOwner | QFile::WriteOwner);
}

void TestInstanciaSql::separar_data()
{
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QString>("servidor"); // null: nothing to look up
    QTest::addColumn<QString>("instancia");
    QTest::newRow("con instancia") << u"CAJA1\\ORVANE"_s << u"CAJA1"_s << u"ORVANE"_s;
    QTest::newRow("blancos") << u" CAJA1 \\ ORVANE "_s << u"CAJA1"_s << u"ORVANE"_s;
    QTest::newRow("sin instancia") << u"CAJA1"_s << QString() << QString();
    QTest::newRow("con puerto") << u"CAJA1,1433"_s << QString() << QString();
    // A port in the source leaves nothing to ask the browser, even when an instance is named too.
    QTest::newRow("instancia y puerto") << u"CAJA1\\ORVANE,1433"_s << QString() << QString();
    QTest::newRow("sin servidor") << u"\\ORVANE"_s << QString() << QString();
    QTest::newRow("instancia vacía") << u"CAJA1\\"_s << QString() << QString();
}

void TestInstanciaSql::separar()
{
    QFETCH(QString, origen);
    QFETCH(QString, servidor);
    QFETCH(QString, instancia);
    const auto destino = InstanciaSql::Separar(origen);
    // A null servidor in the row expects an empty optional, which is why those rows use QString()
    // and not an empty literal.
    QCOMPARE(destino.has_value(), !servidor.isNull());
    if (destino) {
        QCOMPARE(destino->servidor, servidor);
        QCOMPARE(destino->instancia, instancia);
    }
}

void TestInstanciaSql::respuesta_data()
{
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<int>("puerto");
    const QByteArray una = "ServerName;CAJA1;InstanceName;ORVANE;IsClustered;No;"
                           "Version;15.0.2000.5;tcp;50123;;";
    QTest::newRow("una instancia") << Respuesta(una) << 50123;
    QTest::newRow("otras mayúsculas")
        << Respuesta("ServerName;C;InstanceName;orvane;tcp;1500;;") << 1500;
    // The port must come from ORVANE's own record: stopping at the first tcp would give 1600. The
    // np pair before it must be stepped over as well.
    QTest::newRow("la segunda de dos")
        << Respuesta("ServerName;C;InstanceName;OTRA;tcp;1600;;"
                     "ServerName;C;InstanceName;ORVANE;np;\\\\C\\pipe\\sql;tcp;1700;;")
        << 1700;
    QTest::newRow("otra instancia") << Respuesta("ServerName;C;InstanceName;OTRA;tcp;1600;;") << 0;
    QTest::newRow("sin tcp") << Respuesta("ServerName;C;InstanceName;ORVANE;np;\\\\C\\p;;") << 0;
    QTest::newRow("puerto no numérico")
        << Respuesta("ServerName;C;InstanceName;ORVANE;tcp;x1;;") << 0;
    // Ports end at 65535. Cut to 16 bits, 70000 would pass for port 4464.
    QTest::newRow("puerto fuera de rango")
        << Respuesta("ServerName;C;InstanceName;ORVANE;tcp;70000;;") << 0;
    // The header still announces the full length while the text now ends in "tcp;50". Without the
    // length check this would be read as port 50.
    QTest::newRow("largo mayor que los datos") << Respuesta(una).chopped(5) << 0;
    QTest::newRow("otro tipo") << QByteArray(1, 4) + Respuesta(una).mid(1) << 0;
    // Two bytes are less than the three of type and length, so the length itself cannot be read.
    QTest::newRow("solo la cabecera") << QByteArray("\x05\x00", 2) << 0;
    QTest::newRow("vacía") << QByteArray() << 0;
}

void TestInstanciaSql::respuesta()
{
    QFETCH(QByteArray, respuesta);
    QFETCH(int, puerto);
    QCOMPARE(int(InstanciaSql::PuertoEnRespuesta(respuesta, u"ORVANE"_s)), puerto);
}

void TestInstanciaSql::pregunta()
{
    // The size is given because the closing zero byte is part of the question: 1 type byte, 6
    // letters and the zero make 8.
    QCOMPARE(InstanciaSql::Pregunta(u"ORVANE"_s), QByteArray("\x04ORVANE\0", 8));
}

// The login goes to the port the browser gave, on the configured host.
void TestInstanciaSql::conectaAlPuertoDicho()
{
    ServidorTdsFalso servidor(false, DireccionConBrowser);
    NavegadorSqlFalso navegador(DireccionConBrowser, servidor.puerto());
    QVERIFY(navegador.escuchando());
    // The attempt ends in an error even though the server is reached, so the proof lies in what
    // the two fakes received, checked below.
    QVERIFY_THROWS_EXCEPTION(ErrorSistema,
                             ConectarBD(u"VeltoEP"_s,
                                        QLatin1StringView(DireccionConBrowser) + u"\\ORVANE"_s,
                                        FreeTds(5)));
    QCOMPARE(navegador.instancia(), "ORVANE");
    QVERIFY(servidor.esperarLogin());
    QCOMPARE(servidor.baseDatos, u"VeltoEP"_s);
}

void TestInstanciaSql::sinRespuesta_data()
{
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<bool>("navegadorMudo");
    QTest::newRow("navegador mudo") << QString::fromLatin1(DireccionMuda) << true;
    QTest::newRow("sin navegador") << QString::fromLatin1(DireccionSinBrowser) << false;
}

// A host that never tells the port fails within the login timeout, naming
// the host and the instance. The bound is loose on purpose; the driver's own
// lookup took 16 s whatever the timeout said.
void TestInstanciaSql::sinRespuesta()
{
    QFETCH(QString, direccion);
    QFETCH(bool, navegadorMudo);
    // Optional, so that in the second case nothing listens on the address at all.
    std::optional<NavegadorSqlFalso> navegador;
    if (navegadorMudo) {
        navegador.emplace(qPrintable(direccion), 0);
        QVERIFY(navegador->escuchando());
    }
    QElapsedTimer reloj;
    reloj.start();
    try {
        ConectarBD(u"VeltoEP"_s, direccion + u"\\ORVANE"_s, FreeTds(1));
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        qInfo("%s after %lld ms", qPrintable(e.texto()), qlonglong(reloj.elapsed()));
        QVERIFY2(e.descripcion().contains(direccion), qPrintable(e.texto()));
        QVERIFY2(e.descripcion().contains(u"ORVANE"_s), qPrintable(e.texto()));
    }
    QVERIFY2(reloj.elapsed() < 8000, "the login timeout was not kept");
    if (navegador)
        QCOMPARE(navegador->instancia(), "ORVANE");
}

QTEST_GUILESS_MAIN(TestInstanciaSql)
#include "tst_instanciasql.moc"
