#include "base/Importe.h"

#include "base/ErrorSistema.h"

#include <QLocale>
#include <cfenv>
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
    QString texto = QString::number(magnitud / 10000);
    std::uint64_t fraccion = magnitud % 10000;
    if (fraccion != 0) {
        QString decimales = u"%1"_s.arg(fraccion, 4, 10, QLatin1Char('0'));
        while (decimales.endsWith(u'0'))
            decimales.chop(1);
        texto += locale.decimalPoint() + decimales;
    }
    return negativo ? locale.negativeSign() + texto : texto;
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
