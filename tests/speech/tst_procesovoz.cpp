// The voice program on its own, fed by this test as the station feeds it:
// a newer text cuts off the one being said. Its samples are counted at a
// sound card's pace into a file (VELTOEP_VOZ_REGISTRO), no device needed.
#include "speech/CanalVoz.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{
const QString Corto = u"uno"_s;
const QString Largo = u"Un millón doscientos treinta y cuatro mil quinientos sesenta y siete "
                      "dólares con cincuenta centavos, el precio de la casa entera"_s;
constexpr int Frecuencia = 22050;
} // namespace

class TestProcesoVoz : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cortaAlSiguiente();
    void terminaConElCanal();

private:
    void enviar(quint64 numero, const QString &texto);
    // The samples of each text begun, in order.
    QList<qint64> textos() const;
    // Waits until the voice has said `cuantos` texts and the last one no longer grows.
    bool esperarCallada(int cuantos);

    QTemporaryDir m_dir;
    QString m_registro;
    int m_socket = -1;
    pid_t m_voz = -1;
};

void TestProcesoVoz::init()
{
    m_registro =
        m_dir.filePath(u"registro-%1"_s.arg(QString::fromLatin1(QTest::currentTestFunction())));
    qputenv("VELTOEP_VOZ_REGISTRO", m_registro.toLocal8Bit());
    int par[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, par), 0);
    m_voz = CanalVoz::Lanzar(VOZ, par[1]);
    ::close(par[1]);
    m_socket = par[0];
    QVERIFY(m_voz > 0);
}

void TestProcesoVoz::cleanup()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    if (m_voz > 0) {
        ::kill(m_voz, SIGKILL);
        ::waitpid(m_voz, nullptr, 0);
    }
    m_voz = -1;
}

void TestProcesoVoz::enviar(quint64 numero, const QString &texto)
{
    const QByteArray paquete = CanalVoz::Paquete(numero, texto.toUtf8());
    QCOMPARE(::send(m_socket, paquete.constData(), size_t(paquete.size()), MSG_NOSIGNAL),
             ssize_t(paquete.size()));
}

QList<qint64> TestProcesoVoz::textos() const
{
    QFile f(m_registro);
    QList<qint64> cuentas;
    if (!f.open(QIODevice::ReadOnly))
        return cuentas;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea == "texto")
            cuentas.append(0);
        else if (linea.startsWith("muestras ") && !cuentas.isEmpty())
            cuentas.last() += linea.mid(9).toLongLong();
    }
    return cuentas;
}

bool TestProcesoVoz::esperarCallada(int cuantos)
{
    return QTest::qWaitFor(
        [&] {
            const QList<qint64> antes = textos();
            QTest::qWait(400); // longer than a piece takes to sound
            return antes.size() == cuantos && antes.last() > 0 && textos() == antes;
        },
        30000);
}

void TestProcesoVoz::cortaAlSiguiente()
{
    enviar(1, Corto);
    QVERIFY(esperarCallada(1));
    const qint64 corto = textos().at(0);

    // The long text lasts seconds at the card's pace; the next one comes
    // once it has begun to sound.
    enviar(2, Largo);
    QVERIFY(QTest::qWaitFor([&] { return textos().size() == 2 && textos().at(1) > 0; }, 30000));
    enviar(3, Corto);
    QVERIFY(esperarCallada(3));
    const QList<qint64> dichos = textos();
    QVERIFY2(dichos.at(1) < Frecuencia, "the long text was not cut off"); // under a second of it
    QVERIFY(std::abs(dichos.at(2) - corto) * 50 < corto); // the newer one said whole

    // A number that does not grow is an old text: not said.
    enviar(2, Largo);
    QTest::qWait(500);
    QCOMPARE(textos().size(), 3);
}

// The station's end of the socket closing (it ended) ends the voice.
void TestProcesoVoz::terminaConElCanal()
{
    enviar(1, Largo);
    ::close(m_socket);
    m_socket = -1;
    int estado = -1;
    QVERIFY(QTest::qWaitFor([&] { return ::waitpid(m_voz, &estado, WNOHANG) == m_voz; }, 10000));
    m_voz = -1;
    QVERIFY(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

QTEST_GUILESS_MAIN(TestProcesoVoz)
#include "tst_procesovoz.moc"
