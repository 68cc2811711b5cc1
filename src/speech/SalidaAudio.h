#pragma once

#include <QtGlobal>
#include <memory>
#include <string>

// Where a voice's samples go: 16-bit mono. Used by the voice's own thread only.
class SalidaAudio
{
public:
    virtual ~SalidaAudio() = default;
    // Before the first samples of a text.
    virtual void Empezar(int muestrasPorSegundo) = 0;
    // May block until the device has room, as a sound card paces its writer.
    virtual void Escribir(const qint16 *muestras, int cantidad) = 0;
    // Drops what has been written and not yet played.
    virtual void Cortar() = 0;
};

// The system's sound device. Without one the samples are dropped.
std::unique_ptr<SalidaAudio> CrearSalidaDispositivo();
// For tests of the voice program: no sound, a sound card's pace, and the
// samples of each text counted into the file (SalidaRegistro.cpp).
std::unique_ptr<SalidaAudio> CrearSalidaRegistro(const std::string &archivo);
