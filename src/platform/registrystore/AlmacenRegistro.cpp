/*
 * Emulates the registry's key handles on top of one text file per hive. A handle stands for a hive
 * name, a path and a set of rights, never for data: each operation resolves it, loads the hive,
 * works on its own copy and, for a change, writes the whole file back. The open handles and the
 * cached hives are plain globals without a lock, so calls must not overlap between threads.
 */
#include "platform/registrystore/AlmacenRegistro.h"

#include "platform/registrystore/ArchivoRegistro.h"
#include "platform/registrystore/DiscoRegistro.h"
#include "platform/registrystore/EntregaValor.h"
#include "platform/registrystore/LineasIlegibles.h"
#include "platform/registrystore/TextoUtf.h"

#include <cerrno>
#include <map>
#include <optional>

namespace AlmacenRegistro
{
namespace
{

// What Guardar answers when the disk or the user's quota is full; other write errors become
// AccesoDenegado.
constexpr long kSinEspacio = 112;

// An empty path is the hive itself. Since only the path is kept, a key can vanish while its handle
// is open, so the value calls check again that it exists.
struct Abierta {
    std::string colmena;
    std::vector<std::string> ruta;
    std::uint32_t acceso;
};

std::map<Clave, Abierta> gAbiertas;
// Handles run 0x100, 0x104, 0x108 and are not reused after closing. Being multiples of 4, they
// cannot collide with the hives' 0x80000001 and 0x80000002.
Clave gSiguiente = 0x100;

// Gives a copy, which callers may extend without touching the open handle. The hives need no
// opening and carry every right; the null handle is not in the map and so resolves to nothing.
std::optional<Abierta> Resolver(Clave clave)
{
    if (clave == UsuarioActual)
        return Abierta{"HKEY_CURRENT_USER", {}, ~0u};
    if (clave == MaquinaLocal)
        return Abierta{"HKEY_LOCAL_MACHINE", {}, ~0u};
    const auto it = gAbiertas.find(clave);
    if (it == gAbiertas.end())
        return std::nullopt;
    return it->second;
}

// A hive as its file holds it. A file that is there but could not be read,
// or not understood, reads as far as it can and must not be written over:
// the keys that were not read would be lost.
struct Leida {
    ArchivoRegistro archivo;
    bool reescribible;
};

int gLecturasUnicas = 0;
std::map<std::string, Leida> gLeidas; // by hive, while a LecturaUnica lives

Leida Leer(const std::string &colmena)
{
    int error = 0;
    const std::string ruta = DiscoRegistro::RutaColmena(colmena);
    const std::string bytes = DiscoRegistro::Leer(ruta, &error);
    ArchivoRegistro archivo = ArchivoRegistro::Leer(colmena, bytes);
    LineasIlegibles::Avisar(ruta, archivo.lineasIlegibles());
    // Must be worked out before the move below empties archivo.
    const bool reescribible = error == 0 && archivo.reconocido();
    return {std::move(archivo), reescribible};
}

// Outside a LecturaUnica, reading one value through mdlRegW loads the file three times: for the
// open, the size and the data. Inside one, the first load serves them all. The result is a copy,
// so edits to it do not reach the cache.
Leida Cargar(const std::string &colmena)
{
    if (gLecturasUnicas == 0)
        return Leer(colmena);
    auto leida = gLeidas.find(colmena);
    if (leida == gLeidas.end())
        leida = gLeidas.emplace(colmena, Leer(colmena)).first;
    return leida->second;
}

long Guardar(const Leida &leida)
{
    if (!leida.reescribible)
        return AccesoDenegado;
    const ArchivoRegistro &archivo = leida.archivo;
    // Dropped before the write, so the next call reads the disk again even if the replacement
    // fails. The caller's Leida is a copy and survives this.
    gLeidas.erase(archivo.colmena());
    const int e = DiscoRegistro::Reemplazar(DiscoRegistro::RutaColmena(archivo.colmena()),
                                            archivo.Escribir());
    if (e == 0)
        return Exito;
    return e == ENOSPC || e == EDQUOT ? kSinEspacio : AccesoDenegado;
}

Clave Registrar(Abierta abierta)
{
    const Clave clave = gSiguiente;
    gSiguiente += 4;
    gAbiertas.emplace(clave, std::move(abierta));
    return clave;
}

// The key `subclave` below the open key or hive `raiz`, before it is opened.
std::optional<Abierta> Debajo(Clave raiz, const std::string &subclave)
{
    // The result still carries the parent's rights; AbrirClave and CrearClave replace them with
    // those asked for.
    auto abierta = Resolver(raiz);
    if (abierta)
        for (auto &nivel : DividirRuta(subclave))
            abierta->ruta.push_back(std::move(nivel));
    return abierta;
}

} // namespace

long AbrirClave(Clave raiz, const std::string &subclave, std::uint32_t acceso, Clave *resultado)
{
    if (!resultado)
        return ParametroNoValido;
    *resultado = ClaveNula;
    auto abierta = Debajo(raiz, subclave);
    if (!abierta)
        return ClaveNoValida;
    if (!Cargar(abierta->colmena).archivo.existe(abierta->ruta))
        return NoEncontrado;
    abierta->acceso = acceso;
    *resultado = Registrar(std::move(*abierta));
    return Exito;
}

long ConsultarValor(Clave clave, const std::string &nombre, std::uint32_t *tipo,
                    unsigned char *datos, std::uint32_t *tamano)
{
    const auto abierta = Resolver(clave);
    if (!abierta)
        return ClaveNoValida;
    if (!(abierta->acceso & AccesoConsultarValor))
        return AccesoDenegado;
    if (datos && !tamano)
        return ParametroNoValido;
    // Has to outlive the delivery below, because seccion and valor point into it.
    ArchivoRegistro archivo = Cargar(abierta->colmena).archivo;
    if (!archivo.existe(abierta->ruta))
        return ClaveBorrada;
    ClaveRegistro *seccion = archivo.buscar(abierta->ruta);
    // A key can exist without a section of its own; it then simply has no values.
    const ValorRegistro *valor = seccion ? seccion->buscar(nombre) : nullptr;
    if (!valor)
        return NoEncontrado;
    return EntregarValor(valor->tipo, valor->datos, tipo, datos, tamano);
}

long CrearClave(Clave raiz, const std::string &subclave, std::uint32_t, std::uint32_t acceso,
                Clave *resultado, std::uint32_t *disposicion)
{
    if (!resultado)
        return ParametroNoValido;
    *resultado = ClaveNula;
    auto abierta = Debajo(raiz, subclave);
    if (!abierta)
        return ClaveNoValida;
    Leida leida = Cargar(abierta->colmena);
    // Only a key that was really added causes a write, so opening an existing one this way works
    // even on a hive that must not be rewritten. If the write fails, *resultado is still null.
    const bool nueva = leida.archivo.crear(abierta->ruta);
    if (nueva)
        if (const long r = Guardar(leida))
            return r;
    if (disposicion)
        *disposicion = nueva ? ClaveCreada : ClaveAbierta;
    abierta->acceso = acceso;
    *resultado = Registrar(std::move(*abierta));
    return Exito;
}

long EstablecerValor(Clave clave, const std::string &nombre, std::uint32_t tipo,
                     const unsigned char *datos, std::uint32_t tamano)
{
    const auto abierta = Resolver(clave);
    if (!abierta)
        return ClaveNoValida;
    if (!(abierta->acceso & AccesoEstablecerValor))
        return AccesoDenegado;
    if (!datos && tamano > 0)
        return ParametroNoValido;
    Leida leida = Cargar(abierta->colmena);
    if (!leida.archivo.existe(abierta->ruta))
        return ClaveBorrada;
    std::vector<unsigned char> bytes(datos, datos + tamano);
    // Callers give UTF-8 but the hive holds UTF-16, so the stored size can differ from tamano.
    // Other types go in byte for byte.
    if (EsTexto(tipo))
        bytes = TextoUtf::Utf16DesdeUtf8(std::string(bytes.begin(), bytes.end()));
    leida.archivo.seccion(abierta->ruta).establecer(nombre, tipo, std::move(bytes));
    return Guardar(leida);
}

long CerrarClave(Clave clave)
{
    if (clave == UsuarioActual || clave == MaquinaLocal)
        return Exito;
    // Closing a handle twice, or the null handle, only returns ClaveNoValida.
    return gAbiertas.erase(clave) ? Exito : ClaveNoValida;
}

// Works from the path without registering a handle, so the caller has nothing to close.
OrigenValor Origen(Clave colmena, const std::string &subclave, const std::string &nombre)
{
    const auto abierta = Debajo(colmena, subclave);
    if (!abierta)
        return {};
    ArchivoRegistro archivo = Cargar(abierta->colmena).archivo;
    ClaveRegistro *seccion = archivo.buscar(abierta->ruta);
    const ValorRegistro *valor = seccion ? seccion->buscar(nombre) : nullptr;
    if (!valor)
        return {};
    return {DiscoRegistro::RutaColmena(abierta->colmena), valor->linea};
}

LecturaUnica::LecturaUnica()
{
    ++gLecturasUnicas;
}

LecturaUnica::~LecturaUnica()
{
    // With two nested, the inner one's end takes the count from 2 to 1 and keeps the cache; the
    // outer one's end clears it.
    if (--gLecturasUnicas == 0)
        gLeidas.clear();
}

} // namespace AlmacenRegistro
