#pragma once

#include <QList>
#include <QString>

// Every registry value the station reads at start-up, as it takes it (the
// default when the value is missing or not usable), with where it came from:
// "FILE:LINE" of its hive's file, or empty for the default. For the report
// of a station's check; the start-up reads the same values itself.
struct AjusteLeido {
    QString nombre; // the registry value's name
    QString valor;
    QString origen;
};

QList<AjusteLeido> AjustesLeidos();
