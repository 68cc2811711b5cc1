// The banner's decoder against one of its own: glibc's iconv says whether
// the bytes are UTF-8 and decodes them; otherwise each byte is its
// Windows-1252 character (iconv's table, the five bytes it leaves undefined
// as the C1 control of that value).
#include "fuzz/Fallo.h"
#include "gui/screen/CargarMensaje.h"

#include <array>
#include <cstdint>
#include <iconv.h>

namespace
{
// `bytes` from `codigo` into UTF-16LE; false when iconv refuses any byte.
bool Convertir(const char *codigo, const QByteArray &bytes, QString &texto)
{
    const iconv_t cd = iconv_open("UTF-16LE", codigo);
    if (cd == iconv_t(-1))
        Fallo("iconv has no such code");
    QByteArray salida(bytes.size() * 4 + 4, '\0');
    char *entrada = const_cast<char *>(bytes.constData());
    char *destino = salida.data();
    std::size_t quedan = std::size_t(bytes.size()), libres = std::size_t(salida.size());
    const bool ok = iconv(cd, &entrada, &quedan, &destino, &libres) != std::size_t(-1);
    iconv_close(cd);
    // Not QString::fromUtf16: it would take a leading U+FEFF for a byte-order
    // mark and drop it, on top of the one dropped below.
    texto = QString(reinterpret_cast<const QChar *>(salida.constData()),
                    (salida.size() - qsizetype(libres)) / 2);
    return ok && quedan == 0;
}

const std::array<char16_t, 256> &Tabla1252()
{
    static const auto tabla = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            QString c;
            t[std::size_t(b)] = Convertir("CP1252", QByteArray(1, char(b)), c) && c.size() == 1
                                    ? c[0].unicode()
                                    : char16_t(b);
        }
        return t;
    }();
    return tabla;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    const QByteArray bytes(reinterpret_cast<const char *>(datos), qsizetype(tamano));
    QString esperado;
    if (Convertir("UTF-8", bytes, esperado)) {
        if (esperado.startsWith(QChar(0xFEFF)))
            esperado.remove(0, 1);
    } else {
        esperado.clear();
        for (const char c : bytes)
            esperado += QChar(Tabla1252()[static_cast<unsigned char>(c)]);
    }
    if (DecodificarMensaje(bytes) != esperado)
        Fallo("the message decodes otherwise than iconv says");
    return 0;
}
