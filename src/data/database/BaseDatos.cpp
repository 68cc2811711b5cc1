/*
 * Opens the named Qt SQL connection from the station's settings, runs one-off statements on it and
 * writes database values as regional text. ConectarBD drops the kept statements, picks SQLite or
 * SQL Server by the provider, and leaves its parameters with RecordarConexion so that the same
 * connection can be opened again. BuscarDato and CrearTablaPreferencias fetch the connection by
 * name on each call, so ConectarBD has to run before them. A statement that fails leaves them as
 * an exception, not as a return value.
 */
#include "data/database/BaseDatos.h"
#include "data/client/CadenaOleDb.h"
#include "data/client/ClienteBD.h"
#include "data/database/AjustesLeidos.h"
#include "data/database/ConexionVigente.h"
#include "data/database/Credenciales.h"
#include "data/database/SentenciasEscaneo.h"
#include "platform/process/PeticionTerminar.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace
{

const auto NombreConexion = u"gConexion"_s;

} // namespace

QString SinBlancos(const QString &texto)
{
    // The kept text is the half-open range from inicio to fin: "  ab " ends with 2 and 4, so
    // mid(2, 2) gives "ab". A text of spaces alone ends with both equal and gives an empty one.
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QSqlDatabase gConexion()
{
    // The false keeps Qt from opening a closed connection during the lookup; opening is left to
    // ConectarBD.
    return QSqlDatabase::database(NombreConexion, false);
}

AjustesBD LeerAjustesBD()
{
    return LeerAjustes().bd;
}

QString CadenaConexion(const QString &Usuario, const QString &Clave, const QString &BaseDatos,
                       const QString &Servidor)
{
    // The session's language also decides how SQL Server reads dates written as text and in which
    // language it words its errors.
    return u"Provider=SQLOLEDB.1;Persist Security Info=false;User ID="_s + ValorOleDb(Usuario) +
           u";password="_s + ValorOleDb(Clave) + u"; Initial Catalog="_s + ValorOleDb(BaseDatos) +
           u";Data Source="_s + ValorOleDb(Servidor) + u";Current Language=Spanish"_s;
}

void ConectarBD(const QString &BaseDatos, const QString &Servidor)
{
    ConectarBD(BaseDatos, Servidor, LeerAjustesBD());
}

void ConectarBD(const QString &BaseDatos, const QString &Servidor, const AjustesBD &ajustes)
{
    const EsperaSinEventos espera; // a login may wait its whole timeout
    OlvidarSentencias();           // they belong to the connection about to be replaced
    if (ajustes.proveedor.compare(u"SQLite"_s, Qt::CaseInsensitive) == 0) {
        // A relative name is taken from the program's own directory, not the working directory; an
        // absolute one stays as it is.
        const QString archivo =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(BaseDatos);
        OpcionesCliente opciones;
        opciones.segundosConsulta = ajustes.segundosConsulta;
        AbrirConexion(NombreConexion, u"Provider=SQLite;Data Source="_s + ValorOleDb(archivo),
                      opciones);
        // Recorded after the open, because the file's identity is read here. If the open throws,
        // the earlier record stays.
        RecordarConexion(BaseDatos, Servidor, ajustes, archivo);
        return;
    }
    if (ajustes.proveedor.compare(u"SQLOLEDB.1"_s, Qt::CaseInsensitive) != 0) {
        AbrirConexion(NombreConexion, u"Provider="_s + ValorOleDb(ajustes.proveedor), {});
        return; // not reached: the client knows no other provider
    }
    // Kept before the open: a connection that failed can be tried again.
    RecordarConexion(BaseDatos, Servidor, ajustes, {});
    // Read again at each connection, so a changed login counts from the next reconnection without
    // a restart.
    const Credenciales credenciales = LeerCredenciales();
    AbrirConexion(NombreConexion,
                  CadenaConexion(credenciales.usuario, credenciales.clave, BaseDatos, Servidor),
                  {ajustes.controlador, ajustes.segundosLogin, ajustes.segundosConsulta,
                   ajustes.cifrado, ajustes.autoridades});
}

QString BuscarDato(const QString &Tabla, const QString &Campo, const QString &Condicion)
{
    // Table Preferencias, field Valor and condition Propiedad='Lotes' give: select Valor as ElDato
    // from Preferencias where Propiedad='Lotes'; a condition of spaces alone leaves the where out.
    QString texto = u"select "_s + SinBlancos(Campo) + u" as ElDato from "_s + SinBlancos(Tabla);
    if (const QString condicion = SinBlancos(Condicion); !condicion.isEmpty())
        texto += u" where "_s + condicion;
    texto += u';';
    const EsperaSinEventos espera;
    QSqlQuery consulta(gConexion());
    consulta.setForwardOnly(true);
    // Decimals as numbers, so they are written the regional way.
    consulta.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!consulta.exec(texto))
        throw ErrorDeBD(consulta.lastError());
    if (!consulta.next()) {
        // next() is false both for an empty result and for a failed fetch; only the error tells
        // them apart.
        if (consulta.lastError().isValid())
            throw ErrorDeBD(consulta.lastError());
        return {};
    }
    const QVariant valor = consulta.value(0);
    // Read on to the end of the result, which the server has sent whole:
    // released half-read, the driver would cancel it, one more round trip.
    while (consulta.next()) {
    }
    return valor.isNull() ? QString() : TextoRegional(valor);
}

void CrearTablaPreferencias()
{
    // The dialects differ in how a key numbers itself, and the dbo schema and the PRIMARY
    // filegroup belong to SQL Server alone.
    const QString texto =
        DialectoDe(gConexion()) == Dialecto::SqlServer
            ? u"CREATE TABLE [dbo].[Preferencias] ([IdPropiedad] [int] IDENTITY (1, 1) NOT NULL , "
              u"[Propiedad] [nvarchar] (50) NULL , [Valor] [nvarchar] (500) NULL , "
              u"[Tipo] [int] NULL) ON [PRIMARY]"_s
            : u"CREATE TABLE [Preferencias] ([IdPropiedad] INTEGER PRIMARY KEY AUTOINCREMENT NOT "
              u"NULL , "
              u"[Propiedad] nvarchar (50) NULL , [Valor] nvarchar (500) NULL , [Tipo] int NULL)"_s;
    const EsperaSinEventos espera;
    QSqlQuery consulta(gConexion());
    consulta.setForwardOnly(true); // a plain batch, no server cursor
    if (!consulta.exec(texto))
        throw ErrorDeBD(consulta.lastError());
}

std::span<const QVariant> FilasLeidas::fila(qsizetype i) const
{
    // Row i starts at i * m_columnas: with 3 columns, row 2 is values 6 to 8. The span points into
    // this object's list and must not outlive it, and i must be below size(), which is not checked
    // here.
    return {m_valores.constData() + i * m_columnas, std::size_t(m_columnas)};
}

QString TextoRegional(const QVariant &valor)
{
    QLocale regional;
    // Under a locale with a decimal comma, 12345.5 becomes "12345,5" and not "12.345,5".
    regional.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The fewest digits that read back as the same double, and 'f' rules out an exponent.
        return regional.toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return regional.toString(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return regional.toString(valor.toULongLong());
    case QMetaType::Bool:
        return valor.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::QDate:
        return regional.toString(valor.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return regional.toString(valor.toDateTime(), QLocale::ShortFormat);
    default:
        return valor.toString();
    }
}
