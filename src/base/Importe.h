#pragma once

#include <QString>
#include <compare>
#include <cstdint>

class QLocale;

// Fixed-point amount: a signed 64-bit count of ten-thousandths. Money,
// percentages and the sales tax are held this way, so sums of cents are exact.
class Importe
{
public:
    constexpr Importe() = default;

    // Rounds to the nearest ten-thousandth, ties to the even neighbour. A value
    // outside the range (or not a number) raises ErrorSistema 6, overflow.
    static Importe desdeDouble(double valor);
    static constexpr Importe desdeDiezmilesimas(std::int64_t d) { return Importe(d); }

    constexpr std::int64_t diezmilesimas() const { return m_d; }
    double aDouble() const { return double(m_d) / 10000.0; }

    // Plain text as the runtime converts an amount: no grouping, no trailing
    // zeros, the locale's decimal separator ("12,35" under Spanish settings).
    QString aTexto(const QLocale &locale) const;

    Importe operator+(Importe o) const;
    Importe operator-(Importe o) const;
    Importe operator-() const;
    constexpr auto operator<=>(const Importe &) const = default;

private:
    constexpr explicit Importe(std::int64_t d) : m_d(d) {}
    std::int64_t m_d = 0;
};
