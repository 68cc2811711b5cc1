// The application set-up that the station, the render and the benchmarks share.
#include "app/Aplicacion.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// The OK button of Qt's own message box, as the fatal-error box shows it.
QString BotonAceptar()
{
    QMessageBox caja(QMessageBox::Critical, u"VeltoEP"_s, u"Error"_s, QMessageBox::Ok);
    return caja.button(QMessageBox::Ok)->text();
}
} // namespace

class TestAplicacion : public QObject
{
    Q_OBJECT

private slots:
    void creadaBajoRegionalEspanola();
    void traduccion_data();
    void traduccion();
};

// main builds the application under es_EC, as the demo station runs.
void TestAplicacion::creadaBajoRegionalEspanola()
{
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_Use96Dpi));
    QCOMPARE(BotonAceptar(), u"Aceptar"_s);
}

void TestAplicacion::traduccion_data()
{
    QTest::addColumn<QString>("regional");
    QTest::addColumn<QString>("boton");
    QTest::newRow("ecuador") << u"es_EC"_s << u"Aceptar"_s;
    QTest::newRow("espana") << u"es_ES"_s << u"Aceptar"_s;
    // Qt's English stays for a station set to another language.
    QTest::newRow("ingles") << u"en_US"_s << u"OK"_s;
    QTest::newRow("portugues") << u"pt_BR"_s << u"OK"_s;
    QTest::newRow("c") << u"C"_s << u"OK"_s;
    // Back again after a language without one: the old one was removed.
    QTest::newRow("otra vez") << u"es_MX"_s << u"Aceptar"_s;
}

void TestAplicacion::traduccion()
{
    QFETCH(QString, regional);
    QFETCH(QString, boton);
    QCOMPARE(Aplicacion::TraducirQt(QLocale(regional)), boton == u"Aceptar"_s);
    QCOMPARE(BotonAceptar(), boton);
}

int main(int argc, char **argv)
{
    qputenv("LC_ALL", "es_EC.UTF-8");
    const auto app = Aplicacion::Crear(argc, argv);
    TestAplicacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_aplicacion.moc"
