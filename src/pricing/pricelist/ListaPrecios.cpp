/*
 * Holds the price list in memory: assigning to a record's amount or text field adjusts the value
 * on its way in, and the list appends records and hands out the last one. A caller adds a record
 * with Agregar, then fills that same record.
 */
#include "pricing/pricelist/ListaPrecios.h"

using namespace Qt::StringLiterals;

CampoImporte &CampoImporte::operator=(double valor)
{
    m_valor = Importe::desdeDouble(valor);
    return *this;
}

CampoImporte &CampoImporte::operator=(Importe valor)
{
    m_valor = valor;
    return *this;
}

CampoImporte &CampoImporte::operator=(std::nullopt_t)
{
    m_valor.reset();
    return *this;
}

CampoTexto &CampoTexto::operator=(const QString &texto)
{
    // With the description's limit of 50, a text of 60 UTF-16 units keeps its first 50 and a
    // shorter one stays whole.
    m_texto = texto.left(m_largo);
    return *this;
}

CampoTexto &CampoTexto::operator=(std::nullopt_t)
{
    m_texto.reset();
    return *this;
}

const QStringList &ListaPrecios::Campos()
{
    // Kept by hand in step with RegistroPrecio's members: a field added there needs its name here
    // at the same position.
    static const QStringList campos{
        u"IdPrecio"_s,    u"Precio"_s, u"Equiv"_s,    u"IdProSer"_s,   u"IdDerivado"_s,
        u"IdTipoC"_s,     u"IdTipo"_s, u"TipoP"_s,    u"CMin"_s,       u"Estado"_s,
        u"Descripcion"_s, u"Pred"_s,   u"TipoPago"_s, u"PrecioBase"_s, u"IdPrecioBase"_s,
    };
    return campos;
}

RegistroPrecio &ListaPrecios::Agregar()
{
    // Room for the few rows an article has, so the first ones are not
    // copied again as the list grows.
    constexpr qsizetype FilasHabituales = 4;
    if (m_registros.isEmpty())
        m_registros.reserve(FilasHabituales);
    m_registros.append(RegistroPrecio{});
    return m_registros.last();
}

RegistroPrecio *ListaPrecios::Actual()
{
    return m_registros.isEmpty() ? nullptr : &m_registros.last();
}

const RegistroPrecio *ListaPrecios::Actual() const
{
    return m_registros.isEmpty() ? nullptr : &m_registros.last();
}
