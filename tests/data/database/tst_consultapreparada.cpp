#include "base/ErrorSistema.h"
#include "data/client/SentenciaQt.h"
#include "data/database/BaseDatos.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt SQL's prepared statement, the form of a driver with none of its own:
// bound parameters, rows read into memory, errors thrown as the system's.
class TestConsultaPreparada : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void consultaPreparada();
    void valoresPorPosicion();

private:
    QTemporaryDir m_dir;
};

void TestConsultaPreparada::init()
{
    QVERIFY(m_dir.isValid());
    const QString archivo = m_dir.filePath(u"tienda.db"_s);
    QFile::remove(archivo);
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"fixture"_s);
        bd.setDatabaseName(archivo);
        QVERIFY(bd.open());
        QSqlQuery q(bd);
        QVERIFY(
            q.exec(u"CREATE TABLE Datos (Id INTEGER, Texto TEXT, Numero REAL, Entero INTEGER)"_s));
        QVERIFY(q.exec(u"INSERT INTO Datos VALUES (1, 'uno', 12.5, 1234567), (2, 'dos', NULL, 8),"
                       " (3, NULL, -1234567.25, -3), (3, 'tres bis', 0.1, 0)"_s));
    }
    QSqlDatabase::removeDatabase(u"fixture"_s);
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(archivo, QString(), ajustes);
}

namespace
{
// Every row of `sentencia` run with `parametros`.
FilasLeidas Leer(Sentencia &sentencia, const QList<QVariant> &parametros)
{
    QList<QVariant> valores;
    const int columnas = sentencia.Ejecutar(parametros, valores);
    return FilasLeidas(columnas, std::move(valores));
}

qint32 NumeroDe(const QString &texto)
{
    try {
        SentenciaQt sentencia(gConexion(), texto);
    } catch (const ErrorSistema &e) {
        return e.numero();
    }
    return 0;
}
} // namespace

void TestConsultaPreparada::consultaPreparada()
{
    // A bound parameter is data: the apostrophe cannot change the statement.
    SentenciaQt sentencia(gConexion(), u"select Id, Texto from Datos where Texto = ? or Id = ?"_s);
    const FilasLeidas filas = Leer(sentencia, {u"x' or '1'='1"_s, 2});
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.fila(0)[1].toString(), u"dos"_s);
    // The rows are in memory and the statement finished: a lookup can follow.
    QCOMPARE(BuscarDato(u"Datos"_s, u"Texto"_s, u"Id=1"_s), u"uno"_s);

    QCOMPARE(NumeroDe(u"select * from NoHay where Id = ?"_s), NumeroError::TablaInexistente);
}

void TestConsultaPreparada::valoresPorPosicion()
{
    SentenciaQt sentencia(
        gConexion(), u"select Texto, Id, Numero from Datos where Id >= ? order by Id, Texto"_s);
    const FilasLeidas filas = Leer(sentencia, {2});
    QCOMPARE(filas.size(), 3);
    QCOMPARE(filas.fila(0).size(), 3u);
    QCOMPARE(filas.fila(0)[0].toString(), u"dos"_s);
    QVERIFY(filas.fila(0)[2].isNull());
    QVERIFY(filas.fila(1)[0].isNull());
    QCOMPARE(filas.fila(1)[2].toDouble(), -1234567.25);
    QCOMPARE(filas.fila(2)[0].toString(), u"tres bis"_s);
    QCOMPARE(filas.fila(2)[1].toInt(), 3);
    // Read to the end and finished: the connection takes the next statement.
    QCOMPARE(BuscarDato(u"Datos"_s, u"Texto"_s, u"Id=1"_s), u"uno"_s);

    // Executed again, the kept statement gives the new rows only.
    const FilasLeidas ninguna = Leer(sentencia, {99});
    QVERIFY(ninguna.isEmpty());
    QCOMPARE(ninguna.size(), 0);

    SentenciaQt rota(gConexion(), u"select Id from Datos where Id = ?"_s);
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, Leer(rota, {})); // the parameter is missing
}

QTEST_GUILESS_MAIN(TestConsultaPreparada)
#include "tst_consultapreparada.moc"
