#pragma once

#include <string>
#include <vector>

// Scan latency of the real consultation window, offscreen: each code is
// typed into txtCodBar through the window and ended with Enter; the time runs
// from the Enter key until the lookup has finished and the box is empty
// again, ready for the next scan. One duration per code, in microseconds;
// empty with `error` set when the window cannot be measured.
std::vector<double> MedirEstacion(const std::string &archivo,
                                  const std::vector<std::string> &codigos, std::string &error);
