#include "CasosWindows.h"
#include "tests/platform/registry/CasosAlmacen.h"

#include "platform/registry/mdlRegW.h"
#include "platform/registrystore/TextoAncho.h"

#include <windows.h>

// The two registry views of HKEY_LOCAL_MACHINE\SOFTWARE: a key the old 32-bit
// program left in the 32-bit view is read and written there; the 64-bit view
// is read first and gets every key that is new to both.
namespace CasosWindows
{
namespace
{

const std::string kRaiz = CasosAlmacen::Raiz;

// Sets a text value in one view, creating the key there.
bool Poner(REGSAM vista, const std::string &clave, const wchar_t *nombre, const wchar_t *texto)
{
    HKEY k = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, TextoAncho(clave).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE | vista, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return false;
    const auto bytes = DWORD((wcslen(texto) + 1) * sizeof(wchar_t));
    const bool hecho = RegSetValueExW(k, nombre, 0, REG_SZ, reinterpret_cast<const BYTE *>(texto),
                                      bytes) == ERROR_SUCCESS;
    RegCloseKey(k);
    return hecho;
}

bool Existe(REGSAM vista, const std::string &clave)
{
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, TextoAncho(clave).c_str(), 0, KEY_READ | vista, &k) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}

bool TieneValor(REGSAM vista, const std::string &clave, const wchar_t *nombre)
{
    return RegGetValueW(HKEY_LOCAL_MACHINE, TextoAncho(clave).c_str(), nombre,
                        RRF_RT_ANY | (vista == KEY_WOW64_32KEY ? RRF_SUBKEY_WOW6432KEY : 0),
                        nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void SoloEnLaVista32(Fallos &f, int)
{
    const std::string clave = kRaiz + "\\Settings";
    if (!COMPROBAR(f, Poner(KEY_WOW64_32KEY, clave, L"Source", L"CAJA32")))
        return;
    // The key is really apart from the 64-bit view, which is what a plain
    // open without the fallback would read.
    COMPROBAR(f, !Existe(KEY_WOW64_64KEY, clave));
    COMPROBAR(f, ConsultarValor(Colmena::MaquinaLocal, clave, "Source") == "CAJA32");

    // Written back where it was read; the 64-bit view stays without it.
    EscribirRegistro(Colmena::MaquinaLocal, kRaiz, "Settings", "Hecho", 7);
    COMPROBAR(f, TieneValor(KEY_WOW64_32KEY, clave, L"Hecho"));
    COMPROBAR(f, !Existe(KEY_WOW64_64KEY, clave));
    COMPROBAR(f, ConsultarValor(Colmena::MaquinaLocal, clave, "Hecho") == "7");
}

void LaVista64Primero(Fallos &f, int)
{
    const std::string clave = kRaiz + "\\Settings";
    COMPROBAR(f, Poner(KEY_WOW64_32KEY, clave, L"Source", L"CAJA32"));
    COMPROBAR(f, Poner(KEY_WOW64_64KEY, clave, L"Source", L"CAJA64"));
    COMPROBAR(f, ConsultarValor(Colmena::MaquinaLocal, clave, "Source") == "CAJA64");
    EscribirRegistro(Colmena::MaquinaLocal, kRaiz, "Settings", "Hecho", 1);
    COMPROBAR(f, TieneValor(KEY_WOW64_64KEY, clave, L"Hecho"));
    COMPROBAR(f, !TieneValor(KEY_WOW64_32KEY, clave, L"Hecho"));
}

void ClaveNuevaJuntoASuPadre(Fallos &f, int)
{
    // Under an old station's key the new sub-key goes into its view: made in
    // the 64-bit view, its parents there would hide the old key's values.
    COMPROBAR(f, Poner(KEY_WOW64_32KEY, kRaiz, L"Source", L"CAJA32"));
    EscribirRegistro(Colmena::MaquinaLocal, kRaiz, "Nueva", "Valor", 3);
    COMPROBAR(f, TieneValor(KEY_WOW64_32KEY, kRaiz + "\\Nueva", L"Valor"));
    COMPROBAR(f, !Existe(KEY_WOW64_64KEY, kRaiz));
    COMPROBAR(f, ConsultarValor(Colmena::MaquinaLocal, kRaiz, "Source") == "CAJA32");

    // A key in neither view is made in the 64-bit one.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, TextoAncho(kRaiz).c_str());
    HKEY k32 = nullptr;
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &k32);
    RegDeleteTreeW(k32, TextoAncho(kRaiz.substr(kRaiz.find('\\') + 1)).c_str());
    RegCloseKey(k32);
    EscribirRegistro(Colmena::MaquinaLocal, kRaiz, "Nueva", "Valor", 4);
    COMPROBAR(f, TieneValor(KEY_WOW64_64KEY, kRaiz + "\\Nueva", L"Valor"));
    COMPROBAR(f, !Existe(KEY_WOW64_32KEY, kRaiz));
}

} // namespace

std::vector<Caso> Vistas()
{
    return {{"una clave solo en la vista de 32 bits", SoloEnLaVista32},
            {"la vista de 64 bits primero", LaVista64Primero},
            {"una clave nueva junto a su padre", ClaveNuevaJuntoASuPadre}};
}

} // namespace CasosWindows
