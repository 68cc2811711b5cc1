/*
 * Turns the bytes of an exported hive into an ArchivoRegistro. TextoUtf8 decodes them and records
 * encoding, byte-order mark and line ends for Escribir; Leer then walks the lines, where a section
 * line sets the current key and the value lines after it are stored there through Indice. The
 * small parsers answer nothing for text they cannot read, and Leer notes that line's number and
 * goes on.
 */
#include "platform/registrystore/ArchivoRegistro.h"

#include "platform/registrystore/TextoUtf.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace
{

constexpr std::uint32_t kSz = 1, kBinario = 3, kDword = 4;

std::string Recortar(const std::string &s)
{
    const auto inicio = s.find_first_not_of(" \t");
    if (inicio == std::string::npos)
        return {};
    return s.substr(inicio, s.find_last_not_of(" \t") - inicio + 1);
}

std::vector<std::string> Lineas(const std::string &texto)
{
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    // A line break at the very end adds no empty last line, so "a\r\nb\r\n" gives two lines, "a"
    // and "b".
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
        // A backslash before any other character stands for itself: in "C:\temp" the \t is no
        // escape, so both characters stay. A backslash just before a quote does escape it, and the
        // text then goes on to the next quote.
        const auto escapado = c == '\\' && pos + 1 < s.size() ? Escapado(s[pos + 1]) : std::nullopt;
        if (escapado)
            ++pos;
        texto += escapado.value_or(c);
    }
    return std::nullopt;
}

// The limit on digits also guards the range: 8 digits just fit the 32 bits of n, and the 2 that
// ListaHex allows fit a byte. An empty text is no number.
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
    while (inicio < lista.size()) {
        std::size_t fin = lista.find(',', inicio);
        if (fin == std::string::npos)
            fin = lista.size();
        const std::string pieza = Recortar(lista.substr(inicio, fin - inicio));
        const bool ultima = fin + 1 >= lista.size();
        // A single trailing comma ends the loop by itself, since inicio then reaches the size.
        // This break takes an empty piece before a last comma, so "41,," gives one byte, while the
        // gap in "41,,42" is refused.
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

// The data after the equals sign, in one of three forms: a quoted text, dword: or hex. The
// prefixes are matched in lower case only, and a form that fails part way gives nothing rather
// than half a value.
std::optional<Dato> LeerDato(const std::string &dato)
{
    if (!dato.empty() && dato[0] == '"') {
        std::size_t pos = 0;
        const auto texto = Entrecomillado(dato, pos);
        // Anything but blanks after the closing quote spoils the line.
        if (!texto || !Recortar(dato.substr(pos)).empty())
            return std::nullopt;
        auto datos = TextoUtf::Utf16DesdeUtf8(*texto);
        // The file's quoted form leaves out the final NUL that the stored bytes carry, so it is
        // added here as one UTF-16 unit: "A" becomes 41 00 00 00. Escribir takes it off again.
        datos.insert(datos.end(), {0, 0});
        return Dato{kSz, std::move(datos)};
    }
    if (dato.rfind("dword:", 0) == 0) {
        const auto n = Hexadecimal(dato.substr(6), 8);
        if (!n)
            return std::nullopt;
        // Lowest byte first, as the registry holds it: dword:0000000a becomes 0a 00 00 00.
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
    // Plain "hex:" has its colon at 3 and means binary. In "hex(7):" the colon is at 6, so 6 - 5 =
    // 1 digit is read from position 4. The length cannot wrap below zero: with the colon at 4,
    // dato[3] would have to be both brackets at once.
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

struct Valor {
    std::string nombre;
    std::optional<Dato> dato; // none: the value's deletion ("=-")
    std::size_t linea = 0;
};

// `"Name"=data` or `@=data`; nothing for a line that does not parse.
std::optional<Valor> LeerValor(const std::string &linea)
{
    Valor valor;
    // Past the '@', whose value keeps the empty name; a quoted name starts over at 0.
    std::size_t pos = 1;
    if (linea[0] == '"') {
        pos = 0;
        const auto n = Entrecomillado(linea, pos);
        if (!n)
            return std::nullopt;
        valor.nombre = *n;
    } else if (linea[0] != '@') {
        return std::nullopt;
    }
    const std::string resto = Recortar(linea.substr(pos));
    if (resto.empty() || resto[0] != '=')
        return std::nullopt;
    const std::string texto = Recortar(resto.substr(1));
    // A deletion parses, so it is returned without data: Leer stores nothing for it and does not
    // count it as unreadable.
    if (texto == "-")
        return valor;
    valor.dato = LeerDato(texto);
    if (!valor.dato)
        return std::nullopt;
    return valor;
}

// Where each key read so far lies in the hive, and each of its values in
// it, by folded name: a file of many keys or values reads in linear time.
struct Indice {
    std::unordered_map<std::string, std::size_t> claves;
    std::vector<std::unordered_map<std::string, std::size_t>> valores; // one per key
};

// The backslash closing each level keeps different paths apart: A, BC folds to "a\bc\" and AB, C
// to "ab\c\". The hive itself gives the empty text.
std::string RutaPlegada(const std::vector<std::string> &ruta)
{
    std::string plegada;
    for (const std::string &nivel : ruta)
        plegada += TextoUtf::Plegado(nivel) + '\\'; // no level holds a backslash
    return plegada;
}

// As ClaveRegistro::establecer: a name met again keeps its first spelling.
void Establecer(ClaveRegistro &clave, std::unordered_map<std::string, std::size_t> &indice,
                Valor valor)
{
    // For a repeated name the last data win but the first position stays. The caller must pass a
    // value that has data, since valor.dato is read unchecked below.
    const auto [donde, nuevo] = indice.try_emplace(TextoUtf::Plegado(valor.nombre), 0);
    if (nuevo) {
        donde->second = clave.valores.size();
        clave.valores.push_back({std::move(valor.nombre), 0, {}});
    }
    // Taken only after the push_back, which may move the vector's elements.
    ValorRegistro &v = clave.valores[donde->second];
    v.tipo = valor.dato->tipo;
    v.datos = std::move(valor.dato->datos);
    v.linea = valor.linea;
}

} // namespace

std::string ArchivoRegistro::TextoUtf8(const std::string &bytes, ArchivoRegistro &archivo)
{
    // No bytes leave the defaults in place, so a hive without a file is later written as a new
    // one.
    if (bytes.empty())
        return {};
    std::string texto;
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.data());
    if (bytes.size() >= 2 && u[0] == 0xFF && u[1] == 0xFE) {
        texto = TextoUtf::Utf8DesdeUtf16(u + 2, bytes.size() - 2);
    } else {
        archivo.m_codificacion = Codificacion::Utf8;
        archivo.m_bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
        texto = archivo.m_bom ? bytes.substr(3) : bytes;
    }
    // One CRLF anywhere decides for the whole file: a text with mixed line ends is written back
    // with CRLF throughout.
    archivo.m_crlf = texto.find("\r\n") != std::string::npos;
    return texto;
}

ArchivoRegistro ArchivoRegistro::Leer(const std::string &colmena, const std::string &bytes)
{
    ArchivoRegistro archivo(colmena);
    const auto lineas = Lineas(TextoUtf8(bytes, archivo));
    const auto primera = std::find_if(lineas.begin(), lineas.end(),
                                      [](const std::string &l) { return !Recortar(l).empty(); });
    // Blank lines may precede the header, and a text of nothing but blanks passes as an empty
    // hive.
    archivo.m_reconocido = primera == lineas.end() ||
                           Recortar(*primera) == "Windows Registry Editor Version 5.00" ||
                           Recortar(*primera) == "REGEDIT4";
    // Without a known header the index lies past the end, so no line is skipped as one and the
    // first line must parse like any other.
    const auto cabecera = archivo.m_reconocido && primera != lineas.end()
                              ? std::size_t(primera - lineas.begin())
                              : lineas.size();
    Indice indice;
    // The key whose values follow; none for another hive's.
    constexpr std::size_t Ninguna = std::size_t(-1);
    std::size_t actual = Ninguna;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        std::string linea = Recortar(lineas[i]);
        if (linea.empty() || linea[0] == ';' || i == cabecera)
            continue;
        // Kept before a hex list moves i on, so a value spread over several lines is known by its
        // first.
        const std::size_t numero = i + 1;
        if (linea[0] == '[') {
            // A key of another hive, or one to delete ("[-...]"), takes its values with it.
            actual = Ninguna;
            if (linea.size() <= 2 || linea.back() != ']')
                archivo.m_ilegibles.push_back(numero);
            else if (linea[1] != '-') {
                // "[HKEY_CURRENT_USER\A\B]" splits into three levels; the first must name this
                // hive and is dropped, leaving A, B. A section met twice goes on filling the key
                // of the first.
                auto niveles = DividirRuta(linea.substr(1, linea.size() - 2));
                if (!niveles.empty() && TextoUtf::IgualesSinMayusculas(niveles[0], colmena)) {
                    niveles.erase(niveles.begin());
                    const auto [donde, nueva] =
                        indice.claves.try_emplace(RutaPlegada(niveles), archivo.m_claves.size());
                    if (nueva) {
                        archivo.m_claves.push_back({std::move(niveles), {}});
                        indice.valores.emplace_back();
                    }
                    actual = donde->second;
                }
            }
            continue;
        }
        // Hex lists go on over lines that end in a backslash.
        if (linea.find("=hex") != std::string::npos)
            while (linea.back() == '\\' && i + 1 < lineas.size()) {
                // The line still holds "=hex" after this, so back() in the loop's condition has a
                // character to look at. Moving i here also keeps the outer loop from reading the
                // joined lines again.
                linea.pop_back();
                linea += Recortar(lineas[++i]);
            }
        auto valor = LeerValor(linea);
        // Values below another hive's key are parsed too: a bad one is noted, a good one is
        // dropped.
        if (!valor) {
            archivo.m_ilegibles.push_back(numero);
        } else if (actual != Ninguna && valor->dato) {
            valor->linea = numero;
            Establecer(archivo.m_claves[actual], indice.valores[actual], std::move(*valor));
        }
    }
    return archivo;
}
