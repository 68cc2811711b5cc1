/*
 * Tests the benchmark in three layers: the statistics function directly, the generated catalogue
 * through SQL, and the benchmark program through its table and JSON. initTestCase runs the
 * catalogue generator once, and the later slots share that file, so their count of 200 articles
 * must match the one passed there. The program run is kept short: it proves that each measurement
 * took place, not how fast anything is.
 */
#include "bench/Estadistica.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestBench : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_catalogo;

    // The u prefix spreads over the adjoining literals, so the macro must expand to a string
    // literal, not to an expression.
    static QString Programa(const QString &nombre) { return u"" VELTO_BENCH_DIR "/"_s + nombre; }

    // Returns the program's standard output, or nothing when its exit code is not 0, so callers
    // detect failure as missing text. The program's own error output goes to the test log as a
    // warning.
    static QByteArray Correr(const QString &programa, const QStringList &argumentos)
    {
        QProcess p;
        p.start(Programa(programa), argumentos);
        if (!p.waitForFinished(100000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            qWarning().noquote() << programa << p.exitCode() << p.readAllStandardError();
        return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_catalogo = m_dir.filePath(u"catalogo.db"_s);
        QVERIFY(!Correr(u"velto_catalogo"_s, {m_catalogo, u"200"_s}).isEmpty());
    }

    void resumen_data()
    {
        QTest::addColumn<QList<double>>("muestras");
        QTest::addColumn<double>("mediana");
        QTest::addColumn<double>("p99");
        QTest::addColumn<double>("maximo");
        QTest::newRow("one") << QList<double>{4} << 4.0 << 4.0 << 4.0;
        // Sorted, the samples are 1, 3, 5, 9: the median is the mean of the middle two, (3 + 5) /
        // 2 = 4. With so few samples the p99 is the largest.
        QTest::newRow("even count") << QList<double>{9, 1, 3, 5} << 4.0 << 9.0 << 9.0;
        QList<double> cien;
        // Added from 100 down to 1, so a summary that took its input as already sorted would give
        // a wrong p99 and maximum. The median is (50 + 51) / 2 = 50.5.
        for (int i = 100; i >= 1; --i)
            cien.append(i);
        QTest::newRow("hundred: p99 is the 99th") << cien << 50.5 << 99.0 << 100.0;
    }

    void resumen()
    {
        QFETCH(QList<double>, muestras);
        QFETCH(double, mediana);
        QFETCH(double, p99);
        QFETCH(double, maximo);
        const Resumen r = Resumir({muestras.begin(), muestras.end()});
        QCOMPARE(r.muestras, muestras.size());
        QCOMPARE(r.mediana, mediana);
        QCOMPARE(r.p99, p99);
        QCOMPARE(r.maximo, maximo);
    }

    // Every price row's base belongs to the same article, and the catalogue
    // carries each kind of base the display resolves.
    void catalogoTieneTodasLasBases()
    {
        auto db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"catalogo"_s);
        db.setDatabaseName(m_catalogo);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"select count(*) from VWProductos where Estado = 1"_s) && q.next());
        QCOMPARE(q.value(0).toInt(), 200);
        // Counts price rows per article: between 1 and 6. An article with no price row forms no
        // group, so this minimum cannot reveal one.
        QVERIFY(
            q.exec(
                u"select min(n), max(n) from (select count(*) n from Precios group by IdProSer)"_s) &&
            q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 6);
        QVERIFY(q.exec(u"select count(*) from Precios p join Precios b on b.IdPrecio = p.Pred "
                       "where b.IdProSer <> p.IdProSer or b.IdTipo <> p.IdTipo"_s) &&
                q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The join above silently drops a row whose base does not exist; this query finds those.
        // Only a Pred above 0 refers to a base.
        QVERIFY(
            q.exec(
                u"select count(*) from Precios where Pred > 0 and Pred not in (select IdPrecio from Precios)"_s) &&
            q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // Describes each base as its own type, a slash and the type of the base it rests on, or a
        // dash when it has none. A price resting on a type 3 price that itself rests on a type 1
        // gives 3/1. The left join keeps bases that end the chain, and group_concat separates with
        // the comma split on below.
        QVERIFY(
            q.exec(
                u"select group_concat(distinct b.TipoP || '/' || coalesce(bb.TipoP, '-')) from "
                u"Precios p "
                "join Precios b on b.IdPrecio = p.Pred left join Precios bb on bb.IdPrecio = b.Pred"_s) &&
            q.next());
        const QStringList bases = q.value(0).toString().split(u',');
        for (const auto &base : {u"1/-"_s, u"2/-"_s, u"3/1"_s, u"3/3"_s})
            QVERIFY2(bases.contains(base), qPrintable(base));
    }

    void correTablaYJson()
    {
        const QString json = m_dir.filePath(u"results.json"_s);
        // The JSON must report 100 scans, not 110: warm-up scans stay out of the count.
        const QByteArray tabla = Correr(
            u"velto_bench"_s, {u"--scans"_s, u"100"_s, u"--warmup"_s, u"10"_s, u"--runs"_s, u"1"_s,
                               u"--formula-batches"_s, u"5"_s, u"--json"_s, json, m_catalogo});
        for (const char *linea :
             {"Query plans", "Scan latency, us", "floor (sqlite3 C API)",
              "fair floor (Qt), painted", "painted / fair floor", "bare QLineEdit, painted",
              "Instructions per scan", "Formula evaluation, ns", "minimal Qt window"})
            QVERIFY2(tabla.contains(linea), linea);
        QVERIFY2(!tabla.contains("SCAN!"), tabla.constData());

        QFile archivo(json);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject raiz = QJsonDocument::fromJson(archivo.readAll(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // One catalogue was passed, so its results are the first element.
        const QJsonObject catalogo = raiz[u"scan_latency"_s].toArray().at(0).toObject();
        QCOMPARE(catalogo[u"articles"_s].toInt(), 200);
        QCOMPARE(catalogo[u"plans"_s].toArray().size(), 3);
        QCOMPARE(catalogo[u"floor"_s][u"scans"_s].toInt(), 100);
        QVERIFY(catalogo[u"floor"_s][u"median_us"_s].toDouble() > 0);
        // A missing key also reads as an empty string, so this alone proves little; the scan count
        // on the next line shows that the station was really measured.
        QCOMPARE(catalogo[u"station_error"_s].toString(), QString());
        QCOMPARE(catalogo[u"station_painted"_s][u"scans"_s].toInt(), 100);
        QCOMPARE(catalogo[u"fair_floor_error"_s].toString(), QString());
        QCOMPARE(catalogo[u"fair_floor_painted"_s][u"scans"_s].toInt(), 100);
        QVERIFY(catalogo[u"fair_ratio_painted_median"_s].toDouble() > 0);
        QCOMPARE(raiz[u"bare_line_box"_s][u"painted"_s][u"scans"_s].toInt(), 100);
        QVERIFY(raiz[u"formula"_s][u"muparser_ns"_s].toDouble() > 0);
        QVERIFY(raiz[u"formula"_s][u"awkprecio_ns"_s].toDouble() > 0);
        // On failure the message is the error the benchmark recorded for that program.
        for (const QString &programa : {u"minimal_window"_s, u"station"_s})
            QVERIFY2(raiz[u"startup"_s][programa][u"median_ms"_s].toDouble() > 0,
                     qPrintable(raiz[u"startup"_s][programa][u"error"_s].toString()));
    }
};

QTEST_GUILESS_MAIN(TestBench)
#include "tst_bench.moc"
