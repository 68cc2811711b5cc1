#pragma once

#include <string>
#include <vector>

// A small runner of plain C++ cases, for the tests that also run where
// there is no Qt (the Windows build of the registry and window layers).
// A case notes what went wrong in its Fallos and goes on.
struct Fallos {
    std::string texto;
    bool Comprobar(bool cumple, const char *que, int linea)
    {
        if (!cumple)
            texto += std::to_string(linea) + ": " + que + "\n";
        return cumple;
    }
};

#define COMPROBAR(f, condicion) (f).Comprobar((condicion), #condicion, __LINE__)

struct Caso {
    std::string nombre;
    void (*correr)(Fallos &f, int fila);
    int fila = 0; // the row of a table case
};
