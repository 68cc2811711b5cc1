// veltoep-comparar as the delivery tests call it: a screenshot against a
// render of the table, exit 0 only when the window and its price match.
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
constexpr int Iguales = 0, Distintas = 1, SinJuicio = 2;
// The price box of the design, inside its slot.
const QRect CajaPrecio(52, 454, 521, 92);
} // namespace

class TestComparar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void juicio_data();
    void juicio();

private:
    QString Render(const QString &codigo) const
    {
        return m_dir.filePath(u"render/es_EC_"_s + codigo + u".png"_s);
    }
    // The picture on a screen of that size, black around it, at lugar.
    QString Pantalla(const QString &nombre, const QImage &ventana, QSize tam, QPoint lugar) const;

    QTemporaryDir m_dir;
};

void TestComparar::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QProcess render;
    render.start(QStringLiteral(RENDER), {u"--tabla"_s, QStringLiteral(TABLA), u"--localidad"_s,
                                          u"es_EC"_s, m_dir.filePath(u"render"_s)});
    QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0,
             render.readAllStandardError().constData());
}

QString TestComparar::Pantalla(const QString &nombre, const QImage &ventana, QSize tam,
                               QPoint lugar) const
{
    QImage pantalla(tam, QImage::Format_RGB32);
    pantalla.fill(Qt::black);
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
    QTest::addColumn<QString>("dice"); // part of what it must say
    const QSize ventana(800, 600), grande(1024, 768);
    const QString articulo = u"7864521000047"_s;
    QTest::newRow("the window alone") << articulo << articulo << ventana << QPoint() << false
                                      << QStringList() << Iguales << QString();
    QTest::newRow("centred on a larger screen") << articulo << articulo << grande << QPoint(112, 84)
                                                << false << QStringList() << Iguales << QString();
    QTest::newRow("off centre, found by what is not the desktop")
        << articulo << articulo << grande << QPoint(30, 150) << false << QStringList() << Iguales
        << QString();
    QTest::newRow("off centre, at the place given")
        << articulo << articulo << grande << QPoint(30, 150) << false
        << QStringList{u"--lugar"_s, u"30,150"_s} << Iguales << QString();
    QTest::newRow("at a wrong place given")
        << articulo << articulo << grande << QPoint(30, 150) << false
        << QStringList{u"--lugar"_s, u"31,150"_s} << Distintas << u"pixels differ"_s;
    QTest::newRow("another article") << articulo << u"7864521000016"_s << grande << QPoint(112, 84)
                                     << false << QStringList() << Distintas << u"txtPrecio: "_s;
    QTest::newRow("a code not found, by its product box")
        << u"0000000000000"_s << u"0000000000000"_s << grande << QPoint(112, 84) << false
        << QStringList() << Iguales << QString();
    QTest::newRow("no price, and a render without one")
        << articulo << articulo << grande << QPoint(112, 84) << true << QStringList() << Distintas
        << u"txtPrecio: the box is blank"_s;
    QTest::newRow("no box to judge") << QString() << articulo << ventana << QPoint() << false
                                     << QStringList() << SinJuicio << u"no box to judge"_s;
}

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

    QImage ventana(Render(mostrado));
    QString render = Render(escaneado.isEmpty() ? mostrado : escaneado);
    QVERIFY(!ventana.isNull());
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
    argumentos << Pantalla(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'),
                           ventana, pantalla, lugar)
               << render;
    QProcess comparar;
    comparar.start(QStringLiteral(COMPARAR), argumentos);
    QVERIFY(comparar.waitForFinished(60000));
    const QByteArray dicho = comparar.readAllStandardOutput() + comparar.readAllStandardError();
    QVERIFY2(comparar.exitStatus() == QProcess::NormalExit, dicho.constData());
    QVERIFY2(comparar.exitCode() == salida, dicho.constData());
    QVERIFY2(QString::fromUtf8(dicho).contains(dice), dicho.constData());
}

QTEST_MAIN(TestComparar)
#include "tst_comparar.moc"
