#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One hive as it lives in a file in the registry editor's export format
// ("Windows Registry Editor Version 5.00"). Keys and values keep the order and
// the spelling they were read with; names compare case-insensitively.
struct ValorRegistro {
    std::string nombre; // empty: the key's default value (@)
    std::uint32_t tipo = 0;
    std::vector<unsigned char> datos; // as the registry holds them: texts in UTF-16LE
    std::size_t linea = 0;            // the file's line it was read from; 0 once set anew

    // Same spelling, type and bytes: what reading a written file gives back.
    bool operator==(const ValorRegistro &o) const
    {
        return nombre == o.nombre && tipo == o.tipo && datos == o.datos;
    }
};

struct ClaveRegistro {
    std::vector<std::string> ruta; // below the hive, one name per level
    std::vector<ValorRegistro> valores;

    ValorRegistro *buscar(const std::string &nombre);
    void establecer(const std::string &nombre, std::uint32_t tipo,
                    std::vector<unsigned char> datos);

    bool operator==(const ClaveRegistro &) const = default;
};

class ArchivoRegistro
{
public:
    enum class Codificacion { Utf16, Utf8 };

    explicit ArchivoRegistro(std::string colmena) : m_colmena(std::move(colmena)) {}

    // Reads the file's text. Lines that do not parse are skipped, and so are
    // keys of another hive; what remains is still read.
    static ArchivoRegistro Leer(const std::string &colmena, const std::string &bytes);
    // The whole file again, in the encoding and line ends it was read with
    // (a new file is UTF-16LE with a byte-order mark and CRLF, as exported).
    std::string Escribir() const;

    // A key exists when it has a section of its own or a key below it does.
    bool existe(const std::vector<std::string> &ruta) const;
    ClaveRegistro *buscar(const std::vector<std::string> &ruta);
    // The key's own section, added at the end when it has none yet.
    ClaveRegistro &seccion(const std::vector<std::string> &ruta);
    // Adds the key and every missing key above it; true when anything was added.
    bool crear(const std::vector<std::string> &ruta);

    // False for a text that does not begin with the format's header line (one
    // in another encoding, or no export at all): what was read from it may be
    // far from all it holds, so it must not be written over. An empty text is
    // a hive without keys.
    bool reconocido() const { return m_reconocido; }
    // The lines (counted from 1) that did not parse and were skipped.
    const std::vector<std::size_t> &lineasIlegibles() const { return m_ilegibles; }
    const std::string &colmena() const { return m_colmena; }
    const std::vector<ClaveRegistro> &claves() const { return m_claves; }

private:
    static std::string TextoUtf8(const std::string &bytes, ArchivoRegistro &archivo);

    std::string m_colmena;
    std::vector<ClaveRegistro> m_claves;
    Codificacion m_codificacion = Codificacion::Utf16;
    bool m_bom = true;
    bool m_crlf = true;
    bool m_reconocido = true;
    std::vector<std::size_t> m_ilegibles;
};

// Splits "A\B\C" into its levels; empty levels (doubled or outer backslashes) drop out.
std::vector<std::string> DividirRuta(const std::string &ruta);
