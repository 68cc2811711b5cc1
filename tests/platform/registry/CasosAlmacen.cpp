#include "tests/platform/registry/CasosAlmacen.h"

#include "platform/registry/mdlRegW.h"
#include "platform/registrystore/AlmacenRegistro.h"

using namespace AlmacenRegistro;

namespace CasosAlmacen
{
namespace
{

// Handles from Crear are used both to set and to query values, so this access has to cover the
// two.
constexpr std::uint32_t kTodo = 0x3F;
// The key that Qvt reads by passing Raiz and "Caja" apart; the two have to stay in step.
const std::string kClave = std::string(Raiz) + "\\Caja";

// The result code is dropped, so a case that cares checks the handle, the disposition or the next
// call. The caller closes the handle.
Clave Crear(Clave hive, const std::string &ruta, std::uint32_t *disposicion = nullptr)
{
    Clave c = ClaveNula;
    CrearClave(hive, ruta, 0, kTodo, &c, disposicion);
    return c;
}

// By default the handle may only query values, which DerechosDelHandle relies on when it expects a
// write to be refused.
Clave Abrir(const std::string &ruta, std::uint32_t acceso = AccesoConsultarValor)
{
    Clave c = ClaveNula;
    AbrirClave(UsuarioActual, ruta, acceso, &c);
    return c;
}

// The size is that of the string, so NULs inside it are stored and a terminator counts only if the
// caller put it there: std::string("110", 4) stores four bytes, "110" three.
long Poner(Clave c, const std::string &nombre, std::uint32_t tipo, const std::string &bytes)
{
    return EstablecerValor(c, nombre, tipo, reinterpret_cast<const unsigned char *>(bytes.data()),
                           std::uint32_t(bytes.size()));
}

// The value's bytes as ConsultarValor gives them, after asking for the size.
std::string Bytes(Clave c, const std::string &nombre, std::uint32_t *tipo = nullptr)
{
    std::uint32_t tamano = 0;
    if (ConsultarValor(c, nombre, tipo, nullptr, &tamano) != Exito)
        return "<ausente>";
    // The buffer has exactly the size the first call gave. For a value of size 0, data() is still
    // not null, so the second call remains a read and not another size query.
    std::string datos(tamano, '\0');
    if (ConsultarValor(c, nombre, nullptr, reinterpret_cast<unsigned char *>(datos.data()),
                       &tamano) != Exito)
        return "<fallo>";
    return datos;
}

// "pred" is the default, so a result of "pred" means that the value was absent, empty or of a type
// that is not read.
std::string Qvt()
{
    return LeerRegistro(Colmena::UsuarioActual, Raiz, "Caja", "QVT", "pred");
}

// What the station reads from a value of each type and form.
struct Fila {
    const char *nombre;
    std::uint32_t tipo;
    std::string bytes; // texts in UTF-8, as the interface takes them
    const char *leido;
};

const std::vector<Fila> &Valores()
{
    using namespace std::string_literals;
    // The s suffix keeps the NULs: "CAJA1\0"s has six bytes, while a plain literal stops at its
    // first NUL. DWORD bytes go lowest first, so 6e 00 00 00 is 0x6e, 6 * 16 + 14 = 110, and the
    // number is read as signed, which turns four ff bytes into -1.
    static const std::vector<Fila> filas = {
        {"REG_SZ", TipoSz, "CAJA1\0"s, "CAJA1"},
        {"REG_SZ vacío da el predeterminado", TipoSz, "\0"s, "pred"},
        {"REG_SZ de tamaño 0", TipoSz, "", "pred"},
        {"REG_SZ con blanco final", TipoSz, "110 \0"s, "110 "},
        {"REG_SZ con acentos", TipoSz, "Peña Ñandú €\0"s, "Peña Ñandú €"},
        {"REG_SZ fuera del plano básico", TipoSz, "\xF0\x9F\x98\x80\0"s, "\xF0\x9F\x98\x80"},
        {"REG_SZ sin NUL conserva su último carácter", TipoSz, "CAJA1", "CAJA1"},
        {"DWORD 110", TipoDword, "\x6e\0\0\0"s, "110"},
        {"DWORD 0 no es vacío", TipoDword, "\0\0\0\0"s, "0"},
        {"DWORD 4294967295", TipoDword, "\xff\xff\xff\xff", "-1"},
        {"DWORD mínimo", TipoDword, "\0\0\0\x80"s, "-2147483648"},
        {"REG_EXPAND_SZ con texto llano", TipoExpandSz, "110\0"s, "pred"},
        {"REG_BINARY", TipoBinario, "110", "pred"},
        {"REG_MULTI_SZ", TipoMultiSz, "110\0\0"s, "pred"},
    };
    return filas;
}

// Checks the row twice: the store must give back the same bytes and type, whatever the type, and
// only then does it matter what LeerRegistro makes of them.
void ValorLeido(Fallos &f, int fila)
{
    const Fila &v = Valores()[fila];
    const Clave c = Crear(UsuarioActual, kClave);
    COMPROBAR(f, Poner(c, "qvt", v.tipo, v.bytes) == Exito); // names fold case
    std::uint32_t tipo = 0;
    COMPROBAR(f, Bytes(c, "Qvt", &tipo) == v.bytes);
    COMPROBAR(f, tipo == v.tipo);
    CerrarClave(c);
    COMPROBAR(f, Qvt() == v.leido);
}

void HandlesNoValidos(Fallos &f, int)
{
    // Starts as something other than ClaveNula, so the check after the failed open proves that the
    // call itself cleared it.
    Clave c = 0x1234;
    COMPROBAR(f, AbrirClave(UsuarioActual, std::string(Raiz) + "\\Falta", AccesoConsultarValor,
                            &c) == NoEncontrado);
    COMPROBAR(f, c == ClaveNula);
    COMPROBAR(f, AbrirClave(ClaveNula, "Software", AccesoConsultarValor, &c) == ClaveNoValida);
    std::uint32_t tipo = 0, tamano = 0;
    COMPROBAR(f, ConsultarValor(ClaveNula, "QVT", &tipo, nullptr, &tamano) == ClaveNoValida);
    COMPROBAR(f, Poner(ClaveNula, "QVT", TipoSz, "x") == ClaveNoValida);
    COMPROBAR(f, CerrarClave(ClaveNula) == ClaveNoValida);
    // A hive's root is not a handle that was opened, yet closing it succeeds, unlike closing
    // ClaveNula.
    COMPROBAR(f, CerrarClave(UsuarioActual) == Exito);

    c = Crear(UsuarioActual, kClave);
    COMPROBAR(f, c != ClaveNula);
    COMPROBAR(f, CerrarClave(c) == Exito);
    // c still has its old number here; once closed, it must be refused like the null handle.
    COMPROBAR(f, ConsultarValor(c, "QVT", &tipo, nullptr, &tamano) == ClaveNoValida);
}

void TamanosYResultados(Fallos &f, int)
{
    const Clave c = Crear(UsuarioActual, kClave);
    // Five bytes of text, as ñ takes two in UTF-8, plus the NUL make 6.
    Poner(c, "Nombre", TipoSz, std::string("Peña", 6)); // with its NUL
    std::uint32_t tipo = 0, tamano = 0;
    COMPROBAR(f, ConsultarValor(c, "nombre", &tipo, nullptr, &tamano) == Exito);
    COMPROBAR(f, tipo == TipoSz);
    COMPROBAR(f, tamano == 6u); // UTF-8 bytes, not the registry's UTF-16 ones
    unsigned char corto[3] = {};
    // The size goes in as the room in the buffer and comes out as the room needed: 3 goes in,
    // MasDatos is returned and 6 comes out.
    tamano = sizeof corto;
    COMPROBAR(f, ConsultarValor(c, "Nombre", nullptr, corto, &tamano) == MasDatos);
    COMPROBAR(f, tamano == 6u);
    // A buffer without a size is refused, but leaving out both is a valid way to ask for the type
    // alone, as the next query does.
    COMPROBAR(f, ConsultarValor(c, "Nombre", nullptr, corto, nullptr) == ParametroNoValido);
    tipo = 0;
    COMPROBAR(f, ConsultarValor(c, "Nombre", &tipo, nullptr, nullptr) == Exito);
    COMPROBAR(f, tipo == TipoSz);
    COMPROBAR(f, ConsultarValor(c, "Otro", &tipo, nullptr, &tamano) == NoEncontrado);
    COMPROBAR(f, EstablecerValor(c, "Nulo", TipoBinario, nullptr, 4) == ParametroNoValido);
    CerrarClave(c);
}

void DerechosDelHandle(Fallos &f, int)
{
    // Made and closed at once, because Abrir needs a key that already exists.
    CerrarClave(Crear(UsuarioActual, kClave));
    const Clave escritura = Abrir(kClave, AccesoEstablecerValor);
    std::uint32_t tipo = 0, tamano = 0;
    COMPROBAR(f, Poner(escritura, "Nueva", TipoDword, std::string(4, '\1')) == Exito);
    // The right to set does not bring the right to query: the handle that has just written the
    // value cannot read it.
    COMPROBAR(f, ConsultarValor(escritura, "Nueva", &tipo, nullptr, &tamano) == AccesoDenegado);
    CerrarClave(escritura);
    const Clave lectura = Abrir(kClave);
    COMPROBAR(f, Poner(lectura, "Otra", TipoDword, std::string(4, '\1')) == AccesoDenegado);
    COMPROBAR(f, Bytes(lectura, "Nueva") == std::string(4, '\1'));
    // The refused write must leave nothing behind.
    COMPROBAR(f, Bytes(lectura, "Otra") == "<ausente>");
    CerrarClave(lectura);
}

void CrearYAbrir(Fallos &f, int)
{
    // Every missing key above is made too, and paths match in any case.
    std::uint32_t disposicion = 0;
    CerrarClave(Crear(UsuarioActual, kClave + "\\Uno\\Dos", &disposicion));
    COMPROBAR(f, disposicion == ClaveCreada);
    // Uno was made on the way to Dos, so asking to create it now opens it, even in capitals.
    CerrarClave(Crear(UsuarioActual, kClave + "\\UNO", &disposicion));
    COMPROBAR(f, disposicion == ClaveAbierta);
    const Clave c = Abrir("software\\veltopruebas\\CAJA\\uno\\dos");
    COMPROBAR(f, c != ClaveNula);
    CerrarClave(c);
    // A key below an open one.
    const Clave caja = Abrir(kClave);
    Clave dos = ClaveNula;
    COMPROBAR(f, AbrirClave(caja, "Uno\\Dos", AccesoConsultarValor, &dos) == Exito);
    CerrarClave(dos);
    CerrarClave(caja);
}

void TextosIdaYVuelta(Fallos &f, int)
{
    using namespace std::string_literals;
    const Clave c = Crear(UsuarioActual, kClave);
    // Quotes, backslashes, line breaks, brackets and semicolons have a meaning in a store kept as
    // text, so they must come back unchanged, as must the lone NUL of an empty text.
    for (const std::string &texto : {"C:\\Peña \"1\"\0"s, "a\nb\0"s, "[x]=y;\0"s, "\0"s})
        COMPROBAR(f, Poner(c, "Texto", TipoSz, texto) == Exito && Bytes(c, "Texto") == texto);
    const std::string multi = "uno\0dós\0\0"s;
    COMPROBAR(f, Poner(c, "Multi", TipoMultiSz, multi) == Exito && Bytes(c, "Multi") == multi);
    // Holds a NUL and bytes that are not valid UTF-8, so it survives only if binary data is never
    // treated as text.
    const std::string binario = "\0\x01\xff\xfe\x80"s;
    COMPROBAR(f, Poner(c, "Bin", TipoBinario, binario) == Exito && Bytes(c, "Bin") == binario);
    // Case folding of names has to reach beyond ASCII: ñ matches Ñ.
    COMPROBAR(f, Poner(c, "Año ñ", TipoSz, "sí\0"s) == Exito && Bytes(c, "AÑO Ñ") == "sí\0"s);
    CerrarClave(c);
}

void ColmenasYNiveles(Fallos &f, int)
{
    // The value under the other hive does not count; a key holds only its
    // own values, not those of the key above or below.
    const Clave sistema = Crear(MaquinaLocal, kClave);
    Poner(sistema, "QVT", TipoSz, std::string("110", 4));
    CerrarClave(sistema);
    COMPROBAR(f, Qvt() == "pred");
    COMPROBAR(f, LeerRegistro(Colmena::MaquinaLocal, Raiz, "Caja", "QVT", "") == "110");
    const Clave arriba = Crear(UsuarioActual, Raiz);
    Poner(arriba, "QVT", TipoSz, std::string("arriba", 7));
    CerrarClave(arriba);
    const Clave abajo = Crear(UsuarioActual, kClave + "\\Abajo");
    Poner(abajo, "QVT", TipoSz, std::string("abajo", 6));
    CerrarClave(abajo);
    // Caja now has QVT both in its parent and in its child but none of its own, so the default is
    // still due.
    COMPROBAR(f, Qvt() == "pred");
}

} // namespace

std::vector<Caso> Todos()
{
    std::vector<Caso> casos = {
        {"handles no válidos", HandlesNoValidos},   {"tamaños y resultados", TamanosYResultados},
        {"derechos del handle", DerechosDelHandle}, {"crear y abrir", CrearYAbrir},
        {"textos ida y vuelta", TextosIdaYVuelta},  {"colmenas y niveles", ColmenasYNiveles},
    };
    // The prefix keeps these names apart from the plain cases, and i is what ValorLeido uses to
    // find its row.
    for (int i = 0; i < int(Valores().size()); ++i)
        casos.push_back({std::string("valor: ") + Valores()[i].nombre, ValorLeido, i});
    return casos;
}

} // namespace CasosAlmacen
