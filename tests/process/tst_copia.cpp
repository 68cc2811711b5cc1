/*
 * Checks that a single copy of the program can hold the lock and that the lock ends with its
 * process. The rival copy is a helper process that reports "listo" when it got the lock and
 * "ocupado" when it did not.
 */
#include "process/CopiaEnEjecucion.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCopia : public QObject
{
    Q_OBJECT

private slots:
    void copiaMatadaNoBloquea();
    void laCopiaQueLoTieneLoConserva();

private:
    static void arrancar(QProcess &ayudante, const QByteArray &esperado);
};

void TestCopia::arrancar(QProcess &ayudante, const QByteArray &esperado)
{
    ayudante.start(QStringLiteral(AYUDANTE), {u"cerrojo"_s});
    QVERIFY(ayudante.waitForStarted());
    QVERIFY(ayudante.waitForReadyRead(30000));
    QCOMPARE(ayudante.readLine().trimmed(), esperado);
}

void TestCopia::copiaMatadaNoBloquea()
{
    QProcess primera;
    arrancar(primera, "listo");
    QVERIFY(OtraCopiaEnEjecucion());
    QVERIFY(!OtraCopiaEnEjecucion("otro-programa"));

    // Killed without a chance to clean up: the next copy starts all the same.
    primera.kill();
    QVERIFY(primera.waitForFinished(30000));
    QProcess segunda;
    arrancar(segunda, "listo");
    segunda.closeWriteChannel();
    QVERIFY(segunda.waitForFinished(30000));
}

void TestCopia::laCopiaQueLoTieneLoConserva()
{
    // This process takes the lock here and keeps it, so this test has to run after the one whose
    // helper expects to get it.
    QVERIFY(!OtraCopiaEnEjecucion());
    QVERIFY(!OtraCopiaEnEjecucion()); // asked again: still ours
    QProcess segunda;
    arrancar(segunda, "ocupado");
    segunda.closeWriteChannel();
    QVERIFY(segunda.waitForFinished(30000));
}

QTEST_GUILESS_MAIN(TestCopia)
#include "tst_copia.moc"
