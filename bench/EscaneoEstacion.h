#pragma once

#include "bench/EscaneoVentana.h"

#include <memory>
#include <string>
#include <vector>

// The station's consultation window on a catalogue, beside the fair floor's
// window (VentanaPiso) on the same file, each ready for scans. A scan of a
// known article that leaves either price box empty counts as an error, and
// so does a station whose price box, looked at once after the first priced
// scan, holds no ink: a price that is there but not drawn.
class EstacionYPiso
{
public:
    explicit EstacionYPiso(const std::string &archivo);
    ~EstacionYPiso();

    // Empty when both windows stand ready.
    const std::string &Error() const { return m_error; }
    Escaner &Estacion();
    Escaner &Piso();
    // The scans' errors, the checks on the price boxes included.
    std::string ErrorEstacion() const;
    std::string ErrorPiso() const;

private:
    struct Ventanas;
    std::unique_ptr<Ventanas> m_v;
    std::string m_error;
};

struct EscaneosPar {
    Escaneos estacion, piso;
};

// The same codes through both windows, taking turns of `turno` scans.
EscaneosPar MedirEstacionYPiso(const std::string &archivo, const std::vector<std::string> &codigos,
                               int turno);

// Under callgrind: the first `calentamiento` codes warm both windows up, then
// each of the four measures (station and floor, handled and painted) counts
// the rest and dumps its figures as "station handled", "floor handled",
// "station painted", "floor painted". Returns an error text, or empty.
std::string ContarInstrucciones(const std::string &archivo, const std::vector<std::string> &codigos,
                                int calentamiento);
