#pragma once

#include "data/database/BaseDatos.h"
#include "pricing/formula/AwkPrecio.h"
#include "pricing/lookup/ArticuloConsultado.h"
#include "pricing/lookup/OtrasFormas.h"
#include "pricing/pricelist/ValoresConsulta.h"

#include <functional>
#include <optional>

// The bar-code lookup: a code in, the article to show out. Widget-free; the
// window fills its boxes from the value. Owns the formula evaluator, whose
// variable requests read the values of the article being computed (its
// price list, cost and price). Lives as long as the window; its statements
// are prepared on the first lookup and reused for the whole run, the code
// and the ids always travelling as parameters.
class BusquedaProducto
{
public:
    static inline const QString NoEncontrado = QStringLiteral("Codigo de Barras no válido...");

    // Told of the article as computed so far whenever the lookup stops in
    // its middle (its boxes, the price shown by the rows before): at a wrong
    // formula, with the row's computation waiting for the window to show the
    // formula's message over it; at a failure, just before it leaves the
    // lookup.
    enum class Parada { ErrorFormula, Fallo };
    using Aviso = std::function<void(const ArticuloConsultado &hastaAhora, Parada parada)>;

    BusquedaProducto();
    BusquedaProducto(const BusquedaProducto &) = delete;
    BusquedaProducto &operator=(const BusquedaProducto &) = delete;

    // Looks the code (already trimmed, not blank) up: by its exact form,
    // then by its other forms when the shop asks for them. Found, the price
    // rows are computed onto the current price list; not found, nothing is
    // computed and the values stay as they are (the window's reset clears
    // them). Failures of the statements throw ErrorSistema.
    ArticuloConsultado Buscar(const QString &codigo, const Aviso &aviso);

    ValoresConsulta &Valores() { return m_valores; }
    ::AwkPrecio &AwkPrecio() { return m_awk; }

private:
    void CalcularPrecios(ArticuloConsultado &articulo, std::span<const QVariant> producto,
                         const Aviso &aviso);

    ValoresConsulta m_valores;
    ::AwkPrecio m_awk;
    OtrasFormas m_otrasFormas;
};
