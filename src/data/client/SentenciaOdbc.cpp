/*
 * Runs one prepared ODBC statement many times over the connection that Qt opened. The constructor
 * takes the connection handle from the Qt driver, allocates a statement on it, sets its timeout
 * and prepares the text. Each Ejecutar then copies the values into buffers kept in Datos,
 * executes, and reads the rows column by column into one flat list. The driver holds the addresses
 * of those buffers between runs, so they must neither move nor change kind without a new bind.
 * Comprobar and Fallo turn a failed call's diagnostic records into the exception thrown.
 */
#include "data/client/SentenciaOdbc.h"

#include "data/client/AvisoEspera.h"
#include "data/client/CabecerasOdbc.h"
#include "data/client/ClienteBD.h"

#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>

#include <vector>

using namespace Qt::StringLiterals;

namespace
{

enum class Clase { Ninguna, Texto, Entero, Real };

// One parameter's buffer, bound again only when its kind changes or a text
// outgrows it.
struct Parametro {
    // Ninguna until the first value arrives, so that value always causes a bind.
    Clase clase = Clase::Ninguna;
    std::vector<SQLWCHAR> texto;
    SQLBIGINT entero = 0;
    double real = 0;
    // Read by the driver at execution: SQL_NULL_DATA for NULL, the length in bytes for a text.
    SQLLEN indicador = SQL_NULL_DATA;
};

Clase ClaseDe(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return Clase::Texto;
    case QMetaType::Double:
    case QMetaType::Float:
        return Clase::Real;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return Clase::Entero;
    default:
        // Types not listed above, dates among them, travel as their toString() text; an invalid
        // QVariant has no kind of its own.
        return v.isValid() ? Clase::Texto : Clase::Ninguna;
    }
}

// Reads the handle's records from number 1 until there are no more. The messages are joined with
// spaces and the native codes with semicolons, so codes 10 and 20 leave "10;20" in `nativo`.
QString Diagnostico(SQLSMALLINT tipo, SQLHANDLE h, QString &nativo)
{
    QStringList textos, numeros;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR estado[6], mensaje[1024];
        SQLINTEGER numero = 0;
        SQLSMALLINT largo = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(tipo, h, i, estado, &numero, mensaje,
                                          SQLSMALLINT(std::size(mensaje)), &largo)))
            break;
        // `largo` is the full length of the message even when it was cut to fit, so it is capped
        // at the 1023 units the buffer can hold before its terminator.
        textos << QString::fromUtf16(reinterpret_cast<const char16_t *>(mensaje),
                                     qMin<qsizetype>(largo, std::size(mensaje) - 1));
        numeros << QString::number(numero);
    }
    nativo = numeros.join(u';');
    return textos.join(u' ');
}

} // namespace

struct SentenciaOdbc::Datos {
    SQLHSTMT h = SQL_NULL_HSTMT;
    // Closing the connection frees its statements with it.
    QPointer<QSqlDriver> conexion;
    // The QPointer turns null when the driver object is deleted, and isOpen() covers one that is
    // closed but still exists. In both cases `h` must not be used again.
    bool Viva() const { return conexion && conexion->isOpen(); }
    std::vector<std::unique_ptr<Parametro>> parametros; // bound: their addresses stay

    [[noreturn]] void Fallo(const QString &que) const
    {
        QString nativo;
        const QString texto = Diagnostico(SQL_HANDLE_STMT, h, nativo);
        throw ErrorDeBD(QSqlError(que, texto, QSqlError::StatementError, nativo));
    }
    // SQL_NO_DATA passes as a normal end, so callers that care about it test for it themselves.
    void Comprobar(SQLRETURN r, const char *que) const
    {
        if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
            Fallo(QString::fromLatin1(que));
    }
    void Enlazar(SQLUSMALLINT n, const QVariant &v);
    QVariant Valor(SQLUSMALLINT columna, SQLSMALLINT tipo);
};

bool EsOdbc(const QSqlDatabase &bd)
{
    return bd.driverName() == u"QODBC"_s;
}

SentenciaOdbc::SentenciaOdbc(const QSqlDatabase &bd, const QString &texto) : d(new Datos)
{
    const QVariant h = bd.driver() ? bd.driver()->handle() : QVariant();
    if (h.typeId() != QMetaType::VoidStar)
        throw ErrorSistema(NumeroError::ErrorProveedor, u"No ODBC connection is open."_s);
    // The variant holds the handle by value, so data() is the address of the handle and has to be
    // dereferenced.
    SQLHDBC hdbc = *static_cast<const SQLHANDLE *>(h.data());
    d->conexion = bd.driver();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &d->h))) {
        QString nativo;
        // With no statement allocated, the records are on the connection handle.
        const QString error = Diagnostico(SQL_HANDLE_DBC, hdbc, nativo);
        throw ErrorDeBD(QSqlError(u"SQLAllocHandle"_s, error, QSqlError::ConnectionError, nativo));
    }
    // A server that stops answering must not hold the station: the driver
    // cancels the statement after this long and reports a timeout.
    d->Comprobar(SQLSetStmtAttr(d->h, SQL_ATTR_QUERY_TIMEOUT,
                                reinterpret_cast<SQLPOINTER>(SQLULEN(SegundosConsulta(bd))), 0),
                 "SQLSetStmtAttr");
    const std::u16string sql = texto.toStdU16String();
    d->Comprobar(SQLPrepareW(d->h, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(sql.data())),
                             SQLINTEGER(sql.size())),
                 "QODBC: Unable to prepare statement");
}

SentenciaOdbc::~SentenciaOdbc()
{
    // After the connection has closed, the handle is already gone and freeing it would be a second
    // free.
    if (d->h != SQL_NULL_HSTMT && d->Viva())
        SQLFreeHandle(SQL_HANDLE_STMT, d->h);
}

void SentenciaOdbc::Datos::Enlazar(SQLUSMALLINT n, const QVariant &v)
{
    // Growing the vector moves only the pointers, so parameters bound earlier keep their
    // addresses.
    while (parametros.size() < n)
        parametros.push_back(std::make_unique<Parametro>());
    Parametro &p = *parametros[n - 1];
    Clase clase = ClaseDe(v);
    // Keeping the previous kind avoids a new bind when a parameter alternates between a value and
    // NULL. One that starts with NULL is bound as a whole number, and bound again if a text or a
    // real comes later.
    if (clase == Clase::Ninguna) // NULL: whatever kind the buffer already has
        clase = p.clase == Clase::Ninguna ? Clase::Entero : p.clase;
    const bool nulo = v.isNull();
    const std::u16string texto = clase == Clase::Texto ? v.toString().toStdU16String() : u"";
    bool enlazar = clase != p.clase;
    if (clase == Clase::Texto && texto.size() + 1 > p.texto.size()) {
        // Resizing can move the storage, leaving the driver with the old address, hence the new
        // bind. The floor of 4001 units takes texts of up to 4000 without another one; a text of
        // 5000 makes it 5001, and shorter ones after it reuse that buffer.
        p.texto.resize(std::max<std::size_t>(texto.size() + 1, 4001));
        enlazar = true;
    }
    p.clase = clase;
    p.indicador = SQL_NULL_DATA;
    if (!nulo) {
        switch (clase) {
        case Clase::Texto:
            std::copy(texto.begin(), texto.end(), p.texto.begin());
            // Counted in bytes, without a terminator: "abc" gives 6. The length also keeps the
            // tail of a longer text from an earlier run from being sent.
            p.indicador = SQLLEN(texto.size() * sizeof(SQLWCHAR));
            break;
        case Clase::Entero:
            p.entero = v.toLongLong();
            p.indicador = 0;
            break;
        default:
            p.real = v.toDouble();
            p.indicador = 0;
            break;
        }
    }
    // The driver reads the same addresses at the next execution, so filling the buffer was enough.
    if (!enlazar)
        return;
    SQLRETURN r;
    if (clase == Clase::Texto)
        r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, p.texto.size() - 1,
                             0, p.texto.data(), SQLLEN(p.texto.size() * sizeof(SQLWCHAR)),
                             &p.indicador);
    else if (clase == Clase::Entero)
        r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &p.entero, 0,
                             &p.indicador);
    else
        r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.real, 0,
                             &p.indicador);
    Comprobar(r, "QODBC: Unable to bind variable");
}

// Reads one column of the current row in the C type that suits its SQL type. The indicator tells
// NULL from a real zero, and a NULL comes back as a null QVariant of the column's type.
QVariant SentenciaOdbc::Datos::Valor(SQLUSMALLINT columna, SQLSMALLINT tipo)
{
    SQLLEN indicador = 0;
    switch (tipo) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIT: {
        SQLINTEGER n = 0;
        Comprobar(SQLGetData(h, columna, SQL_C_SLONG, &n, 0, &indicador), "SQLGetData");
        return indicador == SQL_NULL_DATA ? QVariant(QMetaType::fromType<int>()) : QVariant(int(n));
    }
    case SQL_BIGINT: {
        SQLBIGINT n = 0;
        Comprobar(SQLGetData(h, columna, SQL_C_SBIGINT, &n, 0, &indicador), "SQLGetData");
        return indicador == SQL_NULL_DATA ? QVariant(QMetaType::fromType<qlonglong>())
                                          : QVariant(qlonglong(n));
    }
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE: {
        double x = 0;
        Comprobar(SQLGetData(h, columna, SQL_C_DOUBLE, &x, 0, &indicador), "SQLGetData");
        return indicador == SQL_NULL_DATA ? QVariant(QMetaType::fromType<double>()) : QVariant(x);
    }
    default: {
        // Text in pieces: a long value comes back over several calls.
        QString texto;
        SQLWCHAR trozo[1024];
        for (;;) {
            const SQLRETURN r =
                SQLGetData(h, columna, SQL_C_WCHAR, trozo, sizeof trozo, &indicador);
            if (r == SQL_NO_DATA)
                break;
            Comprobar(r, "SQLGetData");
            if (indicador == SQL_NULL_DATA)
                return QVariant(QMetaType::fromType<QString>());
            const qsizetype caben = qsizetype(std::size(trozo)) - 1;
            // The indicator gives the bytes left before this call, or SQL_NO_TOTAL when the driver
            // can't tell, so it may exceed what the piece holds. A text of 2500 characters reports
            // 5000, 2954 and 908 bytes, and yields pieces of 1023, 1023 and 454.
            const qsizetype n = indicador == SQL_NO_TOTAL
                                    ? caben
                                    : qMin<qsizetype>(indicador / sizeof(SQLWCHAR), caben);
            texto += QStringView(reinterpret_cast<const char16_t *>(trozo), n);
            // A cut piece returns SQL_SUCCESS_WITH_INFO; plain success means this was the last
            // one.
            if (r == SQL_SUCCESS)
                break;
        }
        return texto;
    }
    }
}

int SentenciaOdbc::Ejecutar(const QList<QVariant> &parametros, QList<QVariant> &valores)
{
    if (!d->Viva())
        throw ErrorSistema(NumeroError::ErrorProveedor, u"The connection is closed."_s);
    for (qsizetype i = 0; i < parametros.size(); ++i)
        d->Enlazar(SQLUSMALLINT(i + 1), parametros[i]);
    AvisarEspera(); // the server may not answer
    const SQLRETURN r = SQLExecute(d->h);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        d->Fallo(u"QODBC: Unable to execute statement"_s);
    SQLSMALLINT columnas = 0;
    d->Comprobar(SQLNumResultCols(d->h, &columnas), "SQLNumResultCols");
    std::vector<SQLSMALLINT> tipos(std::size_t(columnas), SQL_WVARCHAR);
    for (SQLSMALLINT c = 0; c < columnas; ++c) {
        SQLWCHAR nombre[256];
        SQLSMALLINT largo = 0, decimales = 0, nulos = 0;
        SQLULEN tamano = 0;
        d->Comprobar(SQLDescribeColW(d->h, SQLUSMALLINT(c + 1), nombre, 256, &largo, &tipos[c],
                                     &tamano, &decimales, &nulos),
                     "SQLDescribeCol");
    }
    for (;;) {
        const SQLRETURN f = SQLFetch(d->h);
        if (f == SQL_NO_DATA)
            break;
        d->Comprobar(f, "QODBC: Unable to fetch next");
        // Columns are asked for in ascending order, which many drivers require of SQLGetData. The
        // value of row r and column c, both from 0, lands r * columnas + c places after the old
        // end of the list.
        for (SQLSMALLINT c = 0; c < columnas; ++c)
            valores.append(d->Valor(SQLUSMALLINT(c + 1), tipos[c]));
    }
    // The rest of the answer is already here: read it, so closing sends no cancel.
    while (SQL_SUCCEEDED(SQLMoreResults(d->h))) {
    }
    // Closes the cursor only: the prepared text and the bound parameters remain for the next run.
    SQLFreeStmt(d->h, SQL_CLOSE);
    return columnas;
}
