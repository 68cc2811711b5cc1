#include "pricing/FormatoImporte.h"

#include "base/LeerNumero.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{
// The value kept to the given decimals on its first fifteen significant
// digits, as the regional formatting reads a double; the digits beyond are
// rounded half away from zero, or dropped. The binary value alone would round
// 9.045 (10 % off 10.05, stored just below the tie) to 9.04, and cut 0.56
// (20 % off 0.70, computed as 0.5599999...) to 0.55.
double Decimales(double valor, int decimales, bool redondear)
{
    if (!std::isfinite(valor))
        return valor;
    // The double nearest to a decimal of those decimals (a stored price,
    // mostly) is kept as it is, with no digits to write: its fifteen digits
    // are that decimal's, or it has more than fifteen and is kept anyway.
    constexpr double Potencias[] = {1, 10, 100, 1000, 10000};
    if (decimales >= 0 && decimales < int(std::size(Potencias))) {
        const double potencia = Potencias[decimales];
        const double unidades = std::nearbyint(valor * potencia);
        if (unidades / potencia == valor)
            return unidades == 0 ? 0 : valor; // no "-0,00"
    }
    // "d.dddddddddddddde+XX", written without a heap string: this runs for
    // every amount of every price row.
    char cientifico[32];
    const auto fin = std::to_chars(cientifico, cientifico + sizeof cientifico, std::fabs(valor),
                                   std::chars_format::scientific, 14)
                         .ptr;
    qint64 cifras = cientifico[0] - '0';
    for (int i = 2; i < 16; ++i)
        cifras = cifras * 10 + (cientifico[i] - '0');
    int exponente = 0;
    std::from_chars(cientifico + 17 + (cientifico[17] == '+'), fin, exponente);
    // How many of the fifteen digits lie beyond the last decimal kept.
    const int sobran = 14 - exponente - decimales;
    if (sobran <= 0)
        return valor;
    if (sobran > 15)
        return 0;
    qint64 potencia = 1;
    for (int i = 0; i < sobran; ++i)
        potencia *= 10;
    const bool arriba = redondear && cifras % potencia * 2 >= potencia;
    const qint64 unidades = cifras / potencia + (arriba ? 1 : 0);
    if (unidades == 0)
        return 0; // no "-0,00"
    return std::copysign(double(unidades) / std::pow(10.0, decimales), valor);
}

// The decimals of the regional currency (none for the Chilean peso), from
// Qt's own data for the locale's language, script and territory: that
// locale writes zero in its currency format with as many decimals as the
// currency has. Not from the regional locale itself: for the system's
// locale on Windows Qt has the system write amounts, ignoring the precision
// asked for. Kept for the last locale asked: the price box is written for
// every row.
int DecimalesMoneda(const QLocale &regional)
{
    struct Clave {
        QLocale::Language idioma;
        QLocale::Script escritura;
        QLocale::Territory territorio;
        bool operator==(const Clave &) const = default;
    };
    static Clave ultima{};
    static int decimales = -1;
    const Clave clave{regional.language(), regional.script(), regional.territory()};
    if (decimales >= 0 && clave == ultima)
        return decimales;
    const QLocale datos(clave.idioma, clave.escritura, clave.territorio);
    // Past a symbol written before the amount and the zero of the units.
    const QString cero = datos.toCurrencyString(0.0);
    const QString punto = datos.decimalPoint();
    qsizetype i = 0;
    while (i < cero.size() && !cero[i].isDigit())
        ++i;
    while (i < cero.size() && cero[i].isDigit())
        ++i;
    decimales = 0;
    if (QStringView(cero).sliced(i).startsWith(punto))
        for (i += punto.size(); i < cero.size() && cero[i].isDigit(); ++i)
            ++decimales;
    ultima = clave;
    return decimales;
}

// Locales whose thousands are grouped only from five integer digits on
// ("1000", but "10.000"). Qt 6.4 then leaves a one-digit leading group
// unseparated as well, writing a million as "1000.000".
bool AgrupaDesdeCincoCifras(const QLocale &regional)
{
    return !regional.toString(1000).contains(regional.groupSeparator()) &&
           regional.toString(10000).contains(regional.groupSeparator());
}

// The integer digits of an ungrouped Fixed text, separated every three.
QString Agrupado(const QString &fijo, const QLocale &regional)
{
    const qsizetype punto = fijo.indexOf(regional.decimalPoint());
    QString texto = fijo;
    for (qsizetype i = (punto < 0 ? fijo.size() : punto) - 3; i > 0; i -= 3)
        texto.insert(i, regional.groupSeparator());
    return texto;
}
} // namespace

QString TextoFijo(double valor, const QLocale &regional)
{
    QLocale sinGrupos = regional;
    sinGrupos.setNumberOptions(regional.numberOptions() | QLocale::OmitGroupSeparator);
    return sinGrupos.toString(Decimales(valor, 2, true), 'f', 2);
}

std::optional<double> ValorFijo(double valor, const QLocale &regional)
{
    // Below 10^13 the two decimals fall within the fifteen digits, and the
    // rounded value is the double nearest the text's decimal number.
    constexpr double Exacto = 1e13;
    const double fijo = Decimales(valor, 2, true);
    if (std::fabs(fijo) < Exacto)
        return fijo;
    return LeerFijo(TextoFijo(valor, regional), regional);
}

QString TextoMoneda(double valor, const QLocale &regional)
{
    valor = Decimales(valor, DecimalesMoneda(regional), true);
    QString texto = regional.toCurrencyString(valor);
    if (std::fabs(valor) < 1000000.0 || !AgrupaDesdeCincoCifras(regional))
        return texto;
    // Replace the wrongly grouped digits by the same digits grouped in threes.
    const QString fijo = TextoFijo(std::fabs(valor), regional);
    const QString mal = regional.toString(std::fabs(valor), 'f', 2);
    const qsizetype donde = texto.indexOf(mal);
    if (donde >= 0)
        texto.replace(donde, mal.size(), Agrupado(fijo, regional));
    return texto;
}

Importe ImporteMoneda(double valor, const QLocale &regional)
{
    return Importe::desdeDouble(Decimales(valor, DecimalesMoneda(regional), true));
}

std::optional<double> LeerFijo(const QString &texto, const QLocale &regional)
{
    bool ok = false;
    const double valor = regional.toDouble(texto, &ok);
    if (ok)
        return valor;
    return std::nullopt;
}

double LeerNumeroRegional(const QString &texto, const QLocale &regional)
{
    QString punto = texto;
    if (regional.decimalPoint() != u"."_s)
        punto.replace(regional.decimalPoint(), u"."_s);
    return LeerNumeroInicial(punto);
}

Importe CortarCentavos(double valor)
{
    return Importe::desdeDouble(Decimales(valor, 2, false));
}
