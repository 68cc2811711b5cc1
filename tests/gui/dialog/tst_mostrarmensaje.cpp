// MostrarMensaje through the real modal loop: the AlMostrar action looks at
// the shown dialog and presses a key, a button or closes it.
#include "gui/controls/BotonImagen.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/dialog/frmMsg.h"
#include "tests/gui/dialog/VistaDialogo.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks what MostrarMensaje answers and how its dialog is laid out, given a code for buttons,
// icon and focus. Most tests hand an action to Mostrar, which runs it on the shown dialog and
// leaves what it saw in a Vista; the assertions come after the call has returned. The dialog
// object and the PruebaMensajes settings outlive a single test, so init() resets those settings
// before each one. The last two tests give a canned answer through Responder and call
// MostrarMensaje directly, so no modal loop runs.
class TestMostrarMensaje : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before each test function and each data row. Without the nullopt a canned
    // answer left by an earlier test would keep the dialog from opening, and without Limpiar the
    // checks that exactly one message was recorded would count those of earlier rows.
    void init()
    {
        PruebaMensajes::Responder(std::nullopt);
        PruebaMensajes::Registrar(true);
        PruebaMensajes::Limpiar();
    }

    // Each row gives a message and a code, then the buttons, icon and focus expected, the key to
    // press and the answer. The code is a sum: 292 is 256 + 32 + 4, which selects the second
    // button for focus, the question icon and the Si/No pair. Answers are 1 for Aceptar, 2 for
    // Cancelar, 6 for Si and 7 for No.
    void disposicionYRespuesta_data()
    {
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("botones");
        QTest::addColumn<QStringList>("visibles");
        QTest::addColumn<QString>("icono");
        QTest::addColumn<QString>("foco"); // empty: not fixed for this code
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<int>("respuesta");

        const QString corto = u"Hola"_s;
        const QString medio = u"El programa ya está en ejecución"_s;
        const QString largo = u"Este mensaje es bastante más largo que el ancho de diseño de la "
                              "ventana, y la ventana crece con él"_s;
        const QStringList aceptar = {u"btnAceptar"_s};
        const QStringList aceptarCancelar = {u"btnAceptar"_s, u"btnCancelar"_s};
        const QStringList siNo = {u"btnSi"_s, u"btnNo"_s};
        const QStringList siNoCancelar = {u"btnSi"_s, u"btnNo"_s, u"btnCancelar"_s};

        for (int codigo : {0, 2, 5, 6, 7})
            QTest::addRow("%d Aceptar", codigo)
                << medio << codigo << aceptar << QString() << u"btnAceptar"_s << u"a"_s << 1;
        QTest::newRow("1 corto") << corto << 1 << aceptarCancelar << QString() << u"btnAceptar"_s
                                 << u"Esc"_s << 2;
        QTest::newRow("3 corto") << corto << 3 << siNoCancelar << QString() << u"btnSi"_s << u"n"_s
                                 << 7;
        QTest::newRow("4 corto") << corto << 4 << siNo << QString() << u"btnSi"_s << u"s"_s << 6;
        QTest::newRow("3 largo") << largo << 3 << siNoCancelar << QString() << u"btnSi"_s
                                 << u"Esc"_s << 2;
        QTest::newRow("1 largo") << largo << 1 << aceptarCancelar << QString() << u"btnAceptar"_s
                                 << u"a"_s << 1;
        QTest::newRow("16+1") << medio << 17 << aceptarCancelar << u"imgCritico"_s
                              << u"btnAceptar"_s << u"a"_s << 1;
        QTest::newRow("32+4") << corto << 36 << siNo << u"imgPregunta"_s << u"btnSi"_s << u"n"_s
                              << 7;
        QTest::newRow("48") << u"Error en fórmula."_s << 48 << aceptar << u"imgExcla"_s
                            << u"btnAceptar"_s << u"a"_s << 1;
        QTest::newRow("64") << medio << 64 << aceptar << u"imgInfo"_s << u"btnAceptar"_s << u"a"_s
                            << 1;
        // 80 is 64 + 16, but the icon part is matched as one value, so neither icon appears; 48,
        // also 32 + 16, has an icon of its own.
        QTest::newRow("80 no icon")
            << medio << 80 << aceptar << QString() << u"btnAceptar"_s << u"a"_s << 1;
        // The code is 69636; the bits 65536 and 4096 must change nothing, leaving a plain 4.
        QTest::newRow("high bits ignored")
            << corto << (0x10000 | 4096 | 4) << siNo << QString() << u"btnSi"_s << u"s"_s << 6;
        QTest::newRow("256 Aceptar")
            << medio << 256 << aceptar << QString() << QString() << u"a"_s << 1;
        QTest::newRow("292") << medio << 292 << siNo << u"imgPregunta"_s << u"btnNo"_s << u"s"_s
                             << 6;
        QTest::newRow("256+1") << medio << 257 << aceptarCancelar << QString() << u"btnCancelar"_s
                               << u"Esc"_s << 2;
        QTest::newRow("512 Aceptar")
            << medio << 512 << aceptar << QString() << QString() << u"a"_s << 1;
        QTest::newRow("512+3") << medio << 515 << siNoCancelar << QString() << u"btnCancelar"_s
                               << u"s"_s << 6;
        QTest::newRow("512+4") << medio << 516 << siNo << QString() << QString() << u"n"_s << 7;
        // 768 puts the focus on the hidden btnNext, yet the letter key still answers: the keys
        // must not depend on which button has the focus.
        QTest::newRow("768") << medio << 768 << aceptar << QString() << u"btnNext"_s << u"a"_s << 1;
        QTest::newRow("768+3") << medio << 771 << siNoCancelar << QString() << u"btnNext"_s
                               << u"Esc"_s << 2;
        QTest::newRow("two lines") << u"Primera línea\nSegunda línea, algo más larga"_s << 0
                                   << aceptar << QString() << u"btnAceptar"_s << u"a"_s << 1;
        // Same code as row 292, where s answers 6: the space bar presses the focused btnNo instead
        // and gives 7.
        QTest::newRow("space on focus")
            << medio << 292 << siNo << u"imgPregunta"_s << u"btnNo"_s << u"Espacio"_s << 7;
    }

    void disposicionYRespuesta()
    {
        QFETCH(QString, mensaje);
        QFETCH(int, botones);
        QFETCH(QStringList, visibles);
        QFETCH(QString, icono);
        QFETCH(QString, foco);
        QFETCH(QString, tecla);
        QFETCH(int, respuesta);

        Vista v;
        const qint32 r = Mostrar(mensaje, botones, v, [&](frmMsg &d) { Pulsar(d, tecla); });
        QVERIFY(v.activa);
        // Closing the dialog also answers 6, the same as Si, so the answer alone can't tell a key
        // that worked from one that was ignored.
        QVERIFY(!v.siguioAbierto);
        QCOMPARE(r, respuesta);

        QCOMPARE(v.botones, visibles);
        QCOMPARE(v.iconos, icono.isEmpty() ? QStringList() : QStringList{icono});
        if (!foco.isEmpty())
            QCOMPARE(v.foco, foco);
        else
            QVERIFY(v.botones.contains(v.foco));

        // Geometry from the label's own measure.
        const int izquierda = icono.isEmpty() ? 38 : 78;
        QCOMPARE(v.mensaje.topLeft(), QPoint(izquierda, 30));
        // The margin is the same on both sides, and a second button sets a minimum of 337. Without
        // an icon, a label 100 wide gives 176 with one button and 337 with two; at 300 wide both
        // give 376.
        int ancho = v.mensaje.width() + 2 * izquierda;
        if (visibles.size() > 1)
            ancho = qMax(ancho, 337);
        const int alto = v.mensaje.height() + 106;
        QCOMPARE(v.ventana.size(), QSize(ancho, alto));
        const QRect pantalla = QApplication::primaryScreen()->geometry();
        // QRect::center() rounds to whole pixels, so each axis may be one pixel off.
        QVERIFY((v.ventana.center() - pantalla.center()).manhattanLength() <= 2);

        // With a label 20 high the window is 126 and the buttons' row starts at 82.
        const int fila = alto - 26 - 18;
        for (const QString &nombre : kBotones)
            QCOMPARE(v.cajas[nombre].y(), fila); // shown or not
        const QRect izq = v.cajas[visibles.first()], der = v.cajas[visibles.last()];
        QVERIFY2(izq.left() >= 0 && der.right() < ancho, "a button lies outside the window");
        // right() is the last pixel inside the rectangle, hence the extra 1: in a window 337 wide,
        // buttons from 50 to 286 leave 50 on both sides.
        QVERIFY(qAbs(izq.left() - (ancho - 1 - der.right())) <= 1); // centred
        for (qsizetype i = 1; i < visibles.size(); ++i)
            QCOMPARE(v.cajas[visibles[i]].left(), v.cajas[visibles[i - 1]].right() + 1 + 5);
        // btnNext sits below the bottom edge by its own height, so it can hold the focus without
        // being seen.
        QCOMPARE(v.siguiente.y(), alto + v.siguiente.height());

        QCOMPARE(PruebaMensajes::Mostrados().size(), 1);
        QCOMPARE(PruebaMensajes::Mostrados().first().botones, botones);
    }

    void respuestaPorClic_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("Aceptar") << 1 << u"btnAceptar"_s << 1;
        QTest::newRow("Cancelar") << 1 << u"btnCancelar"_s << 2;
        QTest::newRow("Si") << 3 << u"btnSi"_s << 6;
        QTest::newRow("No") << 3 << u"btnNo"_s << 7;
        // The 6 here comes from closing the dialog afterwards, which is why respuestaPorClic also
        // checks siguioAbierto.
        QTest::newRow("btnNext does nothing") << 768 << u"btnNext"_s << 6;
    }

    void respuestaPorClic()
    {
        QFETCH(int, botones);
        QFETCH(QString, boton);
        QFETCH(int, respuesta);
        Vista v;
        const qint32 r = Mostrar(u"Elija"_s, botones, v, [&](frmMsg &d) {
            QTest::mouseClick(d.findChild<BotonImagen *>(boton), Qt::LeftButton);
        });
        QCOMPARE(r, respuesta);
        QCOMPARE(v.siguioAbierto, boton == u"btnNext");
    }

    // Keys without their button, upper case and Enter leave the dialog open;
    // the close command then answers 6.
    void teclasSinEfecto_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<QString>("tecla");
        QTest::newRow("Esc without Cancelar") << 0 << u"Esc"_s;
        QTest::newRow("s without Si") << 0 << u"s"_s;
        QTest::newRow("n without No") << 1 << u"n"_s;
        QTest::newRow("a without Aceptar") << 4 << u"a"_s;
        QTest::newRow("A") << 0 << u"A"_s;
        QTest::newRow("S") << 4 << u"S"_s;
        QTest::newRow("N") << 4 << u"N"_s;
        QTest::newRow("Enter") << 0 << u"Enter"_s;
        QTest::newRow("Enter on hidden focus") << 768 + 3 << u"Enter"_s;
    }

    void teclasSinEfecto()
    {
        QFETCH(int, botones);
        QFETCH(QString, tecla);
        Vista v;
        QCOMPARE(Mostrar(u"Pregunta"_s, botones, v, [&](frmMsg &d) { Pulsar(d, tecla); }), 6);
        // Needed beside the 6: had S worked as s does, the answer would be 6 as well.
        QVERIFY(v.siguioAbierto);
    }

    // Tab walks the shown buttons in their tab order and never reaches the
    // hidden btnNext.
    void tabSaltaBtnNext()
    {
        Vista v;
        QStringList recorrido;
        Mostrar(u"Elija"_s, 3, v, [&](frmMsg &d) {
            // From btnSi, three presses go round the shown buttons and the fourth starts the
            // second round. Each press goes to whichever widget has the focus by then.
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                recorrido << QApplication::focusWidget()->objectName();
            }
            d.close();
        });
        QCOMPARE(v.foco, u"btnSi"_s);
        QCOMPARE(recorrido, (QStringList{u"btnNo"_s, u"btnCancelar"_s, u"btnSi"_s, u"btnNo"_s}));
    }

    void cierreResponde6_data()
    {
        QTest::addColumn<int>("botones");
        // 1 and 3 show Cancelar, so these rows prove that closing isn't taken as Cancelar, which
        // would answer 2.
        for (int codigo : {0, 1, 3, 4 + 256})
            QTest::addRow("%d", codigo) << codigo;
    }

    void cierreResponde6()
    {
        QFETCH(int, botones);
        Vista v;
        QCOMPARE(Mostrar(u"Cerrar"_s, botones, v, [](frmMsg &d) { d.close(); }), 6);
        QVERIFY(!v.siguioAbierto);
        QVERIFY(!PruebaMensajes::Dialogo()->isVisible());
        // The dialog object outlives the message, so hiding it isn't enough: it must also count as
        // unloaded.
        QVERIFY(!PruebaMensajes::Dialogo()->Cargado());
    }

    void dosMensajesSinRastro()
    {
        Vista primera, segunda;
        // 531 asks for three buttons, the critical icon and focus on the third; all of this, the
        // title and the answer 7 must be gone from the second message, which reuses the same
        // dialog.
        QCOMPARE(Mostrar(
                     u"No se pudo leer el archivo.\nSe usará el mensaje de siempre."_s,
                     3 + 16 + 512, primera, [&](frmMsg &d) { Pulsar(d, u"n"_s); }, u"Aviso"_s),
                 7);
        frmMsg *dialogo = PruebaMensajes::Dialogo();
        QVERIFY(!dialogo->isVisible());

        // The second one is closed, so its answer shows that Resp started at 6.
        QCOMPARE(Mostrar(u"Listo"_s, 0, segunda, [](frmMsg &d) { d.close(); }), 6);
        QCOMPARE(PruebaMensajes::Dialogo(), dialogo); // created once, kept

        QCOMPARE(primera.titulo, u"Aviso"_s);
        QCOMPARE(segunda.titulo, u"Dorvek"_s);
        QCOMPARE(segunda.botones, QStringList{u"btnAceptar"_s});
        QVERIFY(segunda.iconos.isEmpty());
        QCOMPARE(segunda.foco, u"btnAceptar"_s);
        QCOMPARE(segunda.mensaje.topLeft(), QPoint(38, 30));
        QVERIFY(segunda.mensaje.height() < primera.mensaje.height());
        // 76 is twice the left margin of 38; the 337 minimum that came with three buttons no
        // longer applies.
        QCOMPARE(segunda.ventana.size(),
                 QSize(segunda.mensaje.width() + 76, segunda.mensaje.height() + 106));
        QCOMPARE(segunda.siguiente, QRect(213, segunda.ventana.height() + 14, 24, 14));
    }

    // The scanner keeps typing into the window that was active before the
    // message, not into nothing.
    void devuelveLaActivacion()
    {
        QWidget ventana;
        ventana.resize(200, 100);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        Vista v;
        QCOMPARE(Mostrar(u"Error en fórmula."_s, 48, v, [](frmMsg &d) { Pulsar(d, u"a"_s); }), 1);
        // Activation arrives through the window system, so it is polled for, not read once.
        QTRY_COMPARE(QApplication::activeWindow(), &ventana);
    }

    void conRespuestaNoHayBucleModal()
    {
        PruebaMensajes::Responder(7);
        // QFAIL returns from the lambda only, but it marks the test as failed, which is enough
        // here.
        PruebaMensajes::AlMostrar([](frmMsg &) { QFAIL("the dialog was shown"); });
        QCOMPARE(MostrarMensaje(u"¿Seguro?"_s, 36, u"Titulo"_s), 7);
        QCOMPARE(PruebaMensajes::Mostrados().size(), 1);
        const PruebaMensajes::Registro &r = PruebaMensajes::Mostrados().first();
        QCOMPARE(r.mensaje, u"¿Seguro?"_s);
        QCOMPARE(r.botones, 36);
        QCOMPARE(r.titulo, u"Titulo"_s);

        // Prepared as usual, then unloaded.
        frmMsg *d = PruebaMensajes::Dialogo();
        QVERIFY(!d->isVisible() && !d->Cargado());
        // isHidden() reads the widget's own flag; isVisible() would be false for all children of a
        // window that isn't shown.
        QVERIFY(!d->findChild<QLabel *>(u"imgPregunta"_s)->isHidden());
        QVERIFY(!d->findChild<BotonImagen *>(u"btnNo"_s)->isHidden());
        QCOMPARE(d->width(), 337);
    }

    void sinRegistroNadaSeGuarda()
    {
        // A run that no test records keeps no message: it would grow by one
        // per message shown for as long as the station runs.
        PruebaMensajes::Responder(1);
        PruebaMensajes::Registrar(false);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(MostrarMensaje(u"Error en fórmula."_s, 48, QString()), 1);
        QVERIFY(PruebaMensajes::Mostrados().isEmpty());
        PruebaMensajes::Registrar(true);
        QCOMPARE(MostrarMensaje(u"Hola"_s, 0, QString()), 1);
        QCOMPARE(PruebaMensajes::Mostrados().size(), 1); // only what came while recording
    }
};

QTEST_MAIN(TestMostrarMensaje)
#include "tst_mostrarmensaje.moc"
