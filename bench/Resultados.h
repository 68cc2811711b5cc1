#pragma once

#include "bench/Arranque.h"
#include "bench/CostoFormula.h"
#include "bench/Estadistica.h"
#include "bench/PlanConsultas.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

// Everything one benchmark run measured, printed as a table for people and
// written as JSON for tools. Both keep their form from run to run.
struct ResultadoCatalogo {
    std::string archivo;
    std::int64_t articulos = 0;
    std::vector<PlanConsulta> planes;
    Resumen piso;
    Resumen pisoPreparando; // the same, each statement prepared on every scan
    Resumen pisoQtAtendido; // the fair floor: a minimal Qt window with the same boxes
    Resumen pisoQtPintado;
    std::string errorPisoQt;
    Resumen estacionAtendido; // no samples when the station could not be measured
    Resumen estacionPintado;
    std::string errorEstacion;
};

// Instructions per scan from callgrind, on the largest catalogue.
struct ResultadoInstrucciones {
    std::int64_t articulos = 0;
    int escaneos = 0; // 0: not counted
    double estacionAtendido = 0, estacionPintado = 0, pisoAtendido = 0, pisoPintado = 0;
    std::string error;
};

struct ResultadoArranque {
    Resumen msAplicacion; // to the application object
    Resumen msVentana;    // to the window shown
    Resumen ms;           // to the first frame
    Resumen mb;
    std::string error;
};

struct Resultados {
    std::vector<ResultadoCatalogo> catalogos;
    Resumen cajaAtendido, cajaPintado; // the bare line box of the toolkit
    std::string errorCaja;
    CostoFormula formula;
    double identidadNs = 0; // the per-scan check for a replaced SQLite file
    int corridasArranque = 0;
    ResultadoArranque ventanaMinima;
    ResultadoArranque ventanaConTexto; // the same window with one line of text
    ResultadoArranque estacion;
    ResultadoInstrucciones instrucciones;
};

ResultadoArranque ResumirArranque(const Arranque &arranque);
std::string Tabla(const Resultados &r);
QByteArray Json(const Resultados &r);
