// frmMsg prepared by Tipo, without a modal loop.
#include "gui/controls/BotonImagen.h"
#include "gui/dialog/frmMsg.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFrmMsg : public QObject
{
    Q_OBJECT

private slots:
    // The stand-in font keeps a one-line message at the design's 122 pixels.
    void unaLineaDa122()
    {
        frmMsg d;
        d.Tipo(u"El programa ya está en ejecución"_s, 64, u"VeltoEP"_s);
        auto *mensaje = d.findChild<QLabel *>(u"lblMensaje"_s);
        QCOMPARE(mensaje->height(), 16);
        QCOMPARE(d.height(), 122);
        QCOMPARE(d.findChild<BotonImagen *>(u"btnAceptar"_s)->y(), 78);
        QCOMPARE(d.width(), mensaje->width() + 156);
        QVERIFY(mensaje->width() > 150); // measured, not the design's 30
    }

    void mensajeComoTexto()
    {
        frmMsg d;
        d.Tipo(QVariant(1234), 0, {});
        QCOMPARE(d.findChild<QLabel *>(u"lblMensaje"_s)->text(), u"1234"_s);
    }

    void tituloOculto_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("empty") << QString() << u"Dorvek"_s;
        QTest::newRow("given") << u"VeltoEP"_s << u"VeltoEP"_s;
    }

    void tituloOculto()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, guardado);
        frmMsg d;
        d.Tipo(u"Hola"_s, 0, titulo);
        auto *lbl = d.findChild<QLabel *>(u"lblTitulo"_s);
        QCOMPARE(lbl->text(), guardado);
        QVERIFY(lbl->isHidden());
        QCOMPARE(lbl->pos(), QPoint(14, 3));
        QCOMPARE(d.windowTitle(), u"Dorvek"_s);
    }

    // Each load starts from the design: the answer is 6 again and the icons
    // and buttons of the last message are gone.
    void cargaRestableceElDiseno()
    {
        frmMsg d;
        d.Tipo(u"Uno"_s, 3 + 16, {});
        d.findChild<BotonImagen *>(u"btnNo"_s)->click();
        QCOMPARE(d.Resp, 7);
        QVERIFY(!d.Cargado());

        d.Tipo(u"Dos"_s, 48, {});
        QCOMPARE(d.Resp, 6);
        QVERIFY(d.findChild<QLabel *>(u"imgCritico"_s)->isHidden());
        QVERIFY(!d.findChild<QLabel *>(u"imgExcla"_s)->isHidden());
        for (const QString &nombre : {u"btnSi"_s, u"btnNo"_s, u"btnCancelar"_s})
            QVERIFY(d.findChild<BotonImagen *>(nombre)->isHidden());
        QCOMPARE(d.findChildren<BotonImagen *>().size(), 5);
        QCOMPARE(d.findChild<BotonImagen *>(u"btnNext"_s)->x(), 213);
    }

    // A second Tipo while loaded prepares the same window again.
    void tipoSinDescargar()
    {
        frmMsg d;
        d.Tipo(u"Uno"_s, 64, {});
        d.Resp = 2;
        d.Tipo(u"Un mensaje bastante más largo que el primero"_s, 0, {});
        QCOMPARE(d.Resp, 2);
        QVERIFY(d.findChild<QLabel *>(u"imgInfo"_s)->isHidden());
        QCOMPARE(d.findChild<QLabel *>(u"lblMensaje"_s)->x(), 38);
    }

    // The skin is stretched over the whole window, not tiled, and what is
    // drawn is the stored image, so any repaint shows it again.
    void pielEstirada()
    {
        const QImage piel(u":/dialog/fondo.png"_s);
        QCOMPARE(piel.size(), QSize(337, 122));
        frmMsg d;
        d.Tipo(u"Primera línea de un mensaje largo, más ancho que la ventana de diseño\n"
               "segunda\ntercera"_s,
               0, {});
        QVERIFY(d.width() > 400 && d.width() < 2 * 337); // one tile and a part
        QVERIFY(d.height() > 122);
        const QImage foto = d.grab().toImage();
        const auto igual = [&](QPoint en, QPoint desde) {
            return foto.pixelColor(en) == piel.pixelColor(desde);
        };
        QVERIFY(igual({d.width() - 1, d.height() / 2}, {336, 61}));
        QVERIFY(igual({d.width() / 2, d.height() - 1}, {168, 121}));
        QVERIFY(igual({d.width() - 1, d.height() - 1}, {336, 121}));
        QVERIFY(piel.pixelColor(336, 61) != piel.pixelColor(d.width() - 1 - 337, 61));
        d.update();
        QCOMPARE(d.grab().toImage(), foto);
    }

    void picturesCompiledIn()
    {
        const QList<std::pair<QString, QSize>> imagenes = {
            {u"critico"_s, {32, 32}},        {u"pregunta"_s, {32, 32}},
            {u"excla"_s, {32, 32}},          {u"info"_s, {32, 32}},
            {u"aceptar_arriba"_s, {85, 26}}, {u"cancelar_abajo"_s, {85, 26}},
            {u"si_desactivada"_s, {85, 26}}, {u"no_arriba"_s, {85, 26}},
            {u"siguiente_abajo"_s, {24, 14}}};
        for (const auto &[nombre, tam] : imagenes)
            QCOMPARE(QImage(u":/dialog/"_s + nombre + u".png"_s).size(), tam);
    }
};

QTEST_MAIN(TestFrmMsg)
#include "tst_frmmsg.moc"
