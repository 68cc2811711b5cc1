// The stored-number reader: any text gives a finite number or the overflow
// error, and a plain run of digits reads as the integer it spells.
#include "base/ErrorSistema.h"
#include "base/LeerNumero.h"
#include "fuzz/Fallo.h"

#include <QString>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(tamano));
    double valor = 0;
    try {
        valor = LeerNumeroInicial(texto);
    } catch (const ErrorSistema &e) {
        if (e.numero() != NumeroError::Desbordamiento)
            Fallo("an error other than overflow");
        return 0;
    }
    if (!std::isfinite(valor))
        Fallo("a number that is not finite");
    bool digitos = !texto.isEmpty() && texto.size() <= 15;
    for (const QChar c : texto)
        digitos = digitos && c >= u'0' && c <= u'9';
    if (digitos && valor != double(texto.toLongLong()))
        Fallo("a run of digits reads as another number");
    return 0;
}
