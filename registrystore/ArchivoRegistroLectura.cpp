/*
 * Parses the text of a registry export into the keys and values of one hive. Leer turns the bytes
 * into UTF-8, splits them into lines and keeps a current key: a bracketed line changes it, and the
 * value lines after it pass through LeerValor and LeerDato into that key. The helpers return
 * nothing for text they cannot parse; Leer then notes the line number in m_ilegibles and goes on.
 * Encoding, byte-order mark and line ending are noted in the archive along the way.
 */
#include "registrystore/ArchivoRegistro.h"

#include "registrystore/TextoUtf.h"

#include <algorithm>
#include <optional>

namespace
{

constexpr std::uint32_t kSz = 1, kBinario = 3, kDword = 4;

std::string Recortar(const std::string &s)
{
    const auto inicio = s.find_first_not_of(" \t");
    if (inicio == std::string::npos)
        return {};
    // The last position always exists here, because a character other than a blank was found
    // above.
    return s.substr(inicio, s.find_last_not_of(" \t") - inicio + 1);
}

// Blank lines are kept, so index + 1 is the line's number in the file. A final newline adds no
// empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string> Lineas(const std::string &texto)
{
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos)
            fin = texto.size();
        std::string linea = texto.substr(inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        lineas.push_back(std::move(linea));
        inicio = fin + 1;
    }
    return lineas;
}

// The character that a backslash and c stand for in a quoted text: \\ and \",
// and the \r, \n and \0 that some registry editors write.
std::optional<char> Escapado(char c)
{
    switch (c) {
    case '\\':
    case '"':
        return c;
    case 'r':
        return '\r';
    case 'n':
        return '\n';
    case '0':
        return '\0';
    default:
        return std::nullopt;
    }
}

// A quoted text at s[pos] ('"' there), escapes undone; pos ends past the
// closing quote. Nothing when the quote is not closed.
std::optional<std::string> Entrecomillado(const std::string &s, std::size_t &pos)
{
    std::string texto;
    for (++pos; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '"') {
            ++pos;
            return texto;
        }
        const auto escapado = c == '\\' && pos + 1 < s.size() ? Escapado(s[pos + 1]) : std::nullopt;
        if (escapado)
            ++pos;
        texto += escapado.value_or(c);
    }
    return std::nullopt;
}

// Callers allow at most eight digits, which fill 32 bits exactly, so n cannot overflow. "FF" gives
// 15 * 16 + 15 = 255.
std::optional<std::uint32_t> Hexadecimal(const std::string &s, std::size_t maxDigitos)
{
    if (s.empty() || s.size() > maxDigitos)
        return std::nullopt;
    std::uint32_t n = 0;
    for (char c : s) {
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0)
            return std::nullopt;
        n = n * 16 + std::uint32_t(d);
    }
    return n;
}

// "41,00,42" (a trailing comma allowed, an empty list too).
std::optional<std::vector<unsigned char>> ListaHex(const std::string &lista)
{
    std::vector<unsigned char> bytes;
    std::size_t inicio = 0;
    // With "41," the comma is at 2, so inicio becomes 3, the size, and the loop ends after one
    // byte.
    while (inicio < lista.size()) {
        std::size_t fin = lista.find(',', inicio);
        if (fin == std::string::npos)
            fin = lista.size();
        const std::string pieza = Recortar(lista.substr(inicio, fin - inicio));
        const bool ultima = fin + 1 >= lista.size();
        if (pieza.empty() && ultima && fin < lista.size())
            break;
        const auto byte = Hexadecimal(pieza, 2);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(*byte));
        inicio = fin + 1;
    }
    return bytes;
}

struct Dato {
    std::uint32_t tipo;
    std::vector<unsigned char> datos;
};

std::optional<Dato> LeerDato(const std::string &dato)
{
    if (!dato.empty() && dato[0] == '"') {
        std::size_t pos = 0;
        const auto texto = Entrecomillado(dato, pos);
        // Only blanks may follow the closing quote; anything else makes the whole value
        // unreadable.
        if (!texto || !Recortar(dato.substr(pos)).empty())
            return std::nullopt;
        auto datos = TextoUtf::Utf16DesdeUtf8(*texto);
        // The stored text carries its terminating zero, two bytes in UTF-16: "A" becomes 41 00 00
        // 00.
        datos.insert(datos.end(), {0, 0});
        return Dato{kSz, std::move(datos)};
    }
    if (dato.rfind("dword:", 0) == 0) {
        const auto n = Hexadecimal(dato.substr(6), 8);
        if (!n)
            return std::nullopt;
        // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
        return Dato{kDword,
                    {static_cast<unsigned char>(*n), static_cast<unsigned char>(*n >> 8),
                     static_cast<unsigned char>(*n >> 16), static_cast<unsigned char>(*n >> 24)}};
    }
    if (dato.rfind("hex", 0) != 0)
        return std::nullopt;
    const std::size_t dosPuntos = dato.find(':');
    if (dosPuntos == std::string::npos)
        return std::nullopt;
    std::optional<std::uint32_t> tipo = kBinario;
    // In "hex:" the colon is at 3 and the type stays binary. In "hex(2):" it is at 6, so one digit
    // is taken from position 4. The two parenthesis checks put the colon at 5 or later, which
    // keeps the digit count from going below zero.
    if (dosPuntos != 3) {
        if (dato[3] != '(' || dato[dosPuntos - 1] != ')')
            return std::nullopt;
        tipo = Hexadecimal(dato.substr(4, dosPuntos - 5), 8);
    }
    auto bytes = ListaHex(dato.substr(dosPuntos + 1));
    if (!tipo || !bytes)
        return std::nullopt;
    return Dato{*tipo, std::move(*bytes)};
}

// `"Name"=data` or `@=data` into the key; false for a line that does not parse.
bool LeerValor(const std::string &linea, std::size_t numero, ClaveRegistro &clave)
{
    std::string nombre;
    // For @ the name stays empty and the rest starts just past that character; a quoted name moves
    // pos past its closing quote instead.
    std::size_t pos = 1;
    if (linea[0] == '"') {
        pos = 0;
        const auto n = Entrecomillado(linea, pos);
        if (!n)
            return false;
        nombre = *n;
    } else if (linea[0] != '@') {
        return false;
    }
    const std::string resto = Recortar(linea.substr(pos));
    if (resto.empty() || resto[0] != '=')
        return false;
    const std::string texto = Recortar(resto.substr(1));
    if (texto == "-")
        return true; // the value's deletion: a hive file keeps nothing of it
    const auto dato = LeerDato(texto);
    if (!dato)
        return false;
    clave.establecer(nombre, dato->tipo, dato->datos);
    clave.buscar(nombre)->linea = numero;
    return true;
}

} // namespace

std::string ArchivoRegistro::TextoUtf8(const std::string &bytes, ArchivoRegistro &archivo)
{
    if (bytes.empty())
        return {};
    std::string texto;
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.data());
    // FF FE marks UTF-16 with the low byte first; everything else is taken as UTF-8, with or
    // without its own mark.
    if (bytes.size() >= 2 && u[0] == 0xFF && u[1] == 0xFE) {
        texto = TextoUtf::Utf8DesdeUtf16(u + 2, bytes.size() - 2);
    } else {
        archivo.m_codificacion = Codificacion::Utf8;
        archivo.m_bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
        texto = archivo.m_bom ? bytes.substr(3) : bytes;
    }
    archivo.m_crlf = texto.find("\r\n") != std::string::npos;
    return texto;
}

ArchivoRegistro ArchivoRegistro::Leer(const std::string &colmena, const std::string &bytes)
{
    ArchivoRegistro archivo(colmena);
    const auto lineas = Lineas(TextoUtf8(bytes, archivo));
    const auto primera = std::find_if(lineas.begin(), lineas.end(),
                                      [](const std::string &l) { return !Recortar(l).empty(); });
    // A file with nothing but blank lines counts as recognised too.
    archivo.m_reconocido = primera == lineas.end() ||
                           Recortar(*primera) == "Windows Registry Editor Version 5.00" ||
                           Recortar(*primera) == "REGEDIT4";
    // Without a recognised header this is an index the loop never reaches, so the first line is
    // parsed like the others.
    const auto cabecera = archivo.m_reconocido && primera != lineas.end()
                              ? std::size_t(primera - lineas.begin())
                              : lineas.size();
    // While this is null, values go to ajena: they are not kept, but their syntax is still checked
    // and bad lines are noted.
    ClaveRegistro *actual = nullptr;
    ClaveRegistro ajena; // the values of keys that are not read, only checked
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        std::string linea = Recortar(lineas[i]);
        if (linea.empty() || linea[0] == ';' || i == cabecera)
            continue;
        // Taken before continuation lines move i on, so a value spread over several lines is known
        // by its first one.
        const std::size_t numero = i + 1;
        if (linea[0] == '[') {
            // A key of another hive, or one to delete ("[-...]"), takes its values with it.
            actual = nullptr;
            if (linea.size() <= 2 || linea.back() != ']')
                archivo.m_ilegibles.push_back(numero);
            else if (linea[1] != '-') {
                auto niveles = DividirRuta(linea.substr(1, linea.size() - 2));
                // The hive name is compared without regard to case and then dropped, so seccion
                // receives the path below the hive.
                if (!niveles.empty() && TextoUtf::IgualesSinMayusculas(niveles[0], colmena)) {
                    niveles.erase(niveles.begin());
                    actual = &archivo.seccion(niveles);
                }
            }
            continue;
        }
        // Hex lists go on over lines that end in a backslash.
        if (linea.find("=hex") != std::string::npos)
            while (linea.back() == '\\' && i + 1 < lineas.size()) {
                // The text still contains "=hex" after this, so it cannot become empty. Advancing
                // i keeps the joined lines from being parsed again on their own.
                linea.pop_back();
                linea += Recortar(lineas[++i]);
            }
        if (!LeerValor(linea, numero, actual ? *actual : ajena))
            archivo.m_ilegibles.push_back(numero);
        ajena.valores.clear();
    }
    return archivo;
}
