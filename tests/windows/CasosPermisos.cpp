#include "CasosWindows.h"

#include "data/database/PermisosArchivo.h"
#include "platform/registrystore/TextoAncho.h"

#include <string>
// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
// clang-format on

// The credentials file's access check. The access lists are given in the
// security descriptor language, "U" standing for the user the test runs as;
// Wine keeps no list on a file (it makes one from the file's mode), so the
// lists are judged in memory and the files only as Wine gives them.
namespace CasosWindows
{
namespace
{

std::wstring UsuarioSddl()
{
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    unsigned char buffer[256];
    DWORD tamano = 0;
    GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &tamano);
    CloseHandle(token);
    wchar_t *texto = nullptr;
    ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer)->User.Sid, &texto);
    std::wstring sid = texto;
    LocalFree(texto);
    return sid;
}

// The descriptor of `sddl` with every "{U}" replaced by the user's SID.
std::wstring ConUsuario(std::string sddl)
{
    std::wstring texto = TextoAncho(sddl);
    const std::wstring usuario = UsuarioSddl();
    for (std::size_t i; (i = texto.find(L"{U}")) != std::wstring::npos;)
        texto.replace(i, 3, usuario);
    return texto;
}

const struct {
    const char *nombre;
    const char *sddl;
    bool abierto;
} kDescriptores[] = {
    {"el usuario, los administradores y el sistema",
     "O:{U}D:P(A;;FA;;;{U})(A;;FA;;;BA)(A;;FA;;;SY)", false},
    {"de los administradores", "O:BAD:P(A;;FA;;;{U})(A;;FA;;;BA)", false},
    {"todos leen", "O:{U}D:(A;;FA;;;{U})(A;;FR;;;WD)", true},
    {"los usuarios leen", "O:{U}D:(A;;FA;;;{U})(A;;GR;;;BU)", true},
    {"todos añaden", "O:{U}D:(A;;FA;;;{U})(A;;0x4;;;WD)", true},
    {"todos cambian la lista", "O:{U}D:(A;;FA;;;{U})(A;;WD;;;WD)", true},
    {"todos ven los atributos", "O:{U}D:(A;;FA;;;{U})(A;;0x100080;;;WD)", false},
    {"solo para los de abajo", "O:{U}D:(A;;FA;;;{U})(A;OIIO;GA;;;WD)", false},
    {"a todos se les niega", "O:{U}D:(A;;FA;;;{U})(D;;FA;;;WD)", false},
    {"sin lista", "O:{U}", true},
    {"de otro usuario", "O:S-1-5-21-1-2-3-4242D:P(A;;FA;;;{U})", true},
    {"de todos", "O:WDD:P(A;;FA;;;{U})", true},
};

void Descriptores(Fallos &f, int fila)
{
    const auto &caso = kDescriptores[fila];
    PSECURITY_DESCRIPTOR d = nullptr;
    if (!COMPROBAR(f, ConvertStringSecurityDescriptorToSecurityDescriptorW(
                          ConUsuario(caso.sddl).c_str(), SDDL_REVISION_1, &d, nullptr)))
        return;
    COMPROBAR(f, PermisosArchivo::DescriptorAbierto(d) == caso.abierto);
    LocalFree(d);
}

void ListaNula(Fallos &f, int)
{
    // Built by hand: Wine reads "D:NO_ACCESS_CONTROL" as an empty list.
    PSID usuario = nullptr;
    ConvertStringSidToSidW(UsuarioSddl().c_str(), &usuario);
    SECURITY_DESCRIPTOR d;
    InitializeSecurityDescriptor(&d, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorOwner(&d, usuario, FALSE);
    SetSecurityDescriptorDacl(&d, TRUE, nullptr, FALSE);
    COMPROBAR(f, PermisosArchivo::DescriptorAbierto(&d));
    LocalFree(usuario);
}

// A new file in the temporary folder, with the folder's access list.
std::wstring Archivo()
{
    wchar_t carpeta[MAX_PATH];
    GetTempPathW(MAX_PATH, carpeta);
    const std::wstring ruta = std::wstring(carpeta) + L"velto-credenciales";
    DeleteFileW(ruta.c_str());
    CloseHandle(CreateFileW(ruta.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    return ruta;
}

std::string Utf8(const std::wstring &texto)
{
    char utf8[MAX_PATH * 3];
    WideCharToMultiByte(CP_UTF8, 0, texto.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

void Archivos(Fallos &f, int)
{
    // The profile's own list: only its user (under Wine, the run's umask).
    std::wstring ruta = Archivo();
    COMPROBAR(f, !PermisosArchivo::AccesiblePorOtros(Utf8(ruta)));

    PSECURITY_DESCRIPTOR d = nullptr;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(
        ConUsuario("D:(A;;FA;;;{U})(A;;FR;;;WD)").c_str(), SDDL_REVISION_1, &d, nullptr);
    BOOL hay = FALSE;
    BOOL porDefecto = FALSE;
    PACL lista = nullptr;
    GetSecurityDescriptorDacl(d, &hay, &lista, &porDefecto);
    COMPROBAR(f, SetNamedSecurityInfoW(ruta.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                       nullptr, nullptr, lista, nullptr) == ERROR_SUCCESS);
    LocalFree(d);
    COMPROBAR(f, PermisosArchivo::AccesiblePorOtros(Utf8(ruta)));

    DeleteFileW(ruta.c_str());
    COMPROBAR(f, PermisosArchivo::AccesiblePorOtros(Utf8(ruta)));
}

} // namespace

std::vector<Caso> Permisos()
{
    std::vector<Caso> casos;
    for (int i = 0; i < int(std::size(kDescriptores)); ++i)
        casos.push_back({std::string("descriptor ") + kDescriptores[i].nombre, Descriptores, i});
    casos.push_back({"descriptor con la lista nula", ListaNula});
    casos.push_back({"los archivos como los da el sistema", Archivos});
    return casos;
}

} // namespace CasosWindows
