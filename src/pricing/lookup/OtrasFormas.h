#pragma once

#include "pricing/codes/CodigoPesable.h"
#include "pricing/codes/ConsultaFormas.h"
#include "pricing/lookup/ArticuloConsultado.h"

#include <optional>

// The lookup's second try, when no article has the exact code and the shop
// has asked for it: a scale's code is looked up by its article (the code
// with its value zeroed, then its prefix and article digits), any other
// GTIN under its other forms. Reads the shop's preferences on first use.
class OtrasFormas
{
public:
    bool Activas();

    // The article's rows, empty when none; pesable is set for a scale's code.
    FilasLeidas Buscar(const QString &codigo, std::optional<CodigoPesable> &pesable);
    // With other forms of codes asked for, a GTIN and its other forms in one
    // lookup (one round trip), the exact code's rows first; nothing, and no
    // lookup, for a code with no other forms or one a scale's code reads,
    // which take the exact lookup and then Buscar.
    std::optional<FilasLeidas> BuscarConFormas(const QString &codigo);

    // After the price rows of a scale's code's article: the price shown is
    // the code's price, or the weight's price at the article's price per
    // kilogram (porKilo, the price the rows showed) with its weight and price
    // per kilogram added to the description; nothing when the article has no
    // price to weigh by.
    std::optional<PrecioMostrado> Mostrar(const CodigoPesable &pesable, QString &descripcion,
                                          std::optional<double> porKilo);

private:
    void Leer();

    bool m_leidas = false;
    AjustesPesables m_pesables;
    ConsultaFormas m_consulta;
};
