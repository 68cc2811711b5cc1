// Amounts and price texts under several regional settings: an amount's text
// reads back as the amount, and a fixed price text has two decimals and
// reads back within half a cent.
#include "base/ErrorSistema.h"
#include "base/Importe.h"
#include "fuzz/Fallo.h"
#include "pricing/FormatoImporte.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    if (tamano < 9)
        return 0;
    double valor;
    std::memcpy(&valor, datos, sizeof valor);
    static const QLocale regionales[] = {QLocale::c(),        QLocale(u"es_EC"_s),
                                         QLocale(u"es_ES"_s), QLocale(u"de_CH"_s),
                                         QLocale(u"fr_FR"_s), QLocale(u"en_US"_s)};
    const QLocale &regional = regionales[datos[8] % std::size(regionales)];

    try {
        const Importe importe = Importe::desdeDouble(valor);
        if (LeerNumeroRegional(importe.aTexto(regional), regional) != importe.aDouble())
            Fallo("an amount's text reads back as another amount");
    } catch (const ErrorSistema &e) {
        if (e.numero() != NumeroError::Desbordamiento)
            Fallo("an error other than overflow");
    }

    if (!std::isfinite(valor) || std::fabs(valor) >= 1e12)
        return 0;
    const QString fijo = TextoFijo(valor, regional);
    const qsizetype punto = fijo.lastIndexOf(regional.decimalPoint());
    if (punto < 1 || fijo.size() - punto - regional.decimalPoint().size() != 2)
        Fallo("a fixed text without exactly two decimals");
    const std::optional<double> leido = LeerFijo(fijo, regional);
    // Rounded on the value's fifteen significant digits, so a hair beyond half a cent.
    if (!leido || std::fabs(*leido - valor) > 0.005 + std::fabs(valor) * 1e-13)
        Fallo("a fixed text reads back as another price");
    if (TextoMoneda(valor, regional).isEmpty())
        Fallo("an empty currency text");
    return 0;
}
