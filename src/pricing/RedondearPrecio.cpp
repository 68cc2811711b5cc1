#include "pricing/RedondearPrecio.h"

#include <QLocale>
#include <QStringView>

namespace
{
std::function<QString(Importe)> g_formato;

// The digit value of the text's last character (a whole code point, so a
// digit outside the basic plane counts too); 0 when it is not a digit.
int ultimoDigito(QStringView texto)
{
    if (texto.isEmpty())
        return 0;
    char32_t c = texto.back().unicode();
    const qsizetype n = texto.size();
    if (n >= 2 && texto[n - 1].isLowSurrogate() && texto[n - 2].isHighSurrogate())
        c = QChar::surrogateToUcs4(texto[n - 2], texto[n - 1]);
    return QChar::isDigit(c) ? QChar::digitValue(c) : 0;
}

// Rounds ten-thousandths to whole cents, ties to the even cent.
Importe aCentavosPar(Importe importe)
{
    const std::int64_t d = importe.diezmilesimas();
    std::int64_t resto = d % 100;
    std::int64_t centavo = d / 100;
    if (resto < 0) { // floor, so the remainder is the distance to the cent below
        resto += 100;
        --centavo;
    }
    const bool arriba = resto > 50 || (resto == 50 && (centavo & 1) != 0);
    const Importe abajo = importe - Importe::desdeDiezmilesimas(resto);
    return arriba ? abajo + Importe::desdeDiezmilesimas(100) : abajo;
}
} // namespace

QString TextoDosDecimales(Importe importe, const QLocale &locale)
{
    const std::int64_t d = importe.diezmilesimas();
    const bool negativo = d < 0;
    const std::uint64_t magnitud = negativo ? 0 - std::uint64_t(d) : std::uint64_t(d);
    const std::uint64_t centavos = (magnitud + 50) / 100; // half away from zero
    const std::uint64_t fraccion = centavos % 100;
    QString texto = locale.toString(qulonglong(centavos / 100)) + locale.decimalPoint() +
                    locale.toString(int(fraccion / 10)) + locale.toString(int(fraccion % 10));
    return negativo ? locale.negativeSign() + texto : texto;
}

Importe RedondearPrecio(Importe &importe)
{
    // The last digit of the amount's two-decimal text: the cents' units,
    // rounded as TextoDosDecimales rounds them, read without writing it.
    const std::int64_t d = importe.diezmilesimas();
    const std::uint64_t magnitud = d < 0 ? 0 - std::uint64_t(d) : std::uint64_t(d);
    const int digito =
        g_formato ? ultimoDigito(g_formato(importe)) : int((magnitud + 50) / 100 % 10);
    if (digito == 0)
        return importe;
    const int ajuste = digito <= 5 ? 5 - digito : 10 - digito; // in cents
    importe = aCentavosPar(importe + Importe::desdeDiezmilesimas(ajuste * 100));
    return importe;
}

void PruebaRedondeo::Formatear(std::function<QString(Importe)> formato)
{
    g_formato = std::move(formato);
}
