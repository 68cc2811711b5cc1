// The fonts shipped beside the program: every face the screen and the dialog
// ask for comes from them. Under Wine the run hides the host's fonts
// (VELTO_SIN_FUENTES_DEL_SISTEMA=1, an empty fontconfig), so a face that
// did not load falls back to another family and the case fails.
#include "app/Aplicacion.h"
#include "gui/screen/FuentesPantalla.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFuentesPrograma : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void caras_data();
    void caras();
    void archivoQueNoEsFuente();
};

// Loads the shipped fonts once for the whole run; caras depends on it.
void TestFuentesPrograma::initTestCase()
{
    const QStringList propias = {FuentesPantalla::Gotica, FuentesPantalla::Serif,
                                 FuentesPantalla::Sans};
    // Has to run before the fonts are loaded: if the host already offered these families, the
    // later checks could pass without the shipped files.
    if (qEnvironmentVariableIntValue("VELTO_SIN_FUENTES_DEL_SISTEMA") == 1)
        for (const QString &familia : propias)
            QVERIFY2(!QFontDatabase::families().contains(familia), qPrintable(familia));
    const QStringList cargadas = Aplicacion::CargarFuentes(Aplicacion::CarpetaFuentes());
    for (const QString &familia : propias)
        QVERIFY2(cargadas.contains(familia), qPrintable(familia));
}

// Each row is a family and style to be found among the loaded fonts.
void TestFuentesPrograma::caras_data()
{
    QTest::addColumn<QString>("familia");
    QTest::addColumn<bool>("negrita");
    QTest::addColumn<bool>("cursiva");
    QTest::newRow("títulos") << FuentesPantalla::Gotica << true << false;
    QTest::newRow("cajas") << FuentesPantalla::Serif << true << false;
    QTest::newRow("mensaje") << FuentesPantalla::Serif << false << true;
    QTest::newRow("instrucciones") << FuentesPantalla::Sans << false << false;
    QTest::newRow("diálogo en negrita") << FuentesPantalla::Sans << true << false;
}

void TestFuentesPrograma::caras()
{
    QFETCH(QString, familia);
    QFETCH(bool, negrita);
    QFETCH(bool, cursiva);
    QFont letra = FuentesPantalla::Letra(familia, 12, negrita);
    letra.setItalic(cursiva);
    // QFontInfo describes the font actually matched, not the one asked for, so a fallback shows up
    // as another family name.
    const QFontInfo info(letra);
    QCOMPARE(info.family(), familia);
    QCOMPARE(info.italic(), cursiva);
}

// A file that is no font must be skipped without stopping the valid one beside it from loading.
void TestFuentesPrograma::archivoQueNoEsFuente()
{
    QTemporaryDir carpeta;
    QFile roto(carpeta.filePath(u"roto.ttf"_s));
    QVERIFY(roto.open(QIODevice::WriteOnly));
    roto.write("no es una fuente");
    // Closed so that the bytes are on disk before the folder is read.
    roto.close();
    QVERIFY(QFile::copy(Aplicacion::CarpetaFuentes() + u"/routed-gothic-wide.ttf"_s,
                        carpeta.filePath(u"wide.ttf"_s)));
    // The list holds family names, not file names: "wide.ttf" comes back as Gotica, and "roto.ttf"
    // adds nothing. A folder that does not exist gives an empty list.
    QCOMPARE(Aplicacion::CargarFuentes(carpeta.path()), QStringList{FuentesPantalla::Gotica});
    QCOMPARE(Aplicacion::CargarFuentes(carpeta.filePath(u"no-existe"_s)), QStringList());
}

// Unlike the guiless tests, this one needs a GUI application, because QFontDatabase does.
QTEST_MAIN(TestFuentesPrograma)
#include "tst_fuentesprograma.moc"
