// The load of the consultation window: the shop name and the banner.
#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/FuentesPantalla.h"
#include "gui/screen/frmProductos.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Builds a real frmProductos for each case and checks what its construction leaves behind and how
// MostrarNombre sizes the shop name. init and cleanup give each test, and each data row, a window
// of its own in m_ventana. The tests of the banner and of the stored name write their file first
// and then build a second window, because the file has to be there when the constructor runs.
// Expected widths are measured with the font from LetraNombre, so they follow the installed font
// and are not fixed numbers.
class TestFrmProductosCarga : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cargaInicial();
    void nombre_data();
    void nombre();
    void nombreDeExactamente380_data();
    void nombreDeExactamente380();
    void mensajeDeLaCarga();
    void nombreDelRegistro();

private:
    static QFont LetraNombre(double puntos)
    {
        // Has to give the same font as the name labels: widths measured with it are compared with
        // the labels' real widths.
        return FuentesPantalla::Letra(FuentesPantalla::Gotica, puntos, true);
    }
    std::unique_ptr<frmProductos> m_ventana;
};

void TestFrmProductosCarga::init()
{
    // These globals outlive the window, so they are put back before it is built; a value left by
    // another case could otherwise reach the new window.
    gFamilias = false;
    gDescripFamilias.clear();
    gDescripMarcas.clear();
    m_ventana = std::make_unique<frmProductos>();
}

void TestFrmProductosCarga::cleanup()
{
    // QTest runs cleanup after a failed check too, so no window is left over for the next row.
    m_ventana.reset();
}

void TestFrmProductosCarga::cargaInicial()
{
    frmProductos &w = *m_ventana;
    QVERIFY(w.AwkPrecio);
    // Evaluating 2*3 to 6 shows that the control works, beyond the pointer being set.
    w.AwkPrecio->setExpresion(u"2*3"_s);
    QCOMPARE(w.AwkPrecio->Resultado(), 6.0);
    // The interval is in milliseconds, so 7 seconds; the load sets it but must not start the
    // timer.
    QCOMPARE(w.tmrUno->interval(), 7000);
    QVERIFY(!w.tmrUno->isActive());
    QCOMPARE(w.Valores.rsListaPrecios.Cantidad(), 0);
    QCOMPARE(w.txtCodBar->ListaTeclasSiguiente(), u"{Down}"_s);
    w.show();
    // Keyboard focus needs an active window, and it may arrive an event later, hence the retrying
    // check below.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(w.txtCodBar->hasFocus());
}

void TestFrmProductosCarga::nombre_data()
{
    QTest::addColumn<QString>("nombre");
    // A null string stands for a shop without a name; it has to keep the top size of 39.75.
    QTest::newRow("vacio") << QString();
    QTest::newRow("corto") << u"La Llave"_s;
    QTest::newRow("largo") << u"Ferretería y Materiales La Llave de Oro"_s;
    QTest::newRow("minusculas") << u"ferretería"_s;
    // 120 wide letters push the search towards its floor, where the 380 pixel limit is no longer
    // demanded.
    QTest::newRow("larguisimo") << QString(120, u'W');
}

void TestFrmProductosCarga::nombre()
{
    QFETCH(QString, nombre);
    frmProductos &w = *m_ventana;
    w.MostrarNombre(nombre);
    EtiquetaAjustable *blanco = w.lblName[0];
    EtiquetaAjustable *sombra = w.lblName[1];
    const double puntos = blanco->Puntos();

    // 2 points at a time from 39.75, down to the first size that fits, or the floor.
    const double pasos = (39.75 - puntos) / 2;
    // A size of 33.75 gives (39.75 - 33.75) / 2 = 3 steps and passes; 34.75 would give 2.5 and
    // fail.
    QCOMPARE(pasos, std::floor(pasos));
    QVERIFY(puntos >= frmProductos::PuntosMinimosNombre);
    const auto ancho = [&](double p) {
        return QFontMetrics(LetraNombre(p)).horizontalAdvance(nombre);
    };
    // Where the text's ink would start, in the window, with the label's foot on 44.
    const auto tope = [&](double p) {
        const QFontMetrics medida(LetraNombre(p));
        // 46 - 2 is the label's foot and taking off the descent gives the baseline. The ink's top
        // is negative above the baseline: with a descent of 10 and a top of -30 the ink starts at
        // row 4 and fits, with -36 it starts at -2 and would be cut.
        return 46 - 2 - medida.descent() + medida.tightBoundingRect(nombre).top();
    };
    QCOMPARE(blanco->width(), ancho(puntos));
    // At the floor there is no smaller size to go to, so neither limit is checked there.
    if (puntos > frmProductos::PuntosMinimosNombre) {
        QVERIFY(blanco->width() <= 380);
        QVERIFY(nombre.isEmpty() || tope(puntos) >= 0);
    }
    // The next size up must break a limit, or the search went down too far. At 39.75 nothing
    // larger is tried.
    if (puntos < 39.75)
        QVERIFY(ancho(puntos + 2) > 380 || tope(puntos + 2) < 0);
    if (nombre.isEmpty())
        QCOMPARE(puntos, 39.75);

    QCOMPARE(blanco->text(), nombre);
    // The foot stays on row 44 whatever the size, so a smaller name comes down from the top edge.
    QCOMPARE(blanco->y() + blanco->height(), 46 - 2);
    QCOMPARE(sombra->text(), nombre);
    // The shadow repeats the text, size and box of the white layer, 4 pixels to the right and 2
    // down; a different font size would pull the two layers apart.
    QCOMPARE(sombra->Puntos(), puntos);
    QCOMPARE(sombra->size(), blanco->size());
    QCOMPARE(sombra->y(), blanco->y() + 2);
    QCOMPARE(sombra->x(), blanco->x() + 4);
}

void TestFrmProductosCarga::nombreDeExactamente380_data()
{
    QTest::addColumn<double>("puntos");
    // The design size, and sizes the search reaches from the likely one.
    for (const double puntos : {39.75, 33.75, 21.75, 13.75})
        QTest::addRow("%.2f", puntos) << puntos;
}

void TestFrmProductosCarga::nombreDeExactamente380()
{
    // Builds names 380 and 381 pixels wide at the size from letters of
    // different widths, all of them short enough to fit under the top edge:
    // the first stays at that size, the second goes 2 points below it.
    QFETCH(double, puntos);
    const QFontMetrics medida(LetraNombre(puntos));
    QString exacto, pasado;
    // Tries the fewest wide letters first and keeps the first match of each width. The inner loops
    // finish their round even when both names are found; only the outer one stops early.
    for (int anchas = 0; anchas < 30 && (exacto.isEmpty() || pasado.isEmpty()); ++anchas) {
        for (int medias = 0; medias < 30; ++medias) {
            for (int estrechas = 0; estrechas < 30; ++estrechas) {
                for (int finas = 0; finas < 4; ++finas) {
                    const QString nombre = QString(anchas, u'w') + QString(medias, u'n') +
                                           QString(estrechas, u'r') + QString(finas, u'.');
                    const int ancho = medida.horizontalAdvance(nombre);
                    if (ancho == 380 && exacto.isEmpty())
                        exacto = nombre;
                    if (ancho == 381 && pasado.isEmpty())
                        pasado = nombre;
                }
            }
        }
    }
    // Which widths can be reached depends on the font, so a size without such names is skipped and
    // does not fail.
    if (exacto.isEmpty() || pasado.isEmpty())
        QSKIP("no name of exactly 380 and 381 pixels in this font");
    m_ventana->MostrarNombre(exacto);
    QCOMPARE(m_ventana->lblName[0]->width(), 380);
    QCOMPARE(m_ventana->lblName[0]->Puntos(), puntos);
    m_ventana->MostrarNombre(pasado);
    // One pixel too many costs a whole step: 33.75 becomes 31.75. The row of 13.75 expects 11.75,
    // so it needs a floor no higher than that.
    QCOMPARE(m_ventana->lblName[0]->Puntos(), puntos - 2);
}

void TestFrmProductosCarga::mensajeDeLaCarga()
{
    // The banner comes from Mensaje.txt beside this test's own executable.
    const QString ruta = QCoreApplication::applicationDirPath() + u"/Mensaje.txt"_s;
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write("Ofertas\r\n\r\nAbierto de 8 a 19\r\n");
    archivo.close();
    frmProductos w;
    // Removed before the checks: a failing QCOMPARE returns at once and would leave the file for
    // windows built later.
    QFile::remove(ruta);
    // Line ends and the blank line must reach the label unchanged, with no trimming of the last CR
    // LF.
    QCOMPARE(w.lblMensaje->text(), u"Ofertas\r\n\r\nAbierto de 8 a 19\r\n"_s);
    QCOMPARE(m_ventana->lblMensaje->text(), QString()); // no file when it loaded
}

void TestFrmProductosCarga::nombreDelRegistro()
{
    // The product key's "Name", from the machine hive in this test's own
    // configuration folder.
    const QString carpeta = qEnvironmentVariable("XDG_CONFIG_DIRS") + u"/veltoep"_s;
    // The variable has to name one folder that the test may write in; the subfolder may not exist
    // yet.
    QVERIFY(QDir().mkpath(carpeta));
    const QString ruta = carpeta + u"/HKEY_LOCAL_MACHINE.reg"_s;
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    // Written as UTF-8, so the accented letter also checks how the file is decoded.
    archivo.write(u"Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP]\r\n"
                  "\"Name\"=\"Ferretería La Llave\"\r\n"_s.toUtf8());
    archivo.close();
    frmProductos w;
    QFile::remove(ruta);
    QCOMPARE(w.lblName[0]->text(), u"Ferretería La Llave"_s);
    QCOMPARE(w.lblName[1]->text(), u"Ferretería La Llave"_s);
    QCOMPARE(w.lblName[0]->y() + w.lblName[0]->height(), 44);
}

QTEST_MAIN(TestFrmProductosCarga)
#include "tst_frmproductos_carga.moc"
