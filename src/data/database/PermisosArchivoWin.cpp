#include "data/database/PermisosArchivo.h"

#include "platform/registrystore/TextoAncho.h"

#include <memory>
#include <vector>
// clang-format off
#include <windows.h>
#include <aclapi.h>
// clang-format on

// The file's owner and access list, through the security functions. An entry
// counts when it lets someone read or write the data or change the list or
// the owner; entries that only pass to files created below (inherit-only)
// and denials do not.
namespace PermisosArchivo
{
namespace
{

constexpr ACCESS_MASK kAlcance = FILE_READ_DATA | FILE_WRITE_DATA | FILE_APPEND_DATA | WRITE_DAC |
                                 WRITE_OWNER | GENERIC_READ | GENERIC_WRITE | GENERIC_ALL |
                                 MAXIMUM_ALLOWED;

struct Liberar {
    void operator()(void *p) const { LocalFree(p); }
};

// The user this process runs as, in a buffer that holds the SID.
std::vector<unsigned char> UsuarioActual()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD tamano = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &tamano);
    std::vector<unsigned char> buffer(tamano);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), tamano, &tamano))
        buffer.clear();
    CloseHandle(token);
    return buffer;
}

PSID SidDe(std::vector<unsigned char> &usuario)
{
    return usuario.empty() ? nullptr : reinterpret_cast<TOKEN_USER *>(usuario.data())->User.Sid;
}

bool EsDeConfianza(PSID sid, PSID usuario)
{
    return (usuario && EqualSid(sid, usuario)) ||
           IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
           IsWellKnownSid(sid, WinLocalSystemSid);
}

} // namespace

bool DescriptorAbierto(const void *descriptor)
{
    auto *d = const_cast<void *>(descriptor);
    PSID propietario = nullptr;
    BOOL porDefecto = FALSE;
    BOOL hayLista = FALSE;
    PACL lista = nullptr;
    if (!GetSecurityDescriptorOwner(d, &propietario, &porDefecto) ||
        !GetSecurityDescriptorDacl(d, &hayLista, &lista, &porDefecto))
        return true;
    std::vector<unsigned char> usuario = UsuarioActual();
    // An owner of someone else's may hand the file out at any time.
    if (!propietario || !EsDeConfianza(propietario, SidDe(usuario)))
        return true;
    if (!hayLista || !lista)
        return true; // no list at all: everyone may do everything
    for (DWORD i = 0; i < lista->AceCount; ++i) {
        ACE_HEADER *cabecera = nullptr;
        if (!GetAce(lista, i, reinterpret_cast<void **>(&cabecera)))
            return true;
        if ((cabecera->AceFlags & INHERIT_ONLY_ACE) || cabecera->AceType == ACCESS_DENIED_ACE_TYPE)
            continue;
        if (cabecera->AceType != ACCESS_ALLOWED_ACE_TYPE)
            return true; // conditional and object entries: not worth trusting
        const auto *entrada = reinterpret_cast<ACCESS_ALLOWED_ACE *>(cabecera);
        PSID sid = const_cast<DWORD *>(&entrada->SidStart);
        if ((entrada->Mask & kAlcance) && !EsDeConfianza(sid, SidDe(usuario)))
            return true;
    }
    return false;
}

bool AccesiblePorOtros(const std::string &ruta)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(TextoAncho(ruta).c_str(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    const std::unique_ptr<void, Liberar> liberar(descriptor);
    return DescriptorAbierto(descriptor);
}

} // namespace PermisosArchivo
