/*
 * Builds the error's one-line text once, at construction, so that what() only returns stored
 * bytes.
 */
#include "base/ErrorSistema.h"

using namespace Qt::StringLiterals;

ErrorSistema::ErrorSistema(qint32 numero, QString descripcion)
    : m_numero(numero), m_descripcion(std::move(descripcion)), m_utf8(texto().toUtf8())
{
}

QString ErrorSistema::texto() const
{
    // The cast shows a negative number as its 32-bit pattern: -2147467259 gives 80004005.
    const QString hex = QString::number(quint32(m_numero), 16).toUpper();
    return u"Error %1 (%2): %3"_s.arg(m_numero).arg(hex, m_descripcion.simplified());
}
