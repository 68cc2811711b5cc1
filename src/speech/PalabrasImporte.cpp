/*
 * Spells an amount out by splitting it into whole units and hundredths, wording each number
 * through ICU and joining the parts with "con". The regional settings give both the country whose
 * Spanish is used and the currency. Where ICU fails, the text degrades instead of failing: the
 * number stays in figures, or the currency's ISO code takes the place of its name.
 */
#include "speech/PalabrasImporte.h"

#include <QHash>
#include <QLocale>
#include <memory>
#include <unicode/rbnf.h>
#include <unicode/ucurr.h>

using namespace Qt::StringLiterals;

namespace
{
QString DeIcu(const icu::UnicodeString &texto)
{
    return QString(reinterpret_cast<const QChar *>(texto.getBuffer()), texto.length());
}

// Spanish words in the regional settings' country.
icu::Locale Lugar(const QLocale &regional)
{
    const QString pais = QLocale::territoryToCode(regional.territory());
    return icu::Locale("es", pais.toLatin1().constData());
}

// The masculine cardinals ("un", "veintiún"): both units and cents are masculine.
const icu::RuleBasedNumberFormat *Cardinales(const icu::Locale &lugar)
{
    // One format per locale, kept for the whole run because building one means parsing its rules.
    // The table has no lock, so calls must not overlap between threads.
    static QHash<QByteArray, std::shared_ptr<icu::RuleBasedNumberFormat>> formatos;
    std::shared_ptr<icu::RuleBasedNumberFormat> &f = formatos[QByteArray(lugar.getName())];
    if (!f) {
        UErrorCode error = U_ZERO_ERROR;
        f = std::make_shared<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, lugar, error);
        f->setDefaultRuleSet(u"%spellout-cardinal-masculine", error);
        // ICU calls do nothing when error already holds a failure, so this one check covers both
        // steps. The entry is left null and the next call tries again.
        if (U_FAILURE(error))
            f.reset();
    }
    return f.get();
}

QString EnPalabras(std::int64_t n, const icu::Locale &lugar)
{
    const icu::RuleBasedNumberFormat *f = Cardinales(lugar);
    if (!f)
        return QString::number(n);
    icu::UnicodeString texto;
    f->format(static_cast<int64_t>(n), texto);
    return DeIcu(texto);
}

// ICU's name of the currency for one or for many, its first word alone:
// "dólares" of "dólares estadounidenses".
QString NombreMoneda(const QString &iso, const icu::Locale &lugar, bool uno)
{
    const std::u16string codigo = iso.toStdU16String();
    UErrorCode error = U_ZERO_ERROR;
    UBool eleccion = false;
    int32_t largo = 0;
    const UChar *nombre = ucurr_getPluralName(codigo.c_str(), lugar.getName(), &eleccion,
                                              uno ? "one" : "other", &largo, &error);
    if (U_FAILURE(error) || !nombre || largo == 0)
        return iso;
    const QString completo(reinterpret_cast<const QChar *>(nombre), largo);
    return completo.section(u' ', 0, 0);
}

QString NombreCentavo(const QString &iso, bool uno)
{
    const bool centimo = iso == u"EUR"_s || iso == u"PEN"_s || iso == u"VES"_s;
    return QString(centimo ? u"céntimo"_s : u"centavo"_s) + (uno ? u""_s : u"s"_s);
}
} // namespace

QString ImporteEnPalabras(Importe importe, const QLocale &regional)
{
    const icu::Locale lugar = Lugar(regional);
    const QString iso = regional.currencySymbol(QLocale::CurrencyIsoCode);
    const std::int64_t d = importe.diezmilesimas();
    // Negated as unsigned because the lowest 64-bit value has no positive counterpart.
    const std::uint64_t magnitud = d < 0 ? 0 - std::uint64_t(d) : std::uint64_t(d);
    // 2.70 is 27000 ten-thousandths: 27000 / 10000 gives 2 units, and the remaining 7000 / 100
    // gives 70 cents. 2.7099 gives the same two numbers.
    const std::int64_t unidades = std::int64_t(magnitud / 10000);
    const std::int64_t centavos = std::int64_t(magnitud % 10000 / 100);
    const int signo = d < 0 ? -1 : 1; // ICU says the minus of the first number

    QStringList partes;
    // An amount of zero still names its units, so the text is not empty; 0.50 skips this part and
    // is said in cents alone.
    if (unidades > 0 || centavos == 0) {
        // "un millón de dólares", but "un millón cien dólares".
        const bool de = unidades > 0 && unidades % 1000000 == 0;
        partes << EnPalabras(signo * unidades, lugar) + (de ? u" de "_s : u" "_s) +
                      NombreMoneda(iso, lugar, unidades == 1);
    }
    if (centavos > 0)
        partes << EnPalabras((partes.isEmpty() ? signo : 1) * centavos, lugar) + u' ' +
                      NombreCentavo(iso, centavos == 1);
    return partes.join(u" con "_s);
}
