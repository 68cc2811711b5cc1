#include "data/client/SentenciaQt.h"

#include "data/client/AvisoEspera.h"
#include "data/client/ClienteBD.h"

#include <QSqlError>
#include <QSqlRecord>

SentenciaQt::SentenciaQt(const QSqlDatabase &bd, const QString &texto) : m_consulta(bd)
{
    // Before the prepare, which fixes the cursor: a scrollable one is a server
    // cursor, an open, a fetch per row and a close on every execution.
    m_consulta.setForwardOnly(true);
    m_consulta.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!m_consulta.prepare(texto))
        throw ErrorDeBD(m_consulta.lastError());
}

int SentenciaQt::Ejecutar(const QList<QVariant> &parametros, QList<QVariant> &valores)
{
    for (qsizetype i = 0; i < parametros.size(); ++i)
        m_consulta.bindValue(int(i), parametros[i]);
    AvisarEspera(); // the driver cannot say whether it will wait
    if (!m_consulta.exec())
        throw ErrorDeBD(m_consulta.lastError());
    const int columnas = m_consulta.record().count();
    while (m_consulta.next())
        for (int c = 0; c < columnas; ++c)
            valores.append(m_consulta.value(c));
    if (m_consulta.lastError().isValid())
        throw ErrorDeBD(m_consulta.lastError());
    m_consulta.finish(); // the connection is free again
    return columnas;
}
