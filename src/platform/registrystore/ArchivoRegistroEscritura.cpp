#include "platform/registrystore/ArchivoRegistro.h"

#include "platform/registrystore/TextoUtf.h"

#include <algorithm>

namespace
{

constexpr std::uint32_t kSz = 1, kBinario = 3, kDword = 4;
constexpr std::size_t kAnchoLinea = 80;

// A name may hold the line breaks and NULs that the reader takes escaped;
// written as they stand they would break the line.
std::string Entrecomillar(const std::string &texto)
{
    std::string s = "\"";
    for (char c : texto) {
        if (c == '\\' || c == '"')
            s += '\\';
        s += c == '\r'   ? std::string("\\r")
             : c == '\n' ? std::string("\\n")
             : c == '\0' ? std::string("\\0")
                         : std::string(1, c);
    }
    return s + '"';
}

// A text that reads back the same from "..." form: one NUL at the end and no
// other NUL or control character.
bool TextoSencillo(const std::vector<unsigned char> &d)
{
    if (d.size() < 2 || d.size() % 2 != 0 || d[d.size() - 2] != 0 || d.back() != 0)
        return false;
    for (std::size_t i = 0; i + 2 < d.size(); i += 2)
        if (d[i + 1] == 0 && d[i] < 0x20)
            return false;
    return true;
}

std::string Hex2(unsigned v)
{
    static const char digitos[] = "0123456789abcdef";
    return {digitos[(v >> 4) & 0xF], digitos[v & 0xF]};
}

std::string Hex(std::uint32_t v, int digitos)
{
    std::string s;
    for (int i = digitos / 2 - 1; i >= 0; --i)
        s += Hex2(v >> (8 * i));
    return s;
}

// `prefijo` followed by the bytes as a hex list, wrapped the way the registry
// editor wraps it: a trailing backslash, the next line indented by two blanks.
std::string ListaHex(std::string linea, const std::vector<unsigned char> &datos)
{
    std::string salida;
    for (std::size_t i = 0; i < datos.size(); ++i) {
        if (linea.size() + 3 > kAnchoLinea - 1) {
            salida += linea + "\\\n";
            linea = "  ";
        }
        linea += Hex2(datos[i]);
        if (i + 1 < datos.size())
            linea += ',';
    }
    return salida + linea;
}

std::string Valor(const ValorRegistro &v)
{
    const std::string nombre = v.nombre.empty() ? "@" : Entrecomillar(v.nombre);
    if (v.tipo == kSz && TextoSencillo(v.datos))
        return nombre + "=" +
               Entrecomillar(TextoUtf::Utf8DesdeUtf16(v.datos.data(), v.datos.size() - 2));
    if (v.tipo == kDword && v.datos.size() == 4)
        return nombre + "=dword:" +
               Hex(std::uint32_t(v.datos[0]) | std::uint32_t(v.datos[1]) << 8 |
                       std::uint32_t(v.datos[2]) << 16 | std::uint32_t(v.datos[3]) << 24,
                   8);
    std::string tipo = "hex:";
    if (v.tipo != kBinario) {
        const std::string digitos = Hex(v.tipo, 8);
        const auto primera = std::min(digitos.find_first_not_of('0'), digitos.size() - 1);
        tipo = "hex(" + digitos.substr(primera) + "):";
    }
    return ListaHex(nombre + "=" + tipo, v.datos);
}

} // namespace

std::string ArchivoRegistro::Escribir() const
{
    std::string texto = "Windows Registry Editor Version 5.00\n\n";
    for (const auto &clave : m_claves) {
        texto += "[" + m_colmena;
        for (const auto &nivel : clave.ruta)
            texto += "\\" + nivel;
        texto += "]\n";
        for (const auto &v : clave.valores)
            texto += Valor(v) + "\n";
        texto += "\n";
    }
    if (m_crlf) {
        std::string conCr;
        for (char c : texto) {
            if (c == '\n')
                conCr += '\r';
            conCr += c;
        }
        texto.swap(conCr);
    }
    if (m_codificacion == Codificacion::Utf8)
        return m_bom ? "\xEF\xBB\xBF" + texto : texto;
    const auto u = TextoUtf::Utf16DesdeUtf8(texto);
    return "\xFF\xFE" + std::string(u.begin(), u.end());
}
