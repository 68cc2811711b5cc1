// veltoep-comparar as the delivery tests call it: a screenshot against a
// render of the table, exit 0 only when the window and its price match; at
// the window's 800x600 and filling a full HD screen (drawn at 1.8).
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// These are the exit codes the judge must return: 0 for a match, 1 for a difference, and 2 when it
// has nothing to judge by, as in the row that gives no scanned code.
constexpr int Iguales = 0, Distintas = 1, SinJuicio = 2;
// The price box of the design, inside its slot.
const QRect CajaPrecio(52, 454, 521, 92);
// 1080 / 600: the window filling a 1920x1080 screen, 240 pixels beside it.
constexpr qreal Llena = 1.8;
// Only these codes are drawn at the larger scale. A data row that uses Llena with another code
// would name a picture that was never rendered.
const QStringList Renderizados{u"7864521000047"_s, u"7864521000016"_s};
} // namespace

class TestComparar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void juicio_data();
    void juicio();

private:
    // Only builds the path; initTestCase must already have drawn the picture. Any scale other than
    // exactly 1 leads to the large renders, so ("7864521000047", 1.8) gives
    // render-llena/es_EC_7864521000047.png inside m_dir.
    QString Render(const QString &codigo, qreal escala = 1) const
    {
        return m_dir.filePath((escala == 1 ? u"render/es_EC_"_s : u"render-llena/es_EC_"_s) +
                              codigo + u".png"_s);
    }
    // The picture on a screen of that size, black around it, at lugar.
    QString Pantalla(const QString &nombre, const QImage &ventana, QSize tam, QPoint lugar) const;

    // Holds both sets of renders and the screenshots made for each row, and is deleted along with
    // the test object.
    QTemporaryDir m_dir;
};

// Draws the reference pictures once for all rows, first at the design's size and then at 1.8. If a
// check fails here, Qt Test runs none of the rows.
void TestComparar::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QProcess render;
    // No scene names are passed in this run, yet the rows at scale 1 read three pictures from it:
    // the two articles and 0000000000000.
    render.start(QStringLiteral(RENDER), {u"--tabla"_s, QStringLiteral(TABLA), u"--localidad"_s,
                                          u"es_EC"_s, m_dir.filePath(u"render"_s)});
    // The wait comes first because the exit code means something only once the process has ended.
    // It also gives false when the program can't start or takes over 60 seconds.
    QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0,
             render.readAllStandardError().constData());
    QStringList escenas;
    for (const QString &codigo : Renderizados)
        escenas << u"es_EC_"_s + codigo;
    // The same QProcess is used again, so this must follow the end of the first run. The new
    // environment replaces the whole of the old one, which is why it starts as a copy of the
    // system's.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(u"QT_SCALE_FACTOR"_s, QString::number(Llena));
    render.setProcessEnvironment(entorno);
    render.start(QStringLiteral(RENDER),
                 QStringList{u"--tabla"_s, QStringLiteral(TABLA), u"--localidad"_s, u"es_EC"_s,
                             m_dir.filePath(u"render-llena"_s)} +
                     escenas);
    QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0,
             render.readAllStandardError().constData());
    // Proves that the scale factor took effect: 800 x 1.8 = 1440 and 600 x 1.8 = 1080. A missing
    // file would load as a null image and fail here too.
    QCOMPARE(QImage(Render(Renderizados.first(), Llena)).size(), QSize(1440, 1080));
}

QString TestComparar::Pantalla(const QString &nombre, const QImage &ventana, QSize tam,
                               QPoint lugar) const
{
    // A new QImage has undefined pixels, so the fill must come before the window is drawn.
    QImage pantalla(tam, QImage::Format_RGB32);
    pantalla.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the picture is saved.
    QPainter(&pantalla).drawImage(lugar, ventana);
    const QString archivo = m_dir.filePath(nombre + u".png"_s);
    pantalla.save(archivo);
    return archivo;
}

void TestComparar::juicio_data()
{
    QTest::addColumn<QString>("escaneado"); // the row the screenshot is judged by
    QTest::addColumn<QString>("mostrado");  // the row the screenshot shows
    QTest::addColumn<QSize>("pantalla");
    QTest::addColumn<QPoint>("lugar");
    QTest::addColumn<bool>("sinPrecio"); // price box wiped in screenshot and render alike
    QTest::addColumn<QStringList>("opciones");
    QTest::addColumn<int>("salida");
    QTest::addColumn<QString>("dice");  // part of what it must say
    QTest::addColumn<qreal>("escala");  // of the render and the screenshot
    QTest::addColumn<qreal>("juzgada"); // the judge's QT_SCALE_FACTOR
    const QSize ventana(800, 600), grande(1024, 768), hd(1920, 1080);
    const QString articulo = u"7864521000047"_s;
    QTest::newRow("the window alone") << articulo << articulo << ventana << QPoint() << false
                                      << QStringList() << Iguales << QString() << 1.0 << 1.0;
    // The centred place is half of what is left over: (1024 - 800) / 2 = 112 and (768 - 600) / 2 =
    // 84.
    QTest::newRow("centred on a larger screen")
        << articulo << articulo << grande << QPoint(112, 84) << false << QStringList() << Iguales
        << QString() << 1.0 << 1.0;
    QTest::newRow("off centre, found by what is not the desktop")
        << articulo << articulo << grande << QPoint(30, 150) << false << QStringList() << Iguales
        << QString() << 1.0 << 1.0;
    QTest::newRow("off centre, at the place given")
        << articulo << articulo << grande << QPoint(30, 150) << false
        << QStringList{u"--lugar"_s, u"30,150"_s} << Iguales << QString() << 1.0 << 1.0;
    // The place given is one pixel off in x, 31 for 30. The judge must take it as it stands and
    // report a difference, not look for the window by itself.
    QTest::newRow("at a wrong place given")
        << articulo << articulo << grande << QPoint(30, 150) << false
        << QStringList{u"--lugar"_s, u"31,150"_s} << Distintas << u"pixels differ"_s << 1.0 << 1.0;
    QTest::newRow("another article")
        << articulo << u"7864521000016"_s << grande << QPoint(112, 84) << false << QStringList()
        << Distintas << u"txtPrecio: "_s << 1.0 << 1.0;
    QTest::newRow("a code not found, by its product box")
        << u"0000000000000"_s << u"0000000000000"_s << grande << QPoint(112, 84) << false
        << QStringList() << Iguales << QString() << 1.0 << 1.0;
    // Both pictures are wiped alike and so agree in that box, but a window that shows no price
    // must still fail.
    QTest::newRow("no price, and a render without one")
        << articulo << articulo << grande << QPoint(112, 84) << true << QStringList() << Distintas
        << u"txtPrecio: the box is blank"_s << 1.0 << 1.0;
    // Without a scanned code, juicio leaves out the table options as well, so the judge gets only
    // the two pictures.
    QTest::newRow("no box to judge")
        << QString() << articulo << ventana << QPoint() << false << QStringList() << SinJuicio
        << u"no box to judge"_s << 1.0 << 1.0;
    // Filling a full HD screen: render and judge at the window's scale.
    QTest::newRow("filling the screen")
        << articulo << articulo << hd << QPoint(240, 0) << false << QStringList() << Iguales
        << u"txtPrecio: ink "_s << Llena << Llena;
    QTest::newRow("filling, another article")
        << articulo << u"7864521000016"_s << hd << QPoint(240, 0) << false << QStringList()
        << Distintas << u"txtPrecio: "_s << Llena << Llena;
    // The picture is the one that passes in the first full-screen row; only the judge's scale
    // changes, from 1.8 to 1.0, and that must be enough to fail.
    QTest::newRow("filling, judged at the design's size")
        << articulo << articulo << hd << QPoint(240, 0) << false << QStringList() << Distintas
        << u"txtPrecio: "_s << Llena << 1.0;
}

// Composes the row's screenshot, runs the judge on it as a separate process, and checks in turn
// that it ended normally, its exit code and its words.
void TestComparar::juicio()
{
    QFETCH(QString, escaneado);
    QFETCH(QString, mostrado);
    QFETCH(QSize, pantalla);
    QFETCH(QPoint, lugar);
    QFETCH(bool, sinPrecio);
    QFETCH(QStringList, opciones);
    QFETCH(int, salida);
    QFETCH(QString, dice);
    QFETCH(qreal, escala);
    QFETCH(qreal, juzgada);

    QImage ventana(Render(mostrado, escala));
    // The judge is given a render even when the row has no scanned code; the article shown then
    // stands in for it.
    QString render = Render(escaneado.isEmpty() ? mostrado : escaneado, escala);
    QVERIFY(!ventana.isNull());
    // CajaPrecio is in design pixels, so sinPrecio suits only rows at scale 1. The wiped render is
    // saved under a name of its own, because later rows still read the original.
    if (sinPrecio) {
        QImage vacio(render);
        QPainter(&ventana).fillRect(CajaPrecio, Qt::white);
        QPainter(&vacio).fillRect(CajaPrecio, Qt::white);
        render = m_dir.filePath(u"render_sin_precio.png"_s);
        vacio.save(render);
    }
    QStringList argumentos = opciones;
    if (!escaneado.isEmpty())
        argumentos << u"--tabla"_s << QStringLiteral(TABLA) << u"--localidad"_s << u"es_EC"_s
                   << u"--escaneado"_s << escaneado;
    // The row's name becomes the file name, so row names must stay distinct: "another article" is
    // saved as another_article.png.
    argumentos << Pantalla(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'),
                           ventana, pantalla, lugar)
               << render;
    QProcess comparar;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // At scale 1 the variable is removed rather than left alone, or a value set in the tester's
    // own session would reach the judge.
    if (juzgada != 1)
        entorno.insert(u"QT_SCALE_FACTOR"_s, QString::number(juzgada));
    else
        entorno.remove(u"QT_SCALE_FACTOR"_s);
    comparar.setProcessEnvironment(entorno);
    comparar.start(QStringLiteral(COMPARAR), argumentos);
    QVERIFY(comparar.waitForFinished(60000));
    // Both outputs are joined because the expected words may come on either, and the whole text
    // serves as the failure message.
    const QByteArray dicho = comparar.readAllStandardOutput() + comparar.readAllStandardError();
    QVERIFY2(comparar.exitStatus() == QProcess::NormalExit, dicho.constData());
    QVERIFY2(comparar.exitCode() == salida, dicho.constData());
    QVERIFY2(QString::fromUtf8(dicho).contains(dice), dicho.constData());
}

QTEST_MAIN(TestComparar)
#include "tst_comparar.moc"
