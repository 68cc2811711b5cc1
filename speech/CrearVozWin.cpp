// Windows form of the station's voice: none yet, so every text goes unsaid.
#include "speech/Voz.h"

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
    return std::make_unique<VozMuda>();
}

void ArrancarVoz()
{
}

void VigilarVoz()
{
}

void PruebaVoz::Fabricar(std::function<std::unique_ptr<Voz>()> fabricar)
{
    g_fabricar = std::move(fabricar);
}
