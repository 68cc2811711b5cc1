#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class frmProductos;

// The demo shop's expected screens (tests/pantallas/pantallas_demo.tsv): one row
// per locale and scanned code, with the text of every box the customer sees
// after the scan. UTF-8, tab-separated, one header line naming the columns;
// a line break, tab or backslash inside a field is written \n, \t or \\.
struct FilaPantalla {
    QString localidad; // "es_EC"
    QString escaneado; // the code as scanned
    QStringList columnas;
    QStringList textos; // by columnas, the first two included

    // The text of a column (a box's object name, such as "txtPrecio");
    // empty when the table has no such column.
    QString Texto(const QString &columna) const;
    // "<localidad>_<escaneado>", with anything but letters, digits, '-' and
    // '_' made '_': the name of the row's picture, without ".png".
    QString Nombre() const;
    // The box whose text proves the price was drawn: txtPrecio, or
    // txtProducto (the not-found text) when the row has no price.
    QString CajaDePrueba() const;
};

// The rows of archivo, of localidad alone when it is not empty. An empty
// list and a reason in error when it cannot be read or is malformed.
QList<FilaPantalla> LeerTablaPantallas(const QString &archivo, const QString &localidad,
                                       QString *error);

// Puts the row's texts into the window's boxes and captions (every column
// that names one of its controls), as the lookup leaves them; the code box
// keeps the focus.
void MostrarFila(frmProductos &ventana, const FilaPantalla &fila);
