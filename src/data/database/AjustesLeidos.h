#pragma once

#include "data/database/BaseDatos.h"

#include <QList>
#include <QString>

// Every registry value the station reads, read here and nowhere else, each
// as the station takes it (the default when the value is missing or not
// usable) with where it came from: "FILE:LINE" of its hive's file, or empty
// for the default.
struct AjusteLeido {
    QString nombre; // the registry value's name
    QString valor;
    QString origen;
};

struct AjustesEstacion {
    QString nombre;            // the product key's "Name": the shop's name on the screen
    QString servidor;          // "Source": the SQL Server's host, before its instance
    QString baseDatos;         // "DataBase", "VeltoEP" when missing
    QString qvt;               // the user's "QVT": "110" locks the workstation down
    AjustesBD bd;              // "Provider", "Driver", "LoginTimeout", "QueryTimeout"
    QList<AjusteLeido> leidos; // all of the above, for the report of a station's check
};

// Reads them all; the start-up does so once.
AjustesEstacion LeerAjustes();

// LeerAjustes().leidos.
QList<AjusteLeido> AjustesLeidos();
