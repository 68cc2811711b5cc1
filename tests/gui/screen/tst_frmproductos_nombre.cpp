// The shop's name at the top of the window, judged by its pixels: every name
// is drawn whole, accents of capitals included.
#include "data/state/mdlPrincipal.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/Trazo.h"
#include "gui/screen/frmProductos.h"

#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// The white name over the blue band and its navy shadow: only the white
// layer has a strong red channel.
bool EsBlanco(QRgb p)
{
    return qRed(p) > 160;
}

QRect TintaBlanca(const QImage &imagen, const QRect &zona)
{
    QRect tinta;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (EsBlanco(imagen.pixel(x, y)))
                tinta |= QRect(x, y, 1, 1);
    return tinta;
}

// The name drawn whole in the label's font, with room on every side.
QRect TintaEntera(const QString &nombre, const QFont &letra)
{
    const QFontMetrics medida(letra);
    QImage lienzo(medida.horizontalAdvance(nombre) + 40, medida.height() * 3, QImage::Format_RGB32);
    lienzo.fill(QColor(51, 106, 170));
    QPainter pintor(&lienzo);
    pintor.setFont(letra);
    pintor.setPen(Qt::white);
    pintor.drawText(20, medida.height() + medida.ascent(), nombre);
    pintor.end();
    return TintaBlanca(lienzo, lienzo.rect());
}
} // namespace

class TestFrmProductosNombre : public QObject
{
    Q_OBJECT

private slots:
    void init() { gDescripFamilias.clear(); }
    void nombreEntero_data();
    void nombreEntero();
};

void TestFrmProductosNombre::nombreEntero_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::newRow("sin acentos") << u"Comisariato La Esquina"_s;
    QTest::newRow("mayusculas acentuadas") << u"ÑÁÉ ñandú"_s;
    QTest::newRow("todas acentuadas") << u"ÁÉÍÓÚ ÑÜ"_s;
    QTest::newRow("larga y acentuada") << u"ÉXITO ÁLVAREZ Y CÍA. ÓPTICA ÚNICA"_s;
    QTest::newRow("colas") << u"Pequeña Quinta"_s;
}

void TestFrmProductosNombre::nombreEntero()
{
    QFETCH(QString, nombre);
    frmProductos ventana;
    ventana.MostrarNombre(nombre);
    // The light rule under the name is as pale as the name: out of the picture.
    ventana.Line2->hide();
    const EtiquetaAjustable *blanco = ventana.lblName[0];
    const QImage foto = ventana.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The band above the navy rule, across the name's columns.
    const QRect zona(blanco->x() - 4, 0, blanco->width() + 8, 46);
    const QRect vista = TintaBlanca(foto, zona & foto.rect());
    const QRect entera = TintaEntera(nombre, blanco->font());
    QVERIFY2(!vista.isEmpty(), "no name drawn");
    QVERIFY2(vista.top() > 0, qPrintable(u"the name's ink starts at the window's top edge"_s));
    QCOMPARE(vista.size(), entera.size());
    // Its foot keeps its place over the navy rule.
    QVERIFY2(blanco->geometry().bottom() == 46 - 2 - 1,
             qPrintable(QString::number(blanco->geometry().bottom())));
}

QTEST_MAIN(TestFrmProductosNombre)
#include "tst_frmproductos_nombre.moc"
