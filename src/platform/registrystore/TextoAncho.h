#pragma once

#include "platform/registrystore/TextoUtf.h"

#include <cstring>
#include <string>

// UTF-8 to the UTF-16 texts of the system's W functions (Windows only, where
// wchar_t is a UTF-16 unit).
inline std::wstring TextoAncho(const std::string &utf8)
{
    static_assert(sizeof(wchar_t) == 2);
    const std::vector<unsigned char> u = TextoUtf::Utf16DesdeUtf8(utf8);
    std::wstring s(u.size() / 2, L'\0');
    std::memcpy(s.data(), u.data(), s.size() * 2);
    return s;
}
