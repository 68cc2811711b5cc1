// The demo shop's own message fits the banner whole: no sentence is cut by
// the rule that drops the rows that do not fit.
#include "gui/screen/CargarMensaje.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestMensajeDemo : public QObject
{
    Q_OBJECT

private slots:
    void cabeEntero();
};

void TestMensajeDemo::cabeEntero()
{
    frmProductos ventana;
    EtiquetaMensaje *banner = ventana.lblMensaje;
    banner->setText(CargarMensaje(QStringLiteral(DEMO_CARPETA)));
    QVERIFY(banner->text().contains(u"¡Bienvenidos"_s));
    const int visibles = banner->FilasVisibles();
    // The same text in a banner with no bottom: every row it has.
    banner->resize(banner->width(), 100000);
    const int todas = banner->FilasVisibles();
    QVERIFY(todas > 1);
    QCOMPARE(visibles, todas);
}

QTEST_MAIN(TestMensajeDemo)
#include "tst_mensajedemo.moc"
