#include "platform/process/PeticionTerminar.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int SiguioEsperando = 42;

enum class Orden {
    PeticionYEspera,       // the request comes, then the wait begins
    PeticionTomadaYEspera, // the loop took the request before the wait
    SoloEspera,
    EsperaYPeticion, // the request comes while it waits
};

// Runs the order in a child with the loop running and `estado` asked of a
// stop; its exit status, SiguioEsperando when nothing ended it.
int Estado(Orden orden, int estado)
{
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        AtenderEnElBucle();
        if (estado >= 0)
            TerminarAlPedirloCon(estado);
        if (orden == Orden::EsperaYPeticion) {
            const EsperaSinEventos espera;
            TerminarSiEsperaSinEventos();
        } else {
            if (orden != Orden::SoloEspera)
                TerminarSiEsperaSinEventos();
            if (orden == Orden::PeticionTomadaYEspera)
                TerminarSiNoHayOrden();
            const EsperaSinEventos espera;
        }
        ::_exit(SiguioEsperando);
    }
    int estadoHijo = 0;
    if (hijo < 0 || ::waitpid(hijo, &estadoHijo, 0) != hijo || !WIFEXITED(estadoHijo))
        return -1;
    return WEXITSTATUS(estadoHijo);
}
} // namespace

class TestPeticionTerminar : public QObject
{
    Q_OBJECT

private slots:
    void esperaSinEventos_data();
    void esperaSinEventos();
};

void TestPeticionTerminar::esperaSinEventos_data()
{
    QTest::addColumn<Orden>("orden");
    QTest::addColumn<int>("pedido");
    QTest::addColumn<int>("esperado");
    // A request the loop has not taken cannot reach it once the wait began.
    QTest::newRow("request, then wait") << Orden::PeticionYEspera << -1 << 0;
    QTest::newRow("request, then wait, error shown") << Orden::PeticionYEspera << 3 << 3;
    QTest::newRow("request while waiting") << Orden::EsperaYPeticion << -1 << 0;
    QTest::newRow("request taken by the loop")
        << Orden::PeticionTomadaYEspera << -1 << SiguioEsperando;
    QTest::newRow("no request") << Orden::SoloEspera << -1 << SiguioEsperando;
}

void TestPeticionTerminar::esperaSinEventos()
{
    QFETCH(Orden, orden);
    QFETCH(int, pedido);
    QFETCH(int, esperado);
    QCOMPARE(Estado(orden, pedido), esperado);
}

QTEST_APPLESS_MAIN(TestPeticionTerminar)
#include "tst_peticionterminar.moc"
