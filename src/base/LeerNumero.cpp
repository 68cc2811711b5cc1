/*
 * Reads the number a text begins with, ignoring whatever follows it. Blanks go first, then the
 * prefix chooses between the hexadecimal or octal reader and the decimal one. Both pass their
 * result through the same check, which raises overflow for a value that is not finite.
 */
#include "base/LeerNumero.h"

#include "base/ErrorSistema.h"

#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace
{
// Value of a digit in the base, or -1.
int valorDigito(QChar c, int base)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c.unicode() - u'0';
    else if (const char16_t m = c.toUpper().unicode(); m >= u'A' && m <= u'F')
        v = m - u'A' + 10;
    // A digit too large for the base is refused as well, so "&O18" stops at the 8 and gives 1.
    return v < base ? v : -1;
}

bool esDigito(QChar c, int base)
{
    return valorDigito(c, base) >= 0;
}

double comprobado(double valor)
{
    if (!std::isfinite(valor))
        throw ErrorSistema(NumeroError::Desbordamiento, u"Desbordamiento"_s);
    return valor;
}

// Summed in a double, so a long run of digits loses precision instead of wrapping round. No digits
// at all gives 0.
double leerEntero(const QString &t, qsizetype i, int base)
{
    double valor = 0;
    for (; i < t.size() && esDigito(t[i], base); ++i)
        valor = valor * base + valorDigito(t[i], base);
    return comprobado(valor);
}

double leerDecimal(const QString &t)
{
    // Gather the accepted characters and convert them independently of the
    // user's locale; the exponent letter D is written as E for the conversion.
    QByteArray numero;
    qsizetype i = 0;
    // Takes a run of digits, moving i past them, and tells whether there were any.
    auto digitos = [&] {
        const qsizetype antes = numero.size();
        for (; i < t.size() && esDigito(t[i], 10); ++i)
            numero += char(t[i].unicode());
        return numero.size() > antes;
    };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        numero += char(t[i++].unicode());
    bool hay = digitos();
    if (i < t.size() && t[i] == u'.') {
        numero += '.';
        ++i;
        // The call stands first so that it runs even when hay is already true; otherwise the
        // decimals of "1.5" would be left unread. Either side of the point may be empty: "5." and
        // ".5" both count.
        hay = digitos() || hay;
    }
    if (!hay)
        return 0;
    if (i < t.size() && QStringView(u"EeDd").contains(t[i])) {
        // Kept because the exponent's letter and sign are added before it is known whether digits
        // follow.
        const QByteArray mantisa = numero;
        numero += 'E';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            numero += char(t[i++].unicode());
        if (!digitos())
            numero = mantisa; // "1E" and "1E+" read as 1
    }
    return comprobado(QLocale::c().toDouble(QLatin1StringView(numero)));
}
} // namespace

double LeerNumeroInicial(const QString &texto)
{
    QString t = texto;
    // Removed everywhere, not only at the ends: "1 234" reads 1234.
    t.removeIf([](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; });
    if (t.size() >= 2 && t[0] == u'&') {
        const QChar prefijo = t[1].toUpper();
        if (prefijo == u'H')
            return leerEntero(t, 2, 16);
        if (prefijo == u'O')
            return leerEntero(t, 2, 8);
    }
    return leerDecimal(t);
}
