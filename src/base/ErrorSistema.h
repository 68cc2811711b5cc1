#pragma once

#include <QString>
#include <exception>

// An error of the system: a number and a description, as the database provider
// or the runtime reports them. Raised as an exception; only start-up and the
// window events catch it, at the top (see GuardiaSistema).
class ErrorSistema : public std::exception
{
public:
    ErrorSistema(qint32 numero, QString descripcion);

    qint32 numero() const { return m_numero; }
    const QString &descripcion() const { return m_descripcion; }
    // "Error <number> (<hex>): <description>", one line.
    QString texto() const;
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    qint32 m_numero;
    QString m_descripcion;
    QByteArray m_utf8;
};

// Error numbers the system itself raises or tests for.
namespace NumeroError
{
inline constexpr qint32 Desbordamiento = 6;                     // a value out of range
inline constexpr qint32 TablaInexistente = qint32(0x80040E37u); // DB_E_NOTABLE
inline constexpr qint32 ErrorProveedor = qint32(0x80004005u);   // E_FAIL: unspecified failure
} // namespace NumeroError
