#pragma once

#include <QString>

struct ValoresConsulta;

// The consultation window's answer to the evaluator's variable requests. The
// name is compared in upper case, untrimmed, with COSTO (the article's cost),
// GANANCIA (the current record's Equiv / 100), PRECIO (the current record's
// Precio) and IMPUESTO (the sales tax / 100). A match fills ValorVariable and
// sets Atendida to 1. No match, no current record or an empty field leaves
// ValorVariable untouched and Atendida 0. Every request reads the values as
// they stand at that moment.
void AwkPrecio_PedirVariable(const ValoresConsulta &valores, const QString &NombreVariable,
                             double &ValorVariable, qint16 &Atendida);
