#include "base/ErrorSistema.h"
#include "data/client/SentenciaQt.h"
#include "data/database/BaseDatos.h"
#include "data/database/SentenciasEscaneo.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The scan's kept statements on SQLite read the values the Qt driver reads:
// same types, same nulls, same texts, and the same errors.
class TestSentenciasEscaneo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void comoElControlador_data();
    void comoElControlador();
    void errores();

private:
    QTemporaryDir m_dir;
};

void TestSentenciasEscaneo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString archivo = m_dir.filePath(u"tienda.db"_s);
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"fixture"_s);
        bd.setDatabaseName(archivo);
        QVERIFY(bd.open());
        QSqlQuery q(bd);
        QVERIFY(q.exec(u"CREATE TABLE Datos (Id INTEGER, Texto TEXT, Numero REAL, Dato)"_s));
        QVERIFY(q.exec(u"INSERT INTO Datos VALUES (1, 'Jamón año', 12.5, 9007199254740993),"
                       " (2, '', NULL, x'00ff10'), (3, NULL, -0.1, 'texto'),"
                       " (4, 'x'' or ''1''=''1', 3.0, 7.25), (5, 'cinco', 1e300, NULL)"_s));
    }
    QSqlDatabase::removeDatabase(u"fixture"_s);
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(archivo, QString(), ajustes);
}

void TestSentenciasEscaneo::cleanupTestCase()
{
    OlvidarSentencias();
}

void TestSentenciasEscaneo::comoElControlador_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<QVariant>>("parametros");
    const QString todas = u"select Id, Texto, Numero, Dato from Datos"_s;
    QTest::newRow("every kind of value")
        << QString(todas + u" order by Id;"_s) << QList<QVariant>{};
    QTest::newRow("whole number") << QString(todas + u" where Id = ?;"_s)
                                  << QList<QVariant>{qlonglong(1)};
    QTest::newRow("int and text") << QString(todas + u" where Id > ? and Texto = ?;"_s)
                                  << QList<QVariant>{0, u"Jamón año"_s};
    QTest::newRow("quote is data")
        << QString(todas + u" where Texto = ?;"_s) << QList<QVariant>{u"x' or '1'='1"_s};
    QTest::newRow("real") << QString(todas + u" where Numero = ?;"_s) << QList<QVariant>{3.0};
    QTest::newRow("null binds NULL") << QString(todas + u" where Id = ? or Texto is ?;"_s)
                                     << QList<QVariant>{QVariant(), QVariant()};
    QTest::newRow("null text binds NULL")
        << QString(todas + u" where Texto is ?;"_s) << QList<QVariant>{QVariant(QString())};
    QTest::newRow("empty text is not NULL")
        << QString(todas + u" where Texto is ?;"_s) << QList<QVariant>{QVariant(u""_s)};
    QTest::newRow("no row") << QString(todas + u" where Id = ?;"_s) << QList<QVariant>{99};
}

void TestSentenciasEscaneo::comoElControlador()
{
    QFETCH(QString, texto);
    QFETCH(QList<QVariant>, parametros);
    // The driver's own reading, through Qt SQL's prepared query.
    SentenciaQt delControlador(gConexion(), texto);
    QList<QVariant> valores;
    const int columnas = delControlador.Ejecutar(parametros, valores);
    const FilasLeidas esperadas(columnas, std::move(valores));
    // Twice: the kept statement is reset and bound afresh each time.
    for (int vez = 0; vez < 2; ++vez) {
        const FilasLeidas filas = LeerValores(texto, parametros);
        QCOMPARE(filas.size(), esperadas.size());
        for (qsizetype f = 0; f < filas.size(); ++f) {
            QCOMPARE(filas.fila(f).size(), esperadas.fila(f).size());
            for (std::size_t c = 0; c < filas.fila(f).size(); ++c) {
                const QVariant &valor = filas.fila(f)[c];
                const QVariant &esperado = esperadas.fila(f)[c];
                QCOMPARE(valor.metaType(), esperado.metaType());
                QCOMPARE(valor.isNull(), esperado.isNull());
                QCOMPARE(valor, esperado);
            }
        }
    }
    QVERIFY(!LeerValores(u"select 1, 2;"_s, {}).isEmpty());
}

void TestSentenciasEscaneo::errores()
{
    const auto error = [](const QString &texto, const QList<QVariant> &parametros) {
        try {
            LeerValores(texto, parametros);
        } catch (const ErrorSistema &e) {
            return e;
        }
        return ErrorSistema(0, u"no error"_s);
    };
    QCOMPARE(error(u"select Id from NoHay where Id = ?;"_s, {1}).numero(),
             NumeroError::TablaInexistente);
    const ErrorSistema sintaxis = error(u"select from where;"_s, {});
    QCOMPARE(sintaxis.numero(), 1); // SQLITE_ERROR
    QVERIFY2(sintaxis.descripcion().contains(u"syntax error"_s),
             qPrintable(sintaxis.descripcion()));
    QVERIFY(error(u"select Id from Datos where Id = ?;"_s, {})
                .descripcion()
                .contains(u"Parameter count mismatch"_s));
    QVERIFY(error(u"select 1; select 2;"_s, {}).descripcion().contains(u"multiple statements"_s));
    // A failure leaves the kept statement usable.
    QCOMPARE(LeerValores(u"select Id from Datos where Id = ?;"_s, {2}).size(), 1);
}

QTEST_GUILESS_MAIN(TestSentenciasEscaneo)
#include "tst_sentenciasescaneo.moc"
