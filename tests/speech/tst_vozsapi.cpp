// The Windows voice through the system's speech interface, as far as Wine
// has one: Wine makes the voice and lists voices but does not speak (its
// SpVoice::Speak is not implemented), so what is said and how it sounds are
// left to a real Windows.
#include "speech/VozSapi.h"

#include <QTest>

class TestVozSapi : public QObject
{
    Q_OBJECT

private slots:
    void laEstacionHablaConSapi();
};

void TestVozSapi::laEstacionHablaConSapi()
{
    for (bool espana : {true, false}) {
        const VozSapi voz(espana);
        QVERIFY(voz.Lista());
    }
    // With no test maker the station's voice is this one, not the silent one.
    const std::unique_ptr<Voz> estacion = CrearVoz();
    QVERIFY(dynamic_cast<VozSapi *>(estacion.get()));
    // Asynchronous: each call returns while the text would still be said.
    estacion->Decir(QStringLiteral("Leche entera, $0,85"));
    estacion->Decir(QStringLiteral("<volume level=\"0\"/>Pan, $0,25"));
}

QTEST_MAIN(TestVozSapi)
#include "tst_vozsapi.moc"
