#include "data/client/ClienteBD.h"

#include <QSqlError>
#include <QTest>

using namespace Qt::StringLiterals;

// The password never shows in a database error, and masking it leaves the
// rest of the message as the server wrote it.
class TestErrorDeBD : public QObject
{
    Q_OBJECT

private slots:
    void secretoOculto_data();
    void secretoOculto();
};

void TestErrorDeBD::secretoOculto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("secreto");
    QTest::addColumn<QString>("visto");
    QTest::newRow("valor") << u"Login failed (PWD=pzdwhotlue5;UID=sa)"_s << u"pzdwhotlue5"_s
                           << u"Login failed (PWD=****;UID=sa)"_s;
    QTest::newRow("una letra") << u"Table 'e' does not exist: e"_s << u"e"_s
                               << u"Table '****' does not exist: ****"_s;
    QTest::newRow("texto entero") << u"clave"_s << u"clave"_s << u"****"_s;
    QTest::newRow("dentro de palabras")
        << u"xclavex clave_1 1clave"_s << u"clave"_s << u"xclavex clave_1 1clave"_s;
    QTest::newRow("letras de otro idioma") << u"año ñ"_s << u"ñ"_s << u"año ****"_s;
    // An edge that is no letter needs no border: the secret is there whole.
    QTest::newRow("bordes no letras") << u"a#1!b"_s << u"#1!"_s << u"a****b"_s;
    QTest::newRow("un borde") << u"cab! ab!c"_s << u"ab!"_s << u"cab! ****c"_s;
    QTest::newRow("seguidos") << u"pw pw,pw"_s << u"pw"_s << u"**** ****,****"_s;
    QTest::newRow("estrella") << u"a * b"_s << u"*"_s << u"a **** b"_s;
    QTest::newRow("sin secreto") << u"Login failed"_s << QString() << u"Login failed"_s;
}

void TestErrorDeBD::secretoOculto()
{
    QFETCH(QString, texto);
    QFETCH(QString, secreto);
    QFETCH(QString, visto);
    const QSqlError error(QString(), texto, QSqlError::ConnectionError, u"18456"_s);
    const ErrorSistema e = ErrorDeBD(error, secreto);
    QCOMPARE(e.descripcion(), visto);
    QCOMPARE(e.numero(), 18456);
}

QTEST_GUILESS_MAIN(TestErrorDeBD)
#include "tst_errordebd.moc"
