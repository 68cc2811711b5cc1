/*
 * Turns three settings texts into a prefix set, a format and a value type, then uses them to split
 * a 13-digit code. LeerAjustesPesables validates all three before it stores a prefix, so a bad
 * text leaves the set empty. LeerCodigoPesable checks that set first and reads nothing when it is
 * empty.
 */
#include "pricing/codes/CodigoPesable.h"

#include "pricing/codes/CodigoGtin.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace
{
// A prefix of one or two ASCII digits; -1 for anything else.
int Prefijo(QStringView texto)
{
    texto = texto.trimmed();
    if (texto.isEmpty() || texto.size() > 2)
        return -1;
    int n = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

std::optional<std::bitset<100>> LeerPrefijos(const QString &texto)
{
    std::bitset<100> prefijos;
    if (texto.trimmed().isEmpty())
        return prefijos;
    // Empty parts are kept, so "20,,21" makes the whole list unreadable.
    for (QStringView parte : QStringView(texto).split(u',')) {
        const qsizetype guion = parte.indexOf(u'-');
        const int desde = Prefijo(guion < 0 ? parte : parte.left(guion));
        const int hasta = guion < 0 ? desde : Prefijo(parte.mid(guion + 1));
        // Besides a reversed range such as "29-20", the second test catches an unreadable upper
        // end, which is -1.
        if (desde < 0 || hasta < desde)
            return std::nullopt;
        for (int p = desde; p <= hasta; ++p)
            prefijos.set(std::size_t(p));
    }
    return prefijos;
}

bool FormatoValido(const QString &formato)
{
    if (formato.size() != 13 || formato.back() != u'C' || formato.count(u'C') != 1 ||
        formato.count(u'P') != 2 || formato.count(u'I') == 0 || formato.count(u'V') == 0)
        return false;
    // With the length and the single C settled, 12 places remain; a foreign letter makes this sum
    // fall short.
    return formato.count(u'P') + formato.count(u'I') + formato.count(u'V') == 12;
}
} // namespace

AjustesPesables LeerAjustesPesables(const QString &prefijos, const QString &formato,
                                    const QString &valor)
{
    AjustesPesables ajustes;
    ajustes.formato = formato.trimmed().isEmpty() ? QString::fromUtf16(FormatoPesablePredeterminado)
                                                  : formato.trimmed();
    const QString tipo = valor.trimmed();
    const std::optional<std::bitset<100>> listados = LeerPrefijos(prefijos);
    if (!listados || !FormatoValido(ajustes.formato) ||
        (!tipo.isEmpty() && tipo != u"1"_s && tipo != u"2"_s))
        return ajustes; // no prefix: off
    ajustes.prefijos = *listados;
    ajustes.valor = tipo == u"2"_s ? AjustesPesables::Valor::Peso : AjustesPesables::Valor::Precio;
    return ajustes;
}

std::optional<CodigoPesable> LeerCodigoPesable(const QString &codigo,
                                               const AjustesPesables &ajustes)
{
    if (!ajustes.Activos() || codigo.size() != 13 || !ControlGs1Valido(codigo))
        return std::nullopt;
    CodigoPesable leido;
    QString prefijo;
    QString conValorCero = codigo;
    for (qsizetype i = 0; i < 12; ++i) {
        const QChar letra = ajustes.formato[i];
        const QChar cifra = codigo[i];
        if (letra == u'V') {
            // FormatoValido leaves at most nine V places, so the value fits easily.
            leido.valor = leido.valor * 10 + (cifra.unicode() - u'0');
            conValorCero[i] = u'0';
            continue;
        }
        if (letra == u'P')
            prefijo.append(cifra);
        // Prefix digits reach this line too, in the order the format places them.
        leido.prefijoArticulo.append(cifra);
    }
    if (!ajustes.prefijos.test(std::size_t(prefijo.toInt())))
        return std::nullopt;
    // Zeroing the value changes the weighted sum. With the default format, 2012345007505 carries
    // 750 and its article digits are 2012345; the zeroed code sums to 29, so it becomes
    // 2012345000001.
    conValorCero[12] = QChar(char16_t(u'0' + DigitoControlGs1(QStringView(conValorCero).left(12))));
    leido.conValorCero = conValorCero;
    return leido;
}
