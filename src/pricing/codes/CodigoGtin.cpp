/*
 * Computes and checks GS1 check digits, and derives a valid code's other written lengths from its
 * 14-digit form. FormasEquivalentes relies on ControlGs1Valido, which compares the last digit with
 * DigitoControlGs1. Leading zeros leave the check digit unchanged, since weights count from the
 * right and a zero adds nothing.
 */
#include "pricing/codes/CodigoGtin.h"

using namespace Qt::StringLiterals;

namespace
{
bool SoloCifras(QStringView texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return !texto.isEmpty();
}
} // namespace

int DigitoControlGs1(QStringView sinControl)
{
    if (!SoloCifras(sinControl))
        return -1;
    int suma = 0;
    int peso = 3; // the digit next to the check digit weighs 3
    for (qsizetype i = sinControl.size() - 1; i >= 0; --i) {
        suma += (sinControl[i].unicode() - u'0') * peso;
        peso = 4 - peso;
    }
    // The outer remainder turns a complement of 10 into 0: a sum of 58 gives 2, a sum of 60 gives
    // 0.
    return (10 - suma % 10) % 10;
}

bool ControlGs1Valido(QStringView codigo)
{
    if (codigo.size() < 2 || !SoloCifras(codigo))
        return false;
    return DigitoControlGs1(codigo.chopped(1)) == codigo.back().unicode() - u'0';
}

QStringList FormasEquivalentes(const QString &codigo)
{
    const qsizetype n = codigo.size();
    if ((n != 8 && n != 12 && n != 13 && n != 14) || !ControlGs1Valido(codigo))
        return {};
    const QString catorce = codigo.rightJustified(14, u'0');
    const bool ean8 = catorce.startsWith(u"000000"_s);
    QStringList formas;
    for (qsizetype largo : {14, 13, 12, 8}) {
        if (largo == n || (largo == 12 && ean8) || (largo == 8 && !ean8))
            continue;
        // For 14 nothing is dropped, so the padded form passes.
        const QStringView quitado = QStringView(catorce).left(14 - largo);
        if (quitado.count(u'0') == quitado.size())
            formas.append(catorce.right(largo));
    }
    return formas;
}
