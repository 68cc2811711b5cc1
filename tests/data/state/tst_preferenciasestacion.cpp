// The station's own preferences, loaded with the shop's.
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "data/state/PreferenciasEstacion.h"
#include "tests/data/database/SqlitePrueba.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the same loader as the shop's preferences and looks at the five station globals it also
// fills. Each data row gives the table's contents as SQL and the values expected afterwards.
class TestPreferenciasEstacion : public QObject
{
    Q_OBJECT

private slots:
    void cargadas_data();
    void cargadas();
};

void TestPreferenciasEstacion::cargadas_data()
{
    // The text goes into the insert as it stands, so a row can hold an unquoted NULL.
    QTest::addColumn<QString>("filas"); // the rows' values, SQL
    QTest::addColumn<bool>("equivalentes");
    QTest::addColumn<QString>("prefijos");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("hablar");
    // The format expected whenever the table gives none, be it for a missing row, a blank value or
    // a stopped load.
    const QString normal = u"PPIIIIIVVVVVC"_s;
    QTest::newRow("sin filas: apagadas")
        << QString() << false << QString() << normal << u"1"_s << false;
    QTest::newRow("todas") << u"('CodigosEquivalentes', '1'), ('PesablesPrefijos', '20-29'), "
                              "('PesablesFormato', 'PPIIIIVVVVVVC'), ('PesablesValor', '2'), "
                              "('HablarPrecio', '1')"_s
                           << true << u"20-29"_s << u"PPIIIIVVVVVVC"_s << u"2"_s << true;
    // The flags follow the exact "1" rule: a leading blank or the word "si" leaves them off.
    QTest::newRow("banderas como las otras")
        << u"('CodigosEquivalentes', ' 1'), ('HablarPrecio', 'si')"_s << false << QString()
        << normal << u"1"_s << false;
    // Spaces alone and NULL both fall back to the default, as if the row were not there.
    QTest::newRow("en blanco") << u"('PesablesFormato', '  '), ('PesablesValor', NULL)"_s << false
                               << QString() << normal << u"1"_s << false;
    // A failure among the shop's keys leaves the station's off as well.
    QTest::newRow("carga detenida")
        << u"('ImpuestoVentas', '1E16'), ('CodigosEquivalentes', '1'), ('HablarPrecio', '1')"_s
        << false << QString() << normal << u"1"_s << false;
}

void TestPreferenciasEstacion::cargadas()
{
    QFETCH(QString, filas);
    QFETCH(bool, equivalentes);
    QFETCH(QString, prefijos);
    QFETCH(QString, formato);
    QFETCH(QString, valor);
    QFETCH(bool, hablar);
    QTemporaryDir dir;
    const QString archivo = dir.filePath(u"tienda.db"_s);
    QByteArray sql = "create table Preferencias (IdPropiedad integer primary key autoincrement, "
                     "Propiedad nvarchar(50), Valor nvarchar(500), Tipo int);";
    // Without rows the insert is left out, since "values" with nothing after it is not valid SQL.
    if (!filas.isEmpty())
        sql += "insert into Preferencias (Propiedad, Valor) values " + filas.toUtf8() + ';';
    SqlitePrueba::Ejecutar(archivo, sql.constData());
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(archivo, QString(), ajustes);
    // The globals still hold what the previous data row loaded, so they are reset before loading;
    // otherwise "carga detenida" could see old values.
    PruebaPreferencias::Restablecer();
    CargarPreferencias();

    QCOMPARE(gCodigosEquivalentes, equivalentes);
    QCOMPARE(gPesablesPrefijos, prefijos);
    QCOMPARE(gPesablesFormato, formato);
    QCOMPARE(gPesablesValor, valor);
    QCOMPARE(gHablarPrecio, hablar);
}

QTEST_GUILESS_MAIN(TestPreferenciasEstacion)
#include "tst_preferenciasestacion.moc"
