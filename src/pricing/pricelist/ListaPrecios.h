#pragma once

#include "base/Importe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A fixed-point field of the price list: a double written into it is rounded
// to four decimals (ties to even), as the amount column does. Empty is NULL.
class CampoImporte
{
public:
    CampoImporte &operator=(double valor);
    CampoImporte &operator=(Importe valor);
    CampoImporte &operator=(std::nullopt_t);

    bool has_value() const { return m_valor.has_value(); }
    Importe value() const { return m_valor.value(); }
    const std::optional<Importe> &valor() const { return m_valor; }

private:
    std::optional<Importe> m_valor;
};

// A text field with a length limit: a longer text is cut to the limit. Used
// only for the description, which nothing computes with.
class CampoTexto
{
public:
    explicit CampoTexto(qsizetype largo) : m_largo(largo) {}
    CampoTexto &operator=(const QString &texto);
    CampoTexto &operator=(std::nullopt_t);

    bool has_value() const { return m_texto.has_value(); }
    const QString &value() const { return m_texto.value(); }
    const std::optional<QString> &valor() const { return m_texto; }
    qsizetype largo() const { return m_largo; }

private:
    qsizetype m_largo;
    std::optional<QString> m_texto;
};

// One record of the price list, its fields in the list's order. A new record
// has every field empty (NULL).
struct RegistroPrecio {
    std::optional<qint32> IdPrecio;
    CampoImporte Precio;
    CampoImporte Equiv;
    std::optional<qint32> IdProSer;
    std::optional<qint32> IdDerivado;
    std::optional<qint32> IdTipoC;
    std::optional<qint32> IdTipo;
    std::optional<qint32> TipoP;
    std::optional<qint32> CMin;
    std::optional<qint32> Estado;
    CampoTexto Descripcion{50};
    std::optional<qint32> Pred;
    std::optional<qint16> TipoPago;
    // The base amount's text is kept whole: cutting it would change the amount
    // (a base of 10,000,000.00 needs more than ten characters).
    std::optional<QString> PrecioBase;
    std::optional<qint32> IdPrecioBase;
};

// The price list of the article on the screen: an in-memory table that only
// grows. The record appended last is the current one. A new list is started
// by assigning a default-constructed one.
class ListaPrecios
{
public:
    // The field names, in order.
    static const QStringList &Campos();

    // Appends an empty record and makes it the current one. The reference
    // (like Actual()) holds only until the next append.
    RegistroPrecio &Agregar();

    // The current record; nullptr while the list has none.
    RegistroPrecio *Actual();
    const RegistroPrecio *Actual() const;

    qsizetype Cantidad() const { return m_registros.size(); }
    const RegistroPrecio &Registro(qsizetype indice) const { return m_registros.at(indice); }

private:
    QList<RegistroPrecio> m_registros;
};
