// eSpeak NG's voice without a sound device: the samples go to memory.
#include "speech/VozEspeak.h"
#include "tests/speech/SalidaMemoria.h"

#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{
const QString Corto = u"uno"_s;
const QString Medio = u"Arroz blanco, dos dólares con setenta centavos"_s;
const QString Largo = u"Un millón doscientos treinta y cuatro mil quinientos sesenta y siete "
                      "dólares con cincuenta centavos, el precio de la casa entera"_s;

// Says the text alone on a fresh voice and returns its samples.
QList<qint16> Sintetizar(const QString &texto)
{
    auto salida = std::make_unique<SalidaMemoria>();
    SalidaMemoria &memoria = *salida;
    VozEspeak voz(std::move(salida), "es-419");
    voz.Decir(texto);
    if (!QTest::qWaitFor([&] { return voz.Callada(); }))
        return {};
    const QList<QList<qint16>> textos = memoria.Textos();
    return textos.size() == 1 ? textos[0] : QList<qint16>();
}

// Two lengths of the same text: the synthesiser varies a little from run to run.
bool Parecidos(qsizetype a, qsizetype b)
{
    return std::abs(a - b) * 50 < b;
}

int Pico(const QList<qint16> &muestras)
{
    int pico = 0;
    for (qint16 m : muestras)
        pico = std::max(pico, std::abs(int(m)));
    return pico;
}
} // namespace

class TestVozEspeak : public QObject
{
    Q_OBJECT

private slots:
    void sintesis();
    void cortaAlSiguiente();
    void terminaHablando();
    void vocesSeguidas();
    void textoVacio();
    void segundaVozEspera();
};

void TestVozEspeak::sintesis()
{
    const QList<qint16> corto = Sintetizar(Corto);
    const QList<qint16> medio = Sintetizar(Medio);
    const QList<qint16> largo = Sintetizar(Largo);
    QVERIFY(Pico(corto) > 1000); // not silent
    QVERIFY(Pico(medio) > 1000);
    QVERIFY(corto.size() < medio.size());
    QVERIFY(medio.size() < largo.size());
    QVERIFY(Parecidos(Sintetizar(Medio).size(), medio.size())); // the same text, as long
}

void TestVozEspeak::cortaAlSiguiente()
{
    const QList<qint16> largo = Sintetizar(Largo);
    const QList<qint16> medio = Sintetizar(Medio);
    auto salida = std::make_unique<SalidaMemoria>();
    SalidaMemoria &memoria = *salida;
    VozEspeak voz(std::move(salida), "es-419");

    // The voice's thread is held in the device with the first piece of the
    // long text; the next text is handed over at once all the same.
    memoria.Retener();
    voz.Decir(Largo);
    QTRY_VERIFY(memoria.Esperando());
    voz.Decir(Medio);
    QVERIFY(!voz.Callada());
    memoria.Soltar();
    QTRY_VERIFY(voz.Callada());

    const QList<QList<qint16>> textos = memoria.Textos();
    QCOMPARE(textos.size(), 2);
    QVERIFY(!textos[0].isEmpty());
    QVERIFY(textos[0].size() < largo.size() / 4);       // cut off after its first piece
    QVERIFY(Parecidos(textos[1].size(), medio.size())); // the next one said whole
    QCOMPARE(memoria.Cortes(), 2);                      // what was still playing dropped
    QCOMPARE(memoria.Frecuencia(), 22050);
}

void TestVozEspeak::terminaHablando()
{
    // A voice that goes while it speaks stops between two pieces: its
    // destruction returns instead of saying the rest.
    auto salida = std::make_unique<SalidaMemoria>();
    SalidaMemoria &memoria = *salida;
    VozEspeak voz(std::move(salida), "es-419");
    memoria.Retener();
    voz.Decir(Largo);
    QTRY_VERIFY(memoria.Esperando());
    memoria.Soltar();
}

void TestVozEspeak::vocesSeguidas()
{
    // Windows come and go, each with its voice, often mid-sentence. (The
    // engine read freed memory when each voice had a thread of its own.)
    const QStringList textos = {u"tres"_s, Medio, u"Precio fijo, veinticinco dólares"_s, Largo};
    for (int i = 0; i < 60; ++i) {
        VozEspeak voz(std::make_unique<SalidaMemoria>(), "es-419");
        voz.Decir(textos[i % textos.size()]);
        if (i % 3 != 2)
            QTRY_VERIFY(voz.Callada());
    }
}

void TestVozEspeak::textoVacio()
{
    auto salida = std::make_unique<SalidaMemoria>();
    SalidaMemoria &memoria = *salida;
    VozEspeak voz(std::move(salida), "es-419");
    voz.Decir(QString());
    QTRY_VERIFY(voz.Callada());
    voz.Decir(Corto);
    QTRY_VERIFY(voz.Callada());
    QVERIFY(Pico(memoria.Textos().last()) > 1000);
}

void TestVozEspeak::segundaVozEspera()
{
    // One engine: a second voice speaks once the first is gone, and one that
    // goes before its turn simply leaves the queue.
    auto primera = std::make_unique<VozEspeak>(std::make_unique<SalidaMemoria>(), "es-419");
    auto salida = std::make_unique<SalidaMemoria>();
    SalidaMemoria &memoria = *salida;
    auto segunda = std::make_unique<VozEspeak>(std::move(salida), "es-419");
    {
        VozEspeak sinTurno(std::make_unique<SalidaMemoria>(), "es-419");
        sinTurno.Decir(Corto);
    }
    segunda->Decir(Corto);
    primera->Decir(Corto);
    QTRY_VERIFY(primera->Callada());
    QVERIFY(!segunda->Callada());
    QVERIFY(memoria.Textos().isEmpty());
    primera.reset();
    QTRY_VERIFY(segunda->Callada());
    QCOMPARE(memoria.Textos().size(), 1);
}

QTEST_GUILESS_MAIN(TestVozEspeak)
#include "tst_vozespeak.moc"
