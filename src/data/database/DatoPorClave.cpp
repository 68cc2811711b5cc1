/*
 * Looks up one column by key, again and again, on a path chosen at construction: an open SQLite
 * connection gets one kept statement, and otherwise each lookup is a BuscarDato call.
 */
#include "data/database/DatoPorClave.h"

#include "data/client/ClienteBD.h"
#include "data/client/Sentencia.h"
#include "data/database/BaseDatos.h"
#include "platform/process/PeticionTerminar.h"

using namespace Qt::StringLiterals;

DatoPorClave::DatoPorClave(const QString &Tabla, const QString &Campo, const QString &CampoClave)
    : m_tabla(Tabla), m_campo(Campo), m_campoClave(CampoClave),
      m_sqlite(gConexion().isOpen() && DialectoDe(gConexion()) == Dialecto::SQLite)
{
}

// Defined here because unique_ptr needs the complete Sentencia to delete it, and the header only
// declares that class.
DatoPorClave::~DatoPorClave() = default;

QString DatoPorClave::Buscar(const QString &clave)
{
    if (!m_sqlite)
        return BuscarDato(m_tabla, m_campo, m_campoClave + u"='"_s + clave + u"'"_s);
    const EsperaSinEventos espera;
    if (!m_sentencia)
        m_sentencia =
            PrepararSentencia(gConexion(), u"select "_s + SinBlancos(m_campo) +
                                               u" as ElDato from "_s + SinBlancos(m_tabla) +
                                               u" where "_s + SinBlancos(m_campoClave) + u"=?;"_s);
    QList<QVariant> valores;
    m_sentencia->Ejecutar({clave}, valores);
    // No row and NULL both give the empty text.
    if (valores.isEmpty() || valores.front().isNull())
        return {};
    return TextoRegional(valores.front());
}
