/*
 * Reads and writes settings by hive, key path and value name, handing back whatever is stored as a
 * plain string. Reads funnel down from the configuration helper, through the one that applies a
 * default, to the one that opens the key, fetches the value and closes the key again. Writes take
 * numbers only and create the key first when it will not open. The store's result codes stop here:
 * a caller sees an empty string, its default, or nothing.
 */
#include "platform/registry/mdlRegW.h"

#include "platform/registrystore/AlmacenRegistro.h"

#include <vector>

using namespace AlmacenRegistro;

namespace
{

// Query, set, create sub-key, enumerate, notify, create link.
constexpr std::uint32_t kAccesoTodo = AccesoConsultarValor | AccesoEstablecerValor |
                                      AccesoCrearSubclave | AccesoEnumerarSubclaves |
                                      AccesoNotificar | AccesoCrearVinculo;

Clave Raiz(Colmena colmena)
{
    return colmena == Colmena::MaquinaLocal ? MaquinaLocal : UsuarioActual;
}

const char *ClaveSeccion(Seccion seccion)
{
    return seccion == Seccion::SeccionProducto ? "Velto\\EP" : "Velto\\EP\\Settings";
}

} // namespace

std::string LeerConfiguracion(const std::string &valor, Seccion seccion)
{
    return LeerRegistro(Colmena::MaquinaLocal, "SOFTWARE\\Dorvek", ClaveSeccion(seccion), valor,
                        "");
}

std::string OrigenRegistro(Colmena colmena, const std::string &raiz, const std::string &clave,
                           const std::string &valor)
{
    const OrigenValor origen = Origen(Raiz(colmena), raiz + "\\" + clave, valor);
    if (origen.archivo.empty() || origen.linea == 0)
        return origen.archivo;
    return origen.archivo + ':' + std::to_string(origen.linea);
}

std::string OrigenConfiguracion(const std::string &valor, Seccion seccion)
{
    return OrigenRegistro(Colmena::MaquinaLocal, "SOFTWARE\\Dorvek", ClaveSeccion(seccion), valor);
}

std::string LeerRegistro(Colmena colmena, const std::string &raiz, const std::string &clave,
                         const std::string &valor, const std::string &predeterminado)
{
    // A value stored as an empty text cannot be told from a missing one here: both give the
    // default.
    const std::string texto = ConsultarValor(colmena, raiz + "\\" + clave, valor);
    return texto.empty() ? predeterminado : texto;
}

std::string ConsultarValor(Colmena colmena, const std::string &claveCompleta,
                           const std::string &valor)
{
    // A failed open leaves the null handle, on which every call below fails.
    Clave clave = ClaveNula;
    AbrirClave(Raiz(colmena), claveCompleta, AccesoConsultarValor, &clave);

    std::string resultado;
    std::uint32_t tipo = 0;
    std::uint32_t tamano = 0;
    // The first call asks only for type and size, which pick the branch and size the buffer. Other
    // types than these two leave the result empty, and so does a text that outgrows the buffer
    // before the second call.
    if (AlmacenRegistro::ConsultarValor(clave, valor, &tipo, nullptr, &tamano) == Exito) {
        if (tipo == TipoSz && tamano > 0) {
            std::vector<unsigned char> buffer(tamano, 0);
            if (AlmacenRegistro::ConsultarValor(clave, valor, nullptr, buffer.data(), &tamano) ==
                Exito) {
                // Only a NUL terminator goes: a text stored without one keeps its
                // last character.
                if (tamano > 0 && buffer[tamano - 1] == 0)
                    --tamano;
                // "abc" stored with its NUL arrives as 4 bytes and keeps 3; of two trailing NULs
                // one would stay in the text.
                resultado.assign(buffer.begin(), buffer.begin() + tamano);
            }
        } else if (tipo == TipoDword) {
            // Signed, so a stored 0xFFFFFFFF reads as "-1".
            std::int32_t numero = 0;
            tamano = sizeof numero;
            if (AlmacenRegistro::ConsultarValor(clave, valor, nullptr,
                                                reinterpret_cast<unsigned char *>(&numero),
                                                &tamano) == Exito)
                resultado = std::to_string(numero);
        }
    }
    CerrarClave(clave);
    return resultado;
}

void EscribirRegistro(Colmena colmena, const std::string &raiz, const std::string &clave,
                      const std::string &valor, std::int32_t numero)
{
    const std::string claveCompleta = raiz + "\\" + clave;
    Clave abierta = ClaveNula;
    // Only a test that the key opens: the handle is closed unused.
    if (AbrirClave(Raiz(colmena), claveCompleta, kAccesoTodo, &abierta) != Exito)
        CrearClave(colmena, claveCompleta);
    CerrarClave(abierta);

    // CrearClave keeps no handle, so the key is opened here in either case, now asking only for
    // the right to set. If this fails the handle is null and the write below fails with it.
    AbrirClave(Raiz(colmena), claveCompleta, AccesoEstablecerValor, &abierta);
    EstablecerValor(abierta, valor, TipoDword, reinterpret_cast<const unsigned char *>(&numero),
                    sizeof numero);
    CerrarClave(abierta);
}

void CrearClave(Colmena colmena, const std::string &claveCompleta)
{
    // Stays null when the creation fails, which CerrarClave tolerates.
    Clave nueva = ClaveNula;
    std::uint32_t disposicion = 0;
    AlmacenRegistro::CrearClave(Raiz(colmena), claveCompleta, 0, kAccesoTodo, &nueva, &disposicion);
    CerrarClave(nueva);
}

std::string AvisoLineasIlegibles()
{
    const LineaIlegible primera = PrimeraLineaIlegible();
    if (primera.linea == 0)
        return {};
    return "El archivo de configuración " + primera.archivo +
           " tiene líneas ilegibles, que no se leyeron (la primera es la " +
           std::to_string(primera.linea) + ").";
}
