#include "speech/VozSapi.h"

// clang-format off
#include <windows.h>
#include <sapi.h>
// clang-format on

namespace
{

// The first voice of the PC whose languages include `idioma` (hexadecimal
// language identifier, as SAPI's tokens list them); null when none has it.
ISpObjectToken *VozEn(const wchar_t *idioma)
{
    ISpObjectTokenCategory *categoria = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(SpObjectTokenCategory), nullptr, CLSCTX_ALL,
                                __uuidof(ISpObjectTokenCategory),
                                reinterpret_cast<void **>(&categoria))))
        return nullptr;
    ISpObjectToken *voz = nullptr;
    IEnumSpObjectTokens *voces = nullptr;
    const std::wstring condicion = std::wstring(L"Language=") + idioma;
    if (SUCCEEDED(categoria->SetId(SPCAT_VOICES, FALSE)) &&
        SUCCEEDED(categoria->EnumTokens(condicion.c_str(), nullptr, &voces))) {
        voces->Next(1, &voz, nullptr);
        voces->Release();
    }
    categoria->Release();
    return voz;
}

} // namespace

VozSapi::VozSapi(bool espana)
{
    // The window's thread has COM already (Qt opens it); any other thread
    // gets it here, for as long as the voice lives.
    m_com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (FAILED(CoCreateInstance(__uuidof(SpVoice), nullptr, CLSCTX_ALL, __uuidof(ISpVoice),
                                reinterpret_cast<void **>(&m_voz)))) {
        m_voz = nullptr;
        return;
    }
    // Spain's Spanish (C0A) or Mexico's (80A, the Latin American voice
    // Windows ships), the regional settings' one first.
    const wchar_t *orden[] = {espana ? L"C0A" : L"80A", espana ? L"80A" : L"C0A"};
    for (const wchar_t *idioma : orden)
        if (ISpObjectToken *voz = VozEn(idioma)) {
            if (SUCCEEDED(m_voz->SetVoice(voz)))
                m_idioma = QString::fromWCharArray(idioma);
            voz->Release();
            break;
        }
}

VozSapi::~VozSapi()
{
    if (m_voz) {
        m_voz->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr); // silence what is left
        m_voz->Release();
    }
    if (m_com)
        CoUninitialize();
}

void VozSapi::Decir(const QString &texto)
{
    if (!m_voz)
        return;
    m_voz->Speak(reinterpret_cast<const wchar_t *>(texto.utf16()),
                 SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr);
}
