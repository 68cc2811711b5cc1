#include "base/ErrorSistema.h"
#include "data/client/LecturaConjunta.h"
#include "data/client/SentenciaQt.h"
#include "data/database/BaseDatos.h"
#include "data/database/SentenciasEscaneo.h"
#include "tests/data/database/SqlitePrueba.h"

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
    void lecturaConjunta();

private:
    QTemporaryDir m_dir;
};

namespace
{
// The same rows in a file of each text encoding SQLite keeps.
const QStringList Codificaciones{u"UTF-8"_s, u"UTF-16le"_s};

QString Archivo(const QTemporaryDir &dir, const QString &codificacion)
{
    return dir.filePath(codificacion + u".db"_s);
}

void Conectar(const QString &archivo)
{
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(archivo, QString(), ajustes);
}
} // namespace

void TestSentenciasEscaneo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const QString &codificacion : Codificaciones) {
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"fixture"_s);
            bd.setDatabaseName(Archivo(m_dir, codificacion));
            QVERIFY(bd.open());
            QSqlQuery q(bd);
            QVERIFY(q.exec(u"PRAGMA encoding = '%1'"_s.arg(codificacion)));
            QVERIFY(q.exec(u"CREATE TABLE Datos (Id INTEGER, Texto TEXT, Numero REAL, Dato)"_s));
            QVERIFY(q.exec(u"INSERT INTO Datos VALUES (1, 'Jamón año', 12.5, 9007199254740993),"
                           " (2, '', NULL, x'00ff10'), (3, NULL, -0.1, 'texto'),"
                           " (4, 'x'' or ''1''=''1', 3.0, 7.25), (5, 'cinco', 1e300, NULL)"_s));
            // Texts that no two readings need agree on: a NUL inside, bytes
            // that are no text in the file's encoding, a noncharacter, a lone
            // surrogate.
            QVERIFY(q.exec(u"INSERT INTO Datos (Id, Texto) VALUES (6, 'uno' || char(0) || 'dos'),"
                           " (7, CAST(x'41c3' AS TEXT)), (8, CAST(x'41efbfbe' AS TEXT)),"
                           " (9, 'A' || char(55296)), (10, CAST(x'410000d84200' AS TEXT)),"
                           " (11, 'ÑANDÚ-€5')"_s));
            QVERIFY(q.exec(u"PRAGMA encoding"_s) && q.next());
            QCOMPARE(q.value(0).toString(), codificacion);
        }
        QSqlDatabase::removeDatabase(u"fixture"_s);
    }
    Conectar(Archivo(m_dir, Codificaciones.first()));
}

void TestSentenciasEscaneo::cleanupTestCase()
{
    OlvidarSentencias();
}

void TestSentenciasEscaneo::comoElControlador_data()
{
    QTest::addColumn<QString>("codificacion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<QVariant>>("parametros");
    const QString todas = u"select Id, Texto, Numero, Dato from Datos"_s;
    for (const QString &c : Codificaciones) {
        const auto fila = [&](const char *nombre, const QString &texto,
                              const QList<QVariant> &parametros) {
            QTest::addRow("%s, %s", nombre, qPrintable(c)) << c << texto << parametros;
        };
        fila("every kind of value", todas + u" order by Id;"_s, {});
        fila("whole number", todas + u" where Id = ?;"_s, {qlonglong(1)});
        fila("int and text", todas + u" where Id > ? and Texto = ?;"_s, {0, u"Jamón año"_s});
        fila("quote is data", todas + u" where Texto = ?;"_s, {u"x' or '1'='1"_s});
        fila("real", todas + u" where Numero = ?;"_s, {3.0});
        fila("null binds NULL", todas + u" where Id = ? or Texto is ?;"_s,
             {QVariant(), QVariant()});
        fila("null text binds NULL", todas + u" where Texto is ?;"_s, {QVariant(QString())});
        fila("empty text is not NULL", todas + u" where Texto is ?;"_s, {QVariant(u""_s)});
        fila("no row", todas + u" where Id = ?;"_s, {99});
    }
}

void TestSentenciasEscaneo::comoElControlador()
{
    QFETCH(QString, codificacion);
    QFETCH(QString, texto);
    QFETCH(QList<QVariant>, parametros);
    if (const QString archivo = Archivo(m_dir, codificacion); gConexion().databaseName() != archivo)
        Conectar(archivo);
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

// A first row read within a LecturaConjunta keeps one read of the file for
// the statements after it, and only until it ends: meanwhile no other
// program can write the file.
void TestSentenciasEscaneo::lecturaConjunta()
{
    const QString archivo = Archivo(m_dir, Codificaciones.first());
    Conectar(archivo);
    const QString primera = u"select Id, Texto from Datos where Id >= ? order by Id;"_s;
    const auto ids = [](const FilasLeidas &filas) {
        QList<qlonglong> r;
        for (qsizetype f = 0; f < filas.size(); ++f)
            r << filas.fila(f)[0].toLongLong();
        return r;
    };
    // Without one, the first row alone, and the file stays free.
    QCOMPARE(ids(LeerPrimera(primera, {2})), QList<qlonglong>{2});
    QVERIFY(SqlitePrueba::Escribible(archivo));
    {
        LecturaConjunta lectura;
        const FilasLeidas filas = LeerPrimera(primera, {u"3"_s});
        QCOMPARE(ids(filas), QList<qlonglong>{3});
        QCOMPARE(filas.fila(0)[1].toString(), QString()); // row 3's NULL text
        QVERIFY(!SqlitePrueba::Escribible(archivo));
        QCOMPARE(ids(LeerValores(u"select Id from Datos where Id < ? order by Id;"_s, {3})),
                 (QList<qlonglong>{1, 2}));
        // The open statement run again starts afresh, with its new value.
        QCOMPARE(ids(LeerPrimera(primera, {u"10"_s})), QList<qlonglong>{10});
        QVERIFY(!SqlitePrueba::Escribible(archivo));
        lectura.Terminar();
        QVERIFY(SqlitePrueba::Escribible(archivo));
        QCOMPARE(ids(LeerPrimera(primera, {5})), QList<qlonglong>{5});
        QVERIFY(SqlitePrueba::Escribible(archivo));
    }
    {
        const LecturaConjunta lectura;
        QCOMPARE(ids(LeerPrimera(primera, {99})), QList<qlonglong>{}); // no row: nothing open
        QVERIFY(SqlitePrueba::Escribible(archivo));
        QCOMPARE(ids(LeerPrimera(primera, {4})), QList<qlonglong>{4});
        QVERIFY(!SqlitePrueba::Escribible(archivo));
    }
    QVERIFY(SqlitePrueba::Escribible(archivo));
    // The connection's statements freed while one is open.
    {
        const LecturaConjunta lectura;
        QCOMPARE(ids(LeerPrimera(primera, {1})), QList<qlonglong>{1});
        OlvidarSentencias();
        QVERIFY(SqlitePrueba::Escribible(archivo));
    }
}

QTEST_GUILESS_MAIN(TestSentenciasEscaneo)
#include "tst_sentenciasescaneo.moc"
