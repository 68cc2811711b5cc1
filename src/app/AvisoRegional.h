#pragma once

// A station whose session sets no regional settings (C or POSIX: no LANG in
// the kiosk's unit or the machine's /etc/default/locale) shows every price as
// a bare number, without the shop's currency. It still runs, but says so in
// one line on standard error, which the kiosk's journal keeps.
namespace AvisoRegional
{
// Writes the line when the system's regional settings are such.
void Avisar();
} // namespace AvisoRegional
