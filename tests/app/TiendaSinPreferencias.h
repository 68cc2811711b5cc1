#pragma once

#include <QString>

// Writes an empty shop into `archivo` (replacing it): a SQLite database with a
// products table and no preference table, as a first start finds it.
void CrearTiendaSinPreferencias(const QString &archivo);
