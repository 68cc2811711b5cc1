#include "gui/screen/EtiquetaMensaje.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestEtiquetaMensaje : public QObject
{
    Q_OBJECT

private slots:
    void filas_data();
    void filas();
    void sinMediasFilas();
};

namespace
{
// Height of one row of the label's font, as the label stacks them.
int AltoFila(const QFont &letra)
{
    return QFontMetrics(letra).lineSpacing();
}
} // namespace

void TestEtiquetaMensaje::filas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("filasDeAlto"); // the label's height, in rows
    QTest::addColumn<int>("visibles");
    QTest::newRow("tres lineas") << u"A\r\nB\r\nC\r\n"_s << 10 << 3;
    QTest::newRow("linea vacia en medio") << u"A\r\n\r\nB\r\n"_s << 10 << 3;
    QTest::newRow("sin salto final") << u"A\nB"_s << 10 << 2;
    QTest::newRow("CR solo") << u"A\rB\rC"_s << 10 << 3;
    QTest::newRow("vacio") << QString() << 10 << 0;
    QTest::newRow("linea larga se parte en espacios")
        << u"Oferta de la semana en toda la tienda\r\n"_s << 10 << 2;
    QTest::newRow("cortado abajo") << u"1\r\n2\r\n3\r\n4\r\n5\r\n"_s << 3 << 3;
}

void TestEtiquetaMensaje::filas()
{
    QFETCH(QString, texto);
    QFETCH(int, filasDeAlto);
    QFETCH(int, visibles);
    QWidget padre;
    EtiquetaMensaje etiqueta(&padre);
    QFont letra(u"Liberation Serif"_s);
    letra.setPixelSize(19);
    letra.setItalic(true);
    etiqueta.setFont(letra);
    // 157 pixels hold about a dozen letters of this font on a row.
    etiqueta.setGeometry(0, 0, 157, AltoFila(letra) * filasDeAlto + AltoFila(letra) / 2);
    etiqueta.setText(texto);
    QCOMPARE(etiqueta.FilasVisibles(), visibles);
}

void TestEtiquetaMensaje::sinMediasFilas()
{
    // A message taller than the label ends with its last whole row: nothing is
    // drawn in the space below it.
    QWidget padre;
    padre.setAutoFillBackground(true);
    QPalette fondo = padre.palette();
    fondo.setColor(QPalette::Window, Qt::blue);
    fondo.setColor(QPalette::WindowText, Qt::white);
    padre.setPalette(fondo);
    padre.resize(157, 403);
    EtiquetaMensaje etiqueta(&padre);
    QFont letra(u"Liberation Serif"_s);
    letra.setPixelSize(19);
    etiqueta.setFont(letra);
    etiqueta.setGeometry(0, 0, 157, 403);
    QString texto;
    for (int i = 0; i < 40; ++i)
        texto += u"Linea %1\r\n"_s.arg(i);
    etiqueta.setText(texto);

    const int visibles = etiqueta.FilasVisibles();
    QVERIFY(visibles > 10 && visibles < 40);
    const QImage foto = padre.grab().toImage();
    const int fin = visibles * AltoFila(letra);
    QVERIFY(fin <= 403);
    const auto hayTexto = [&](int desde, int hasta) {
        for (int y = desde; y < hasta; ++y)
            for (int x = 0; x < foto.width(); ++x)
                if (foto.pixelColor(x, y) != QColor(Qt::blue))
                    return true;
        return false;
    };
    QVERIFY(hayTexto(fin - AltoFila(letra), fin)); // the last whole row is there
    QVERIFY(!hayTexto(fin, 403));
}

QTEST_MAIN(TestEtiquetaMensaje)
#include "tst_etiquetamensaje.moc"
