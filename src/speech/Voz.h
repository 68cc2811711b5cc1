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
// regional settings (Spain's, or Latin America's for every other country),
// in the voice program beside the station (speech/ProcesoVoz.h); silent
// where that program was not started.
std::unique_ptr<Voz> CrearVoz();

// main finds the voice program first, and has it watched once the
// application exists; the window starts it (EncenderVoz) when the
// preferences turn speech on, or the first voice made does. Nothing where
// there is no voice.
void ArrancarVoz();
void VigilarVoz();
void EncenderVoz();

// Test seam: with a maker set, CrearVoz returns what it makes; an empty one
// restores the real voice.
namespace PruebaVoz
{
void Fabricar(std::function<std::unique_ptr<Voz>()> fabricar);
} // namespace PruebaVoz
