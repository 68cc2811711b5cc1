#pragma once

#include "data/database/BaseDatos.h"

#include <QStringList>

// The product lookup by several forms of one code, in one statement: the
// enabled articles stored under any of the forms, those of the earliest form
// first. Its columns are those of the lookup by the exact code. Kept
// prepared like the scan's other statements; the forms always travel as
// parameters.
class ConsultaFormas
{
public:
    static constexpr int MaximoFormas = 4;

    // One to MaximoFormas forms, the preferred first.
    FilasLeidas Buscar(const QStringList &formas);
};
