#pragma once

#include "bench/Estadistica.h"

#include <string>
#include <vector>

// Scans on the production path: the station's window over ODBC and FreeTDS
// to the SQL Server test server, which serves a copy of the shop and can
// delay every answer.
struct CasoSqlServer {
    std::string nombre;
    std::string codigo;
    bool encontrado;
};

struct MedidaSqlServer {
    std::string nombre;
    int peticiones = 0; // requests of one scan, after a first scan
    int vueltas = 0;    // round trips: answers the station waited for
    Resumen ms;         // handled, per scan
};

struct ResultadoSqlServer {
    int demora = 0; // ms the server waits before every answer
    std::vector<MedidaSqlServer> casos;
    std::string error;
};

// Each case scanned `escaneos` times into one window, the server's answers
// delayed by `demora` ms.
ResultadoSqlServer MedirSqlServer(const std::string &tienda,
                                  const std::vector<CasoSqlServer> &casos, int demora,
                                  int escaneos);
