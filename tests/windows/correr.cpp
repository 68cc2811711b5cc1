// Runs one group of the Windows layers' cases, each on a clean slate:
//   casos_windows almacen|vistas|permisos|bitacora|recursos [EXE]|lanzador|ventanas|copia|fin
// Exit status 0 when every case passed. "contar" stands for the station
// that the launcher's cases start; "copia", "retener" and "consola"
// make it the second copy that some cases start.
#include "CasosWindows.h"
#include "tests/platform/registry/CasosAlmacen.h"

#include "platform/registrystore/TextoAncho.h"

#include <cstdio>
#include <windows.h>

namespace
{

// Removes what a case may have left in both hives and in the 32-bit view. Results are ignored,
// since a key that is not there is already the wanted state.
void Vaciar()
{
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        RegDeleteTreeW(hive, TextoAncho(CasosAlmacen::Raiz).c_str());
    // And the 32-bit view's copy (SOFTWARE\WOW6432Node).
    HKEY software = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                      &software) == ERROR_SUCCESS) {
        const std::string raiz = CasosAlmacen::Raiz;
        // The handle is already open at Software, so the first part of the path is cut off:
        // "Software\X" becomes "X".
        RegDeleteTreeW(software, TextoAncho(raiz.substr(raiz.find('\\') + 1)).c_str());
        RegCloseKey(software);
    }
    // Only the value goes and its key stays. Left behind, it would keep the task manager disabled
    // for the user who ran the tests.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, TextoAncho(CasosAlmacen::ClavePoliticas).c_str(),
                       L"DisableTaskMgr");
}

// A case fails by leaving text in its Fallos, which is printed below its name; a failed case does
// not stop the ones after it.
int Correr(const std::vector<Caso> &casos)
{
    int fallidos = 0;
    for (const Caso &caso : casos) {
        Vaciar();
        Fallos f;
        caso.correr(f, caso.fila);
        std::printf("%s: %s\n%s", f.texto.empty() ? "PASS" : "FAIL", caso.nombre.c_str(),
                    f.texto.c_str());
        fallidos += !f.texto.empty();
    }
    // Clears up after the last case too, so that the run leaves none of these keys on the machine.
    Vaciar();
    std::printf("%zu cases, %d failed\n", casos.size(), fallidos);
    return fallidos == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    wchar_t ruta[MAX_PATH];
    GetModuleFileNameW(nullptr, ruta, MAX_PATH);
    // Set before any group runs, because the cases that start a second copy need the path.
    CasosWindows::gPrograma = ruta;
    const std::string grupo = argc > 1 ? argv[1] : "";
    // "copia" has two meanings: with a name after it this process is the second copy, and alone it
    // falls through to the group of that name further down. So this test must come first.
    if ((grupo == "copia" || grupo == "retener") && argc > 2)
        return CasosWindows::ComoSegundaCopia(grupo, argv[2]);
    if (grupo == "contar" && argc > 2)
        return CasosWindows::ComoEstacion(argv[2]);
    if (grupo == "lanzador")
        return Correr(CasosWindows::Lanzador());
    if (grupo == "consola")
        return CasosWindows::ComoConsola();
    if (grupo == "almacen")
        return Correr(CasosAlmacen::Todos());
    if (grupo == "vistas")
        return Correr(CasosWindows::Vistas());
    if (grupo == "permisos")
        return Correr(CasosWindows::Permisos());
    if (grupo == "bitacora")
        return Correr(CasosWindows::Bitacora());
    if (grupo == "recursos") {
        if (argc > 2)
            CasosWindows::gProgramaRecursos = TextoAncho(argv[2]);
        return Correr(CasosWindows::Recursos());
    }
    if (grupo == "ventanas")
        return Correr(CasosWindows::Ventanas());
    if (grupo == "copia")
        return Correr(CasosWindows::Copia());
    if (grupo == "fin")
        return Correr(CasosWindows::Fin());
    std::fprintf(stderr, "usage: casos_windows almacen|vistas|permisos|bitacora|recursos "
                         "[EXE]|ventanas|copia|fin\n");
    // Status 2 tells an unknown or incomplete command from failed cases, which give 1. "contar" or
    // "retener" without its argument ends here as well.
    return 2;
}
