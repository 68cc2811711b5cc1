#include "data/client/SentenciaSqlite.h"

#include "data/client/ClienteBD.h"
#include "data/client/LecturaConjunta.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{

// The error the Qt driver makes of a failed call: its own description, the
// connection's message and SQLite's code.
ErrorSistema Fallo(sqlite3 *bd, const char *descripcion, int codigo)
{
    const auto *mensaje = static_cast<const QChar *>(sqlite3_errmsg16(bd));
    return ErrorDeBD(QSqlError(QCoreApplication::translate("QSQLiteResult", descripcion),
                               QString(mensaje), QSqlError::StatementError,
                               QString::number(codigo)));
}

bool EsNulo(const QVariant &valor)
{
    if (valor.isNull())
        return true;
    if (valor.typeId() == QMetaType::QString)
        return static_cast<const QString *>(valor.constData())->isNull();
    if (valor.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray *>(valor.constData())->isNull();
    return false;
}

// Texts and bytes are bound where they lie in `valor`, or copied.
int Enlazar(sqlite3_stmt *s, int i, const QVariant &valor, bool copiar)
{
    if (EsNulo(valor))
        return sqlite3_bind_null(s, i);
    const auto donde = copiar ? SQLITE_TRANSIENT : SQLITE_STATIC;
    switch (valor.typeId()) {
    case QMetaType::QByteArray: {
        const auto *b = static_cast<const QByteArray *>(valor.constData());
        return sqlite3_bind_blob(s, i, b->constData(), int(b->size()), donde);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, valor.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, valor.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, i, valor.toLongLong());
    case QMetaType::QString: {
        const auto *t = static_cast<const QString *>(valor.constData());
        return sqlite3_bind_text16(s, i, t->unicode(), int(t->size() * sizeof(QChar)), donde);
    }
    default: {
        const QString t = valor.toString();
        return sqlite3_bind_text16(s, i, t.unicode(), int(t.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// A text as the Qt driver reads it, in UTF-16 from SQLite; when the file
// keeps UTF-8 and the text is ASCII, the same text read straight from its
// stored bytes, with no conversion and no copy inside SQLite.
QString Texto(sqlite3_stmt *s, int c, bool utf8)
{
    if (utf8) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
        const QLatin1StringView texto(bytes, sqlite3_column_bytes(s, c));
        if (QtPrivate::isAscii(texto))
            return QString(texto);
    }
    const auto *texto = static_cast<const QChar *>(sqlite3_column_text16(s, c));
    return QString(texto, sqlite3_column_bytes16(s, c) / qsizetype(sizeof(QChar)));
}

QVariant Valor(sqlite3_stmt *s, int c, bool utf8)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(s, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, c);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto *datos = static_cast<const char *>(sqlite3_column_blob(s, c));
        return QByteArray(datos, sqlite3_column_bytes(s, c));
    }
    default:
        return Texto(s, c, utf8);
    }
}

// Whether the file keeps its texts in UTF-8: its header's text encoding
// (a big-endian number at byte 56, 1 for UTF-8), read without a statement.
bool GuardaUtf8(sqlite3 *bd)
{
    sqlite3_file *archivo = nullptr;
    if (sqlite3_file_control(bd, "main", SQLITE_FCNTL_FILE_POINTER, &archivo) != SQLITE_OK ||
        !archivo || !archivo->pMethods)
        return false;
    constexpr int Lugar = 56;
    unsigned char codificacion[4] = {};
    return archivo->pMethods->xRead(archivo, codificacion, sizeof codificacion, Lugar) ==
               SQLITE_OK &&
           codificacion[0] == 0 && codificacion[1] == 0 && codificacion[2] == 0 &&
           codificacion[3] == SQLITE_UTF8;
}

} // namespace

sqlite3 *ManejadorSqlite(const QSqlDatabase &bd)
{
#ifdef VELTO_SQLITE_COMPARTIDO
    const QVariant manejador = bd.driver() ? bd.driver()->handle() : QVariant();
    if (!manejador.isValid() || qstrcmp(manejador.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(manejador.constData());
#else
    Q_UNUSED(bd);
    return nullptr; // another copy of SQLite owns it
#endif
}

SentenciaSqlite::SentenciaSqlite(const QSqlDatabase &bd, const QString &texto)
    : m_bd(ManejadorSqlite(bd))
{
    if (!m_bd || !bd.isOpen())
        throw ErrorSistema(NumeroError::ErrorProveedor, u"No SQLite connection is open."_s);
    const void *resto = nullptr;
    const int codigo =
        sqlite3_prepare16_v3(m_bd, texto.constData(), int(texto.size() * sizeof(QChar)),
                             SQLITE_PREPARE_PERSISTENT, &m_sentencia, &resto);
    if (codigo != SQLITE_OK) {
        const ErrorSistema error = Fallo(m_bd, "Unable to execute statement", codigo);
        sqlite3_finalize(m_sentencia);
        throw error;
    }
    const auto *fin = texto.constData() + texto.size();
    if (resto && !QStringView(static_cast<const QChar *>(resto), fin).trimmed().isEmpty()) {
        sqlite3_finalize(m_sentencia);
        throw ErrorDeBD(
            QSqlError(QCoreApplication::translate(
                          "QSQLiteResult", "Unable to execute multiple statements at a time"),
                      QString(), QSqlError::StatementError, QString::number(SQLITE_MISUSE)));
    }
    m_utf8 = GuardaUtf8(m_bd);
}

SentenciaSqlite::~SentenciaSqlite()
{
    LecturaConjunta::Soltar(m_sentencia);
    sqlite3_finalize(m_sentencia);
}

int SentenciaSqlite::Ejecutar(const QList<QVariant> &parametros, QList<QVariant> &valores)
{
    return Correr(parametros, valores, true);
}

int SentenciaSqlite::EjecutarPrimera(const QList<QVariant> &parametros, QList<QVariant> &valores)
{
    return Correr(parametros, valores, false);
}

int SentenciaSqlite::Correr(const QList<QVariant> &parametros, QList<QVariant> &valores, bool todas)
{
    LecturaConjunta::Soltar(m_sentencia); // left open by a run before: this one starts afresh
    if (sqlite3_bind_parameter_count(m_sentencia) != parametros.size())
        throw ErrorDeBD(
            QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"),
                      QString(), QSqlError::StatementError));
    // Reset and unbound however the run ends, unless it is left open on its
    // first row: the next one starts clean and no binding outlives the texts
    // it points into. One that may be left open binds copies of its texts.
    struct Limpieza {
        sqlite3_stmt *s;
        ~Limpieza()
        {
            if (s) {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        }
    } limpieza{m_sentencia};
    for (int i = 0; i < int(parametros.size()); ++i)
        if (const int codigo = Enlazar(m_sentencia, i + 1, parametros[i], !todas);
            codigo != SQLITE_OK)
            throw Fallo(m_bd, "Unable to bind parameters", codigo);
    const int columnas = sqlite3_column_count(m_sentencia);
    for (;;) {
        const int codigo = sqlite3_step(m_sentencia);
        if (codigo == SQLITE_DONE)
            return columnas;
        if (codigo != SQLITE_ROW) {
            // The generic error's own code comes with the reset.
            const int propio = codigo == SQLITE_ERROR ? sqlite3_reset(m_sentencia) : codigo;
            throw Fallo(m_bd, "Unable to fetch row", propio);
        }
        if (valores.capacity() - valores.size() < columnas)
            valores.reserve(valores.size() +
                            4 * qsizetype(columnas)); // most reads are of 1 to 4 rows
        for (int c = 0; c < columnas; ++c)
            valores.append(Valor(m_sentencia, c, m_utf8));
        if (!todas) {
            if (LecturaConjunta::Dejar(m_sentencia))
                limpieza.s = nullptr;
            return columnas;
        }
    }
}
