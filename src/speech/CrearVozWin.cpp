// Windows form of the station's voice: the system's speech interface
// (VozSapi); a silent one on a PC that has none.
#include "speech/Voz.h"
#include "speech/VozSapi.h"

#include <QLocale>

namespace
{
std::function<std::unique_ptr<Voz>()> g_fabricar;

class VozMuda : public Voz
{
public:
    void Decir(const QString &) override {}
};
} // namespace

std::unique_ptr<Voz> CrearVoz()
{
    if (g_fabricar)
        return g_fabricar();
    auto voz = std::make_unique<VozSapi>(QLocale().territory() == QLocale::Spain);
    if (voz->Lista())
        return voz;
    return std::make_unique<VozMuda>();
}

void ArrancarVoz()
{
}

void VigilarVoz()
{
}

void EncenderVoz()
{
}

void PruebaVoz::Fabricar(std::function<std::unique_ptr<Voz>()> fabricar)
{
    g_fabricar = std::move(fabricar);
}
