#pragma once

#include <string>
#include <vector>

// Start-up of a whole process: from just before fork to the first painted
// frame the child reports ("pintado <ns>" on its standard output), and the
// child's peak resident memory from wait4.
struct Arranque
{
    std::vector<double> ms;
    std::vector<double> mb;
    std::string error; // empty when every run reported its first frame
};

// Runs the program `corridas` times with the extra environment entries
// ("NAME=value") added to the current environment.
Arranque MedirArranque(const std::string &programa, const std::vector<std::string> &entorno,
                       int corridas);
