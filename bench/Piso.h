#pragma once

#include <string>
#include <vector>

struct sqlite3;

// The floor of a scan: the station's statements through the bare sqlite3 C
// API, prepared once, rows read and dropped. Returns one duration per code,
// in microseconds.
std::vector<double> MedirPiso(sqlite3 *db, const std::vector<std::string> &codigos);
