#pragma once

#include <QString>
#include <QStringList>

class frmProductos;

// A tiny shop for the scan tests: a Productos table behind the view
// VWProductos and a Precios table, each product named by its bar code.
namespace TiendaPrueba
{
// Builds the shop in the file and opens gConexion on it.
void Crear(const QString &archivo);
// Every row of every table and the schema, to tell that nothing changed.
QStringList Contenido();

// Types the text into the window's QWindow, one key at a time, as a scanner does.
void Teclear(frmProductos &ventana, const QString &texto);
// Types the text and Enter.
void Escanear(frmProductos &ventana, const QString &codigo);
} // namespace TiendaPrueba
