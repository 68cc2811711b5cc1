#pragma once

#include <string>
#include <vector>

struct sqlite3;

// The floor of a scan: the station's statements through the bare sqlite3 C
// API, rows read and dropped, and nothing else. Returns one duration per
// code, in microseconds.
enum class Preparacion {
    UnaVez,     // prepared once, numbers bound as parameters: the floor itself
    CadaEscaneo // the texts the station sends, numbers pasted, prepared on every scan
};

std::vector<double> MedirPiso(sqlite3 *db, const std::vector<std::string> &codigos,
                              Preparacion preparacion);
