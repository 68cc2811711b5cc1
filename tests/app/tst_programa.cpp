#include "tests/app/CarpetasPrograma.h"
#include "tests/app/NavegadorSqlFalso.h"
#include "tests/app/TiendaSinPreferencias.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include "platform/registry/mdlRegW.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{
// A loopback address that only this test uses, so its SQL Browser port is free.
constexpr char DireccionServidor[] = "127.31.41.59";
} // namespace

// The real program, started with XDG folders of its own.
class TestPrograma : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void errorFatal_data();
    void errorFatal();
    void bloqueoQuedaTrasElError();
    void ajustesIlegibles();
    void arranqueNormal();
    void tiendaDemo();
    void regionalSinMoneda_data();
    void regionalSinMoneda();

private:
    void escribirMaquina(const QString &valores);
    // Under the shop's regional settings unless regional names others
    // ("VARIABLE=value ..."; empty: none at all).
    // `pedirFin`: asks it to stop once it holds its lock and `listo` holds.
    int ejecutar(const QString &configuracionSistema,
                 const std::optional<QString> &regional = std::nullopt, bool pedirFin = true,
                 const std::function<bool()> &listo = {});

    std::optional<QTemporaryDir> m_dir;
    QByteArray m_error;
};

void TestPrograma::init()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
}

void TestPrograma::escribirMaquina(const QString &valores)
{
    CarpetasPrograma::EscribirMaquina(m_dir->path(), valores);
}

int TestPrograma::ejecutar(const QString &configuracionSistema,
                           const std::optional<QString> &regional, bool pedirFin,
                           const std::function<bool()> &listo)
{
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path(), configuracionSistema);
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    if (regional) {
        entorno.remove(u"LC_ALL"_s);
        for (const QString &ajuste : regional->split(u' ', Qt::SkipEmptyParts))
            entorno.insert(ajuste.section(u'=', 0, 0), ajuste.section(u'=', 1));
    }
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(PROGRAMA), {});
    // The program runs until it is closed. Once it holds its running-copy lock
    // it also handles the termination signal, which ends it with status 0, at
    // once even while it waits for a server. A start-up that fails ends by
    // itself, within the login timeout (SQL Browser 16 s, login 15 s).
    const QString cerrojo = m_dir->filePath(u"run/veltoep.lock"_s);
    QDeadlineTimer plazo(90000);
    bool pedido = false;
    while (!programa.waitForFinished(20)) {
        if (plazo.hasExpired())
            return -1;
        if (pedirFin && !pedido && QFile::exists(cerrojo) && (!listo || listo())) {
            programa.terminate();
            pedido = true;
        }
    }
    m_error = programa.readAllStandardError();
    return programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -2;
}

void TestPrograma::errorFatal_data()
{
    QTest::addColumn<QString>("valores"); // null: no settings at all; %1: scratch folder
    QTest::addColumn<bool>("navegador");
    QTest::newRow("sin ajustes") << QString() << false;
    // The instance's port as the SQL Browser tells it, with nothing behind it.
    QTest::newRow("servidor inalcanzable")
        << u"\"Source\"=\"%1\""_s.arg(QLatin1StringView(DireccionServidor)) << true;
    QTest::newRow("archivo inexistente")
        << u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1/no.db\""_s << false;
}

// An error nobody handles ends the program with a non-zero status and its
// number and description as one line on standard error.
void TestPrograma::errorFatal()
{
    QFETCH(QString, valores);
    QFETCH(bool, navegador);
    if (!valores.isNull())
        escribirMaquina(QString(valores).replace(u"%1"_s, m_dir->path()));
    std::optional<NavegadorSqlFalso> navegadorSql;
    if (navegador) {
        navegadorSql.emplace(DireccionServidor, 1);
        QVERIFY(navegadorSql->escuchando());
    }
    QCOMPARE(ejecutar(m_dir->filePath(u"etc"_s), std::nullopt, false), 1);
    const QString texto = QString::fromUtf8(m_error);
    static const QRegularExpression linea(u"^Error -?\\d+ \\([0-9A-F]+\\): \\S.*\n$"_s);
    QVERIFY2(linea.match(texto).hasMatch(), qPrintable(texto));
    QVERIFY(!texto.contains(u"pzdwhotlue5"_s));
    QVERIFY(!QFile::exists(m_dir->filePath(u"no.db"_s)));
    if (navegadorSql)
        QCOMPARE(navegadorSql->instancia(), "ORVANE"); // the configured host's instance
}

// The lockdown is in force before the connection is tried, and stays when the
// connection then fails.
void TestPrograma::bloqueoQuedaTrasElError()
{
    escribirMaquina(u"\"Source\"=\"%1\""_s.arg(QLatin1StringView(DireccionServidor)));
    ColmenasPrueba::Escribir(m_dir->filePath(u"config/veltoep/HKEY_CURRENT_USER.reg"_s),
                             u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"
                             "\"QVT\"=\"110\""_s);
    NavegadorSqlFalso navegadorSql(DireccionServidor, 1);
    QVERIFY(navegadorSql.escuchando());

    QCOMPARE(ejecutar(m_dir->filePath(u"etc"_s), std::nullopt, false), 1);
    QVERIFY(m_error.startsWith("Error "));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(u"config"_s)));
    QCOMPARE(ConsultarValor(Colmena::UsuarioActual,
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                            "DisableTaskMgr"),
             "1");
}

// A settings line that does not parse is named on standard error, and the
// error it then causes says the settings file had such lines.
void TestPrograma::ajustesIlegibles()
{
    escribirMaquina(u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1/tienda.db\n"_s.arg(m_dir->path()));
    QCOMPARE(ejecutar(m_dir->filePath(u"etc"_s), std::nullopt, false), 1);
    const QString archivo = m_dir->filePath(u"etc/veltoep/HKEY_LOCAL_MACHINE.reg"_s);
    const QStringList lineas = QString::fromUtf8(m_error).split(u'\n');
    QCOMPARE(lineas.size(), 3); // two lines and the end of the last
    // Header, blank line, key, Provider, then the DataBase without its closing quote.
    QCOMPARE(lineas[0], archivo + u":5: línea ilegible, se omite"_s);
    QVERIFY2(lineas[1].startsWith(u"Error 14 (E): No se encuentra la base de datos"_s),
             qPrintable(lineas[1]));
    QVERIFY2(lineas[1].endsWith(u" El archivo de configuración %1 tiene líneas ilegibles, que "
                                u"no se leyeron (la primera es la 5)."_s.arg(archivo)),
             qPrintable(lineas[1]));
}

void TestPrograma::arranqueNormal()
{
    const QString archivo = m_dir->filePath(u"tienda.db"_s);
    CrearTiendaSinPreferencias(archivo);
    escribirMaquina(u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\""_s.arg(archivo));
    // A stop request in the middle of the start-up would end it there.
    const auto creada = [&] {
        sqlite3 *bd = nullptr;
        const bool hay =
            sqlite3_open_v2(archivo.toUtf8().constData(), &bd, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(bd, "select 1 from Preferencias", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(bd);
        return hay;
    };
    QCOMPARE(ejecutar(m_dir->filePath(u"etc"_s), std::nullopt, true, creada), 0);
    QCOMPARE(m_error, QByteArray());
    QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"despues"_s);
    bd.setDatabaseName(archivo);
    QVERIFY(bd.open());
    QVERIFY(QSqlQuery(bd).exec(u"select IdPropiedad, Propiedad, Valor, Tipo from Preferencias"_s));
    bd.close();
    bd = {};
    QSqlDatabase::removeDatabase(u"despues"_s);
}

// The demo's own settings, as scripts/run-demo.sh hands them over.
void TestPrograma::tiendaDemo()
{
    QCOMPARE(ejecutar(QStringLiteral(DEMO_XDG) + u"/etc"_s), 0);
    QCOMPARE(m_error, QByteArray());
}

void TestPrograma::regionalSinMoneda_data()
{
    QTest::addColumn<QString>("regional");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("nada") << u""_s << true;
    QTest::newRow("C") << u"LANG=C"_s << true;
    QTest::newRow("POSIX") << u"LANG=POSIX"_s << true;
    QTest::newRow("C.UTF-8") << u"LANG=C.UTF-8"_s << true;
    QTest::newRow("LC_ALL=C sobre la tienda") << u"LANG=es_EC.UTF-8 LC_ALL=C"_s << true;
    QTest::newRow("es_EC") << u"LANG=es_EC.UTF-8"_s << false;
    QTest::newRow("en_US") << u"LANG=en_US.UTF-8"_s << false;
}

// Without regional settings the station still starts, and says once, on
// standard error, that its prices will lack the shop's currency.
void TestPrograma::regionalSinMoneda()
{
    QFETCH(QString, regional);
    QFETCH(bool, aviso);
    QCOMPARE(ejecutar(QStringLiteral(DEMO_XDG) + u"/etc"_s, regional), 0);
    const QString texto = QString::fromUtf8(m_error);
    const QString linea = u"Configuración regional C: los precios se mostrarán sin la moneda de "
                          "la tienda (falta LANG, por ejemplo LANG=es_EC.UTF-8 en "
                          "/etc/default/locale)\n"_s;
    QCOMPARE(texto, aviso ? linea : QString());
}

QTEST_GUILESS_MAIN(TestPrograma)
#include "tst_programa.moc"
