/*
 * Makes the station's voice for the regional settings, unless Fabricar has stored a maker, which
 * CrearVoz then asks on each call.
 */
#include "speech/Voz.h"
#include "speech/VozEspeak.h"

#include <QLocale>

namespace
{
std::function<std::unique_ptr<Voz>()> g_fabricar;
} // namespace

std::unique_ptr<Voz> CrearVoz()
{
    if (g_fabricar)
        return g_fabricar();
    const QByteArray idioma = QLocale().territory() == QLocale::Spain ? "es" : "es-419";
    return std::make_unique<VozEspeak>(CrearSalidaDispositivo(), idioma);
}

void PruebaVoz::Fabricar(std::function<std::unique_ptr<Voz>()> fabricar)
{
    g_fabricar = std::move(fabricar);
}
