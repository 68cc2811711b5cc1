#include "base/Importe.h"

#include "base/ErrorSistema.h"

#include <QLocale>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{
[[noreturn]] void desbordamiento()
{
    throw ErrorSistema(NumeroError::Desbordamiento, u"Desbordamiento"_s);
}
} // namespace

Importe Importe::desdeDouble(double valor)
{
    // The product is taken in double precision on purpose: it rounds a decimal
    // tie such as 0.00035 (stored as 3.4999...e-4) back to an exact tie. Not
    // every one comes back: 0.00015 gives 1.4999... and rounds down.
    const double escalado = valor * 10000.0;
    if (!std::isfinite(escalado))
        desbordamiento();
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double redondeado = std::nearbyint(escalado);
    std::fesetround(modo);
    constexpr double limite = 9223372036854775808.0; // 2^63
    if (redondeado >= limite || redondeado < -limite)
        desbordamiento();
    return Importe(static_cast<std::int64_t>(redondeado));
}

QString Importe::aTexto(const QLocale &locale) const
{
    const bool negativo = m_d < 0;
    // Work in unsigned so that the most negative amount has a magnitude too.
    const std::uint64_t magnitud = negativo ? 0 - std::uint64_t(m_d) : std::uint64_t(m_d);
    // The digits written into a buffer, not strings: every base price is written.
    char cifras[24];
    char *fin = std::to_chars(cifras, cifras + sizeof cifras, magnitud / 10000).ptr;
    QString texto = negativo ? locale.negativeSign() : QString();
    texto += QLatin1StringView(cifras, fin);
    if (std::uint64_t fraccion = magnitud % 10000; fraccion != 0) {
        char decimales[4];
        for (std::size_t i = sizeof decimales; i-- > 0; fraccion /= 10)
            decimales[i] = char('0' + fraccion % 10);
        std::size_t largo = sizeof decimales;
        while (decimales[largo - 1] == '0')
            --largo;
        texto += locale.decimalPoint();
        texto += QLatin1StringView(decimales, qsizetype(largo));
    }
    return texto;
}

Importe Importe::operator+(Importe o) const
{
    std::int64_t r;
    if (__builtin_add_overflow(m_d, o.m_d, &r))
        desbordamiento();
    return Importe(r);
}

Importe Importe::operator-(Importe o) const
{
    std::int64_t r;
    if (__builtin_sub_overflow(m_d, o.m_d, &r))
        desbordamiento();
    return Importe(r);
}

Importe Importe::operator-() const
{
    if (m_d == std::numeric_limits<std::int64_t>::min())
        desbordamiento();
    return Importe(-m_d);
}
