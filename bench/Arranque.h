#pragma once

#include <string>
#include <vector>

// Start-up of a whole process: from just before fork to the moments the
// child reports on its standard output ("<mark> <ns>": "aplicacion" when the
// application object exists, "ventana" when the window is shown, "pintado"
// at the first painted frame), and the child's peak resident memory from wait4.
struct Arranque {
    std::vector<double> msAplicacion;
    std::vector<double> msVentana;
    std::vector<double> ms; // to the first frame
    std::vector<double> mb;
    std::string error; // empty when every run reported its first frame
};

// Runs the program `corridas` times, with one optional argument and the extra
// environment entries ("NAME=value") added to the current environment.
Arranque MedirArranque(const std::string &programa, const std::string &argumento,
                       const std::vector<std::string> &entorno, int corridas);
