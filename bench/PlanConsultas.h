#pragma once

#include <string>
#include <vector>

struct sqlite3;

// The query plan SQLite chooses for each statement of a scan. A plan with a
// SCAN step reads a whole table or index and makes lookups grow with the shop.
struct PlanConsulta {
    std::string nombre;
    std::vector<std::string> pasos;
    bool recorreTabla = false;
};

std::vector<PlanConsulta> PlanesDeConsultas(sqlite3 *db);
