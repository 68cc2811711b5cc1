/*
 * Looks up and adds keys and values in one hive, kept in memory as a flat list of sections that
 * each carry their full path. There is no tree: a key above a section exists because that
 * section's path begins with it, and lookups scan the list comparing names case-insensitively.
 * Pointers and references handed out point into the vectors, so adding another key or value may
 * leave them dangling.
 */
#include "platform/registrystore/ArchivoRegistro.h"

#include "platform/registrystore/TextoUtf.h"

#include <algorithm>

namespace
{

bool MismaRuta(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    // The sizes go first: std::equal reads as many elements of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), TextoUtf::IgualesSinMayusculas);
}

// True when `arriba` is `ruta` itself or one of the keys above it.
bool EsPrefijo(const std::vector<std::string> &arriba, const std::vector<std::string> &ruta)
{
    return arriba.size() <= ruta.size() &&
           std::equal(arriba.begin(), arriba.end(), ruta.begin(), TextoUtf::IgualesSinMayusculas);
}

} // namespace

ValorRegistro *ClaveRegistro::buscar(const std::string &nombre)
{
    for (auto &v : valores)
        if (TextoUtf::IgualesSinMayusculas(v.nombre, nombre))
            return &v;
    return nullptr;
}

void ClaveRegistro::establecer(const std::string &nombre, std::uint32_t tipo,
                               std::vector<unsigned char> datos)
{
    ValorRegistro *v = buscar(nombre);
    if (!v) {
        valores.push_back({nombre, 0, {}});
        v = &valores.back();
    }
    v->tipo = tipo;
    v->datos = std::move(datos);
    // An existing value keeps its place and spelling, but no longer counts as read from a line.
    v->linea = 0;
}

bool ArchivoRegistro::existe(const std::vector<std::string> &ruta) const
{
    // The empty path is the hive itself, there even without sections.
    if (ruta.empty())
        return true;
    return std::any_of(m_claves.begin(), m_claves.end(),
                       [&ruta](const ClaveRegistro &c) { return EsPrefijo(ruta, c.ruta); });
}

ClaveRegistro *ArchivoRegistro::buscar(const std::vector<std::string> &ruta)
{
    for (auto &c : m_claves)
        if (MismaRuta(c.ruta, ruta))
            return &c;
    return nullptr;
}

ClaveRegistro &ArchivoRegistro::seccion(const std::vector<std::string> &ruta)
{
    if (ClaveRegistro *c = buscar(ruta))
        return *c;
    m_claves.push_back({ruta, {}});
    return m_claves.back();
}

// With only a section A\B, creating A\B\C\D adds A\B\C and A\B\C\D; A gets none, as A\B already
// implies it.
bool ArchivoRegistro::crear(const std::vector<std::string> &ruta)
{
    bool creada = false;
    for (std::size_t n = 1; n <= ruta.size(); ++n) {
        const std::vector<std::string> nivel(ruta.begin(), ruta.begin() + std::ptrdiff_t(n));
        if (!existe(nivel)) {
            seccion(nivel);
            creada = true;
        }
    }
    return creada;
}

std::vector<std::string> DividirRuta(const std::string &ruta)
{
    std::vector<std::string> niveles;
    std::size_t inicio = 0;
    while (inicio <= ruta.size()) {
        std::size_t fin = ruta.find('\\', inicio);
        if (fin == std::string::npos)
            fin = ruta.size();
        if (fin > inicio)
            niveles.push_back(ruta.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    return niveles;
}
