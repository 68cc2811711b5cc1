#pragma once

#include <QString>
#include <bitset>
#include <optional>

// Codes that a shop's scales print for weighed or priced articles: 13 digits
// whose two-digit prefix marks them, carrying an article number and a value
// (a price in cents or a weight in grams) in the positions of a format.
struct AjustesPesables {
    enum class Valor { Precio = 1, Peso = 2 };

    std::bitset<100> prefijos; // none: such codes are read as any other code
    QString formato;           // P prefix, I article, V value, C check digit
    Valor valor = Valor::Precio;

    bool Activos() const { return prefijos.any(); }
};

inline constexpr auto FormatoPesablePredeterminado = u"PPIIIIIVVVVVC";

// The shop's three texts read into settings. The prefixes are numbers and
// ranges of two-digit numbers ("20-29", "21,22,28"); the format has 13
// positions with two P, one I or more, one V or more and its only C last;
// the value is "1" (price, also when blank) or "2" (weight). A text that is
// none of these leaves no prefix, so the codes are read as any other.
AjustesPesables LeerAjustesPesables(const QString &prefijos, const QString &formato,
                                    const QString &valor);

// A scanned code read by the settings: the forms its article is stored
// under, in the order they are tried, and the value it carries.
struct CodigoPesable {
    QString conValorCero;    // the code with its value digits zero, check digit recomputed
    QString prefijoArticulo; // the prefix and article digits alone
    qint64 valor = 0;        // cents or grams
};

// Nothing when the code is not 13 ASCII digits, its prefix is not listed or
// its check digit is wrong.
std::optional<CodigoPesable> LeerCodigoPesable(const QString &codigo,
                                               const AjustesPesables &ajustes);
