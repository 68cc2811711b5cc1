#include "pricing/FormatoImporte.h"

#include "startup/LeerNumero.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace
{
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
    return sinGrupos.toString(valor, 'f', 2);
}

QString TextoMoneda(double valor, const QLocale &regional)
{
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
    return Importe::desdeDouble(std::trunc(valor * 100.0) / 100.0);
}
