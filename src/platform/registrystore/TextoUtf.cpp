/*
 * Converts between UTF-16LE bytes and UTF-8 one code point at a time, and compares or folds names
 * the same way. SiguienteUtf8 is the single decoder of UTF-8 and yields only valid code points,
 * which is why the encoders need no checks of their own. Comparison and folding share it and
 * Mayuscula, so they agree even on ill-formed names.
 */
#include "platform/registrystore/TextoUtf.h"

namespace
{

constexpr char32_t kReemplazo = 0xFFFD;

void AnadirUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

// Decodes one code point at i and advances i past it.
char32_t SiguienteUtf8(const std::string &s, std::size_t &i)
{
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    // Continuation bytes, 0xC0 and 0xC1 (overlong forms only) and 0xF5 upwards cannot start a
    // sequence.
    const int resto = b >= 0xF5 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : -1;
    if (resto < 0)
        return kReemplazo;
    // Keeps the lead byte's payload bits: for E2 82 AC the mask is 0x0F, giving 2, then 0x82, then
    // 0x20AC.
    char32_t c = b & (0x3F >> resto);
    for (int k = 0; k < resto; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it as a
        // start of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return kReemplazo;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // Two-byte overlong forms were already excluded by the lead byte; E0 80 80 is caught here.
    const bool corta = (resto == 2 && c < 0x800) || (resto == 3 && c < 0x10000);
    if (corta || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return kReemplazo;
    return c;
}

char32_t Mayuscula(char32_t c)
{
    // 0xF7 is the division sign, not a letter, and the capital of 0xFF lies outside Latin-1.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    return c;
}

} // namespace

namespace TextoUtf
{

std::string Utf8DesdeUtf16(const unsigned char *datos, std::size_t bytes)
{
    std::string s;
    // An odd last byte is dropped.
    const std::size_t unidades = bytes / 2;
    for (std::size_t i = 0; i < unidades; ++i) {
        char32_t c = datos[2 * i] | (datos[2 * i + 1] << 8);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < unidades) {
            const char32_t bajo = datos[2 * i + 2] | (datos[2 * i + 3] << 8);
            if (bajo >= 0xDC00 && bajo < 0xE000) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (bajo - 0xDC00);
                ++i;
            }
        }
        // A surrogate left here has no partner.
        AnadirUtf8(s, c >= 0xD800 && c < 0xE000 ? kReemplazo : c);
    }
    return s;
}

std::vector<unsigned char> Utf16DesdeUtf8(const std::string &texto)
{
    std::vector<unsigned char> u;
    auto unidad = [&u](char32_t v) {
        u.push_back(static_cast<unsigned char>(v & 0xFF));
        u.push_back(static_cast<unsigned char>(v >> 8));
    };
    for (std::size_t i = 0; i < texto.size();) {
        const char32_t c = SiguienteUtf8(texto, i);
        if (c >= 0x10000) {
            unidad(0xD800 + ((c - 0x10000) >> 10));
            unidad(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unidad(c);
        }
    }
    return u;
}

bool IgualesSinMayusculas(const std::string &a, const std::string &b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (Mayuscula(SiguienteUtf8(a, i)) != Mayuscula(SiguienteUtf8(b, j)))
            return false;
    }
    // Both must be used up, or a prefix would equal the longer name.
    return i == a.size() && j == b.size();
}

std::string Plegado(const std::string &texto)
{
    std::string plegado;
    plegado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();)
        AnadirUtf8(plegado, Mayuscula(SiguienteUtf8(texto, i)));
    return plegado;
}

} // namespace TextoUtf
