#pragma once

#include <QString>
#include <functional>
#include <memory>

// A voice that says texts aloud without holding up its caller.
class Voz
{
public:
    virtual ~Voz() = default;
    // Starts saying the text and returns at once; whatever is still being
    // said is cut off.
    virtual void Decir(const QString &texto) = 0;
};

// The station's voice: eSpeak NG on the sound device, in the Spanish of the
// regional settings (Spain's, or Latin America's for every other country).
std::unique_ptr<Voz> CrearVoz();

// Test seam: with a maker set, CrearVoz returns what it makes; an empty one
// restores the real voice.
namespace PruebaVoz
{
void Fabricar(std::function<std::unique_ptr<Voz>()> fabricar);
} // namespace PruebaVoz
