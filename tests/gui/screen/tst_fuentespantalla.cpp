// The window's fonts name Sans after their own family only for a text that
// family lacks a character of: the text looks the same either way, and Qt
// asks the system for no fallback families while the family covers it.
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/FuentesPantalla.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;
namespace F = FuentesPantalla;

namespace
{
QImage Dibujo(const QFont &letra, const QString &texto)
{
    QImage imagen(420, 60, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(QColor(51, 106, 170));
    QPainter p(&imagen);
    p.setFont(letra);
    p.setPen(Qt::white);
    p.drawText(QPointF(3.25, 40), texto);
    return imagen;
}
} // namespace

class TestFuentesPantalla : public QObject
{
    Q_OBJECT

private slots:
    void paraTexto_data()
    {
        QTest::addColumn<QFont>("letra");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("familias");
        const QFont gotica = F::Letra(F::Gotica, 14.25, true);
        QFont cursiva = F::Letra(F::Serif, 14.25, false);
        cursiva.setItalic(true);
        QTest::newRow("caption") << gotica << u"Descripción"_s << QStringList{F::Gotica};
        QTest::newRow("accents above the ascent")
            << F::Letra(F::Gotica, 39.75, true) << u"ÁÑO Ü ¡Ya!"_s << QStringList{F::Gotica};
        QTest::newRow("empty") << gotica << QString() << QStringList{F::Gotica};
        QTest::newRow("a sign the gothic lacks")
            << gotica << u"Precio en €"_s << QStringList{F::Gotica, F::Sans};
        QTest::newRow("message") << cursiva << u"¡Bienvenidos! Café y champú, 15 %"_s
                                 << QStringList{F::Serif};
        QTest::newRow("a script no face here has")
            << cursiva << u"Oferta 日本"_s << QStringList{F::Serif, F::Sans};
        QTest::newRow("sans, alone already")
            << F::Letra(F::Sans, 12, false) << u"INSTRUCCIONES: €"_s << QStringList{F::Sans};
        QFont otra;
        otra.setFamilies({u"DejaVu Sans"_s, F::Sans});
        QTest::newRow("not this window's font")
            << otra << u"Código"_s << QStringList{u"DejaVu Sans"_s, F::Sans};
    }

    void paraTexto()
    {
        QFETCH(QFont, letra);
        QFETCH(QString, texto);
        QFETCH(QStringList, familias);
        const QFont propia = F::ParaTexto(letra, texto);
        QCOMPARE(propia.families(), familias);
        QCOMPARE(propia.pixelSize(), letra.pixelSize());
        QCOMPARE(propia.bold(), letra.bold());
        QCOMPARE(propia.italic(), letra.italic());
        // Drawn as the font with its fallback draws it.
        QCOMPARE(Dibujo(propia, texto), Dibujo(letra, texto));
        // Whichever font the text had before.
        QCOMPARE(F::ParaTexto(propia, texto).families(), familias);
    }

    // A self-sizing label takes Sans back when its text comes to need it.
    void etiquetaCambiaDeTexto()
    {
        EtiquetaAjustable etiqueta(EtiquetaAjustable::Ancla::Izquierda, nullptr);
        etiqueta.setFont(F::Letra(F::Gotica, 14.25, true));
        etiqueta.PonerTexto(u"Marca"_s);
        QCOMPARE(etiqueta.font().families(), QStringList{F::Gotica});
        etiqueta.PonerTexto(u"Marca €"_s);
        QCOMPARE(etiqueta.font().families(), (QStringList{F::Gotica, F::Sans}));
        QCOMPARE(etiqueta.width(),
                 QFontMetrics(F::Letra(F::Gotica, 14.25, true)).horizontalAdvance(u"Marca €"_s));
        etiqueta.PonerTexto(u"Departamento"_s);
        QCOMPARE(etiqueta.font().families(), QStringList{F::Gotica});
    }
};

QTEST_MAIN(TestFuentesPantalla)
#include "tst_fuentespantalla.moc"
