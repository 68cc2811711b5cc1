#include "data/client/ClienteBD.h"
#include "data/client/AvisoEspera.h"
#include "data/client/CabecerasOdbc.h"
#include "data/client/CadenaOleDb.h"
#include "data/client/CifradoOdbc.h"
#include "data/client/InstanciaSql.h"
#include "data/client/SentenciaSqlite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

using namespace Qt::StringLiterals;

namespace
{

constexpr qint32 ProveedorNoEncontrado = qint32(0x800A0E7Au); // adErrProviderNotFound
constexpr qint32 NoSePuedeAbrir = 14;                         // SQLITE_CANTOPEN

const auto PropiedadDialecto = "velto_dialecto";
const auto PropiedadSegundosConsulta = "velto_segundos_consulta";

// Connections go before the application object: a QSqlDatabase outliving it
// would be torn down after its driver plugin is gone.
void RetirarConexiones()
{
    for (const QString &nombre : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(nombre);
}

void Retirar(const QString &nombre)
{
    if (QSqlDatabase::contains(nombre)) {
        QSqlDatabase::database(nombre, false).close();
        QSqlDatabase::removeDatabase(nombre);
    }
    static const bool registrado = [] {
        qAddPostRoutine(RetirarConexiones);
        return true;
    }();
    Q_UNUSED(registrado);
}

bool EsSqlServerOdbc(const QSqlDatabase &bd)
{
    const QVariant h = bd.driver()->handle();
    if (h.typeId() != QMetaType::VoidStar)
        return true;
    SQLHANDLE hdbc = *static_cast<const SQLHANDLE *>(h.data());
    SQLCHAR nombre[64] = {};
    SQLSMALLINT largo = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(hdbc, SQL_DBMS_NAME, nombre, sizeof nombre, &largo)))
        return true;
    return !QByteArray(reinterpret_cast<const char *>(nombre)).startsWith("SQLite");
}

// SQLite's own busy timeout, which says when a wait begins: a file another
// program holds locked is tried again with the same growing pauses until
// `milisegundos` have passed.
int EsperarBloqueo(void *milisegundos, int veces)
{
    constexpr int Pausas[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int Ultima = int(std::size(Pausas)) - 1;
    if (veces == 0)
        AvisarEspera();
    const int plazo = int(reinterpret_cast<std::intptr_t>(milisegundos));
    int esperado = 0;
    for (int i = 0; i < veces && i < Ultima; ++i)
        esperado += Pausas[i];
    if (veces > Ultima)
        esperado += Pausas[Ultima] * (veces - Ultima);
    const int pausa = std::min(Pausas[std::min(veces, Ultima)], plazo - esperado);
    if (pausa <= 0)
        return 0;
    sqlite3_sleep(pausa);
    return 1;
}

void AbrirSqlite(const QString &nombre, const QString &archivo, int segundosConsulta)
{
    const QFileInfo info(archivo);
    if (archivo.isEmpty() || !info.isFile())
        throw ErrorSistema(NoSePuedeAbrir,
                           u"No se encuentra la base de datos \"%1\"."_s.arg(archivo));
    QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, nombre);
    // mode=rw: the file must already be there; SQLite never makes an empty one.
    // A file another program holds locked is waited for as long as a statement.
    bd.setConnectOptions(
        u"QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1"_s.arg(segundosConsulta * 1000));
    bd.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       u"?mode=rw"_s);
    if (!bd.open()) {
        const ErrorSistema error = ErrorDeBD(bd.lastError());
        bd = {};
        QSqlDatabase::removeDatabase(nombre);
        throw error;
    }
    // Where the handle is ours, statements run on it and tell of a wait
    // only when the file is locked; elsewhere they tell before each run.
    if (sqlite3 *manejador = ManejadorSqlite(bd))
        sqlite3_busy_handler(manejador, EsperarBloqueo,
                             reinterpret_cast<void *>(std::intptr_t(segundosConsulta) * 1000));
    bd.driver()->setProperty(PropiedadDialecto, int(Dialecto::SQLite));
    bd.driver()->setProperty(PropiedadSegundosConsulta, segundosConsulta);
}

void AbrirOdbc(const QString &nombre, QMap<QString, QString> claves,
               const OpcionesCliente &opciones)
{
    const QString clave = claves.value(u"password"_s);
    // The whole attempt, instance lookup included, keeps to the login timeout.
    const QDeadlineTimer plazo(std::chrono::seconds(opciones.segundosLogin));
    if (const auto instancia = InstanciaSql::Separar(claves.value(u"data source"_s))) {
        const quint16 puerto = InstanciaSql::ResolverPuerto(*instancia, plazo);
        claves[u"data source"_s] = instancia->servidor + u',' + QString::number(puerto);
    }
    const qint64 segundos = qMax<qint64>(1, (plazo.remainingTime() + 999) / 1000);
    QSqlDatabase bd = QSqlDatabase::addDatabase(u"QODBC"_s, nombre);
    // The connection's timeout is the one of every statement Qt SQL runs on it
    // (FreeTDS takes it where a statement sets none); SentenciaOdbc sets its own.
    bd.setConnectOptions(
        u"SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2"_s.arg(segundos).arg(
            opciones.segundosConsulta));
    bd.setDatabaseName(CadenaOdbcCifrada(claves, opciones));
    if (!bd.open()) {
        const ErrorSistema error = ErrorDeBD(bd.lastError(), clave);
        bd = {};
        QSqlDatabase::removeDatabase(nombre);
        throw error;
    }
    bd.driver()->setProperty(PropiedadDialecto,
                             int(EsSqlServerOdbc(bd) ? Dialecto::SqlServer : Dialecto::SQLite));
    bd.driver()->setProperty(PropiedadSegundosConsulta, opciones.segundosConsulta);
}

} // namespace

void AbrirConexion(const QString &nombre, const QString &cadena, const OpcionesCliente &opciones)
{
    Retirar(nombre);
    const QMap<QString, QString> claves = LeerCadenaOleDb(cadena);
    const QString proveedor = claves.value(u"provider"_s);
    if (proveedor.compare(u"SQLite"_s, Qt::CaseInsensitive) == 0)
        AbrirSqlite(nombre, claves.value(u"data source"_s), opciones.segundosConsulta);
    else if (proveedor.compare(u"SQLOLEDB.1"_s, Qt::CaseInsensitive) == 0)
        AbrirOdbc(nombre, claves, opciones);
    else
        throw ErrorSistema(ProveedorNoEncontrado,
                           u"No se encuentra el proveedor \"%1\"."_s.arg(proveedor));
}

Dialecto DialectoDe(const QSqlDatabase &bd)
{
    const QVariant d = bd.driver() ? bd.driver()->property(PropiedadDialecto) : QVariant();
    return d.isValid() ? Dialecto(d.toInt()) : Dialecto::SqlServer;
}

int SegundosConsulta(const QSqlDatabase &bd)
{
    const QVariant s = bd.driver() ? bd.driver()->property(PropiedadSegundosConsulta) : QVariant();
    return s.isValid() ? s.toInt() : OpcionesCliente{}.segundosConsulta;
}

QString OcultarSecreto(QString texto, const QString &secreto)
{
    if (secreto.isEmpty())
        return texto;
    const auto palabra = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // An edge of the secret that is part of a word must be an edge of a word
    // in the text too.
    const bool antes = palabra(secreto.front()), despues = palabra(secreto.back());
    qsizetype i = 0;
    while ((i = texto.indexOf(secreto, i)) >= 0) {
        const qsizetype fin = i + secreto.size();
        if ((!antes || i == 0 || !palabra(texto[i - 1])) &&
            (!despues || fin == texto.size() || !palabra(texto[fin]))) {
            texto.replace(i, secreto.size(), u"****"_s);
            i += 4;
        } else {
            ++i;
        }
    }
    return texto;
}

ErrorSistema ErrorDeBD(const QSqlError &error, const QString &secreto)
{
    const QString texto = OcultarSecreto(error.text().trimmed(), secreto);
    const QString nativo = error.nativeErrorCode();
    // ODBC joins the codes of several diagnostic records with ";".
    const QString primero = nativo.section(u';', 0, 0).trimmed();
    if (texto.contains(u"no such table"_s, Qt::CaseInsensitive) ||
        nativo.split(u';').contains(u"208"_s) || texto.contains(u"42S02"_s))
        return ErrorSistema(NumeroError::TablaInexistente, texto);
    bool ok = false;
    const qint32 numero = primero.toInt(&ok);
    return ErrorSistema(ok && numero != 0 ? numero : NumeroError::ErrorProveedor, texto);
}
