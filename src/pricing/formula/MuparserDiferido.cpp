// The muparser calls of AwkPrecio, resolved in the library only when the
// first formula is read. The program does not link it: nothing needs it
// before a price is worked out, so the start-up neither maps it nor binds
// its symbols. (The OpenMP runtime it needs is loaded anyway: Qt Core's
// hashing library needs it too.)
#include <muParserDLL.h>

#include <dlfcn.h>

#include <type_traits>

namespace
{

void *Buscar(const char *nombre)
{
    static void *const biblioteca = dlopen(VELTO_MUPARSER_BIBLIOTECA, RTLD_NOW | RTLD_LOCAL);
    return biblioteca ? dlsym(biblioteca, nombre) : nullptr;
}

// `propia` is the definition below, which has the library's type. Without
// the library a parser cannot be made, so the others are never reached.
template <auto propia, class... Argumentos> auto Reenviar(const char *nombre, Argumentos... a)
{
    static const auto funcion = reinterpret_cast<decltype(propia)>(Buscar(nombre));
    using Resultado = decltype(funcion(a...));
    if constexpr (std::is_void_v<Resultado>) {
        if (funcion)
            funcion(a...);
    } else {
        return funcion ? funcion(a...) : Resultado{};
    }
}

} // namespace

muParserHandle_t mupCreate(int tipo)
{
    return Reenviar<&mupCreate>("mupCreate", tipo);
}

void mupRelease(muParserHandle_t h)
{
    Reenviar<&mupRelease>("mupRelease", h);
}

void mupSetVarFactory(muParserHandle_t h, muFacFun_t fabrica, void *datos)
{
    Reenviar<&mupSetVarFactory>("mupSetVarFactory", h, fabrica, datos);
}

void mupSetExpr(muParserHandle_t h, const muChar_t *texto)
{
    Reenviar<&mupSetExpr>("mupSetExpr", h, texto);
}

muFloat_t *mupEvalMulti(muParserHandle_t h, int *resultados)
{
    return Reenviar<&mupEvalMulti>("mupEvalMulti", h, resultados);
}

muFloat_t mupEval(muParserHandle_t h)
{
    return Reenviar<&mupEval>("mupEval", h);
}

muBool_t mupError(muParserHandle_t h)
{
    return Reenviar<&mupError>("mupError", h);
}
