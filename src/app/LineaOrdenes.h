#pragma once

#include <QString>

// What the command line asks of the program. Qt's own options (one dash,
// "-platform") are left to Qt; the station's have two.
struct Orden {
    enum class Tipo { Estacion, Version, Ayuda, Comprobar, Desconocida };
    Tipo tipo = Tipo::Estacion;
    QString argumento; // the code to scan (Comprobar), or the option not known
};

Orden LeerOrden(int argc, const char *const *argv);

// The texts of --version and --help.
QString TextoVersion();
QString TextoAyuda();
