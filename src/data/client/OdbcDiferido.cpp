// The ODBC calls the station makes itself, resolved in the driver manager
// only when one is made. The program does not link the driver manager: a
// shop on SQLite never loads it (nor what it pulls in), and one on SQL
// Server has it loaded by Qt's ODBC driver before any statement of ours
// runs, so opening it here finds it in place.
#include "data/client/CabecerasOdbc.h"

#include <dlfcn.h>

namespace
{

void *Buscar(const char *nombre)
{
    static void *const biblioteca = dlopen(VELTO_ODBC_BIBLIOTECA, RTLD_NOW | RTLD_LOCAL);
    return biblioteca ? dlsym(biblioteca, nombre) : nullptr;
}

// `propia` is the definition below, which has the driver manager's type.
template <auto propia, class... Argumentos>
SQLRETURN Reenviar(const char *nombre, Argumentos... argumentos)
{
    static const auto funcion = reinterpret_cast<decltype(propia)>(Buscar(nombre));
    return funcion ? funcion(argumentos...) : SQL_ERROR;
}

} // namespace

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT tipo, SQLHANDLE entrada, SQLHANDLE *salida)
{
    return Reenviar<&SQLAllocHandle>("SQLAllocHandle", tipo, entrada, salida);
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT tipo, SQLHANDLE h)
{
    return Reenviar<&SQLFreeHandle>("SQLFreeHandle", tipo, h);
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT h, SQLUSMALLINT opcion)
{
    return Reenviar<&SQLFreeStmt>("SQLFreeStmt", h, opcion);
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT h, SQLINTEGER atributo, SQLPOINTER valor,
                                 SQLINTEGER largo)
{
    return Reenviar<&SQLSetStmtAttr>("SQLSetStmtAttr", h, atributo, valor, largo);
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC h, SQLUSMALLINT dato, SQLPOINTER valor, SQLSMALLINT largo,
                             SQLSMALLINT *escrito)
{
    return Reenviar<&SQLGetInfo>("SQLGetInfo", h, dato, valor, largo, escrito);
}

SQLRETURN SQL_API SQLPrepareW(SQLHSTMT h, SQLWCHAR *texto, SQLINTEGER largo)
{
    return Reenviar<&SQLPrepareW>("SQLPrepareW", h, texto, largo);
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT h, SQLUSMALLINT numero, SQLSMALLINT sentido,
                                   SQLSMALLINT tipoC, SQLSMALLINT tipoSql, SQLULEN tamano,
                                   SQLSMALLINT escala, SQLPOINTER valor, SQLLEN largo,
                                   SQLLEN *indicador)
{
    return Reenviar<&SQLBindParameter>("SQLBindParameter", h, numero, sentido, tipoC, tipoSql,
                                       tamano, escala, valor, largo, indicador);
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT h)
{
    return Reenviar<&SQLExecute>("SQLExecute", h);
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT h, SQLSMALLINT *columnas)
{
    return Reenviar<&SQLNumResultCols>("SQLNumResultCols", h, columnas);
}

SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT h, SQLUSMALLINT columna, SQLWCHAR *nombre,
                                  SQLSMALLINT capacidad, SQLSMALLINT *largo, SQLSMALLINT *tipo,
                                  SQLULEN *tamano, SQLSMALLINT *escala, SQLSMALLINT *nulos)
{
    return Reenviar<&SQLDescribeColW>("SQLDescribeColW", h, columna, nombre, capacidad, largo, tipo,
                                      tamano, escala, nulos);
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT h)
{
    return Reenviar<&SQLFetch>("SQLFetch", h);
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT h, SQLUSMALLINT columna, SQLSMALLINT tipo, SQLPOINTER destino,
                             SQLLEN capacidad, SQLLEN *indicador)
{
    return Reenviar<&SQLGetData>("SQLGetData", h, columna, tipo, destino, capacidad, indicador);
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT h)
{
    return Reenviar<&SQLMoreResults>("SQLMoreResults", h);
}

SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT tipo, SQLHANDLE h, SQLSMALLINT registro,
                                 SQLWCHAR *estado, SQLINTEGER *nativo, SQLWCHAR *mensaje,
                                 SQLSMALLINT capacidad, SQLSMALLINT *largo)
{
    return Reenviar<&SQLGetDiagRecW>("SQLGetDiagRecW", tipo, h, registro, estado, nativo, mensaje,
                                     capacidad, largo);
}
