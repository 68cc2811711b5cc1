#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QWidget;
struct FilaPantalla;

// One picture that veltoep-render writes: <nombre>.png.
struct Escena {
    QString nombre;
    std::function<QImage()> pintar;
};

// Each window lists its scenes in a file of its own (one function per scene,
// listed at the end); main.cpp joins the lists.
QList<Escena> EscenasDialogo();
QList<Escena> EscenasPantalla();
QList<Escena> EscenasProducto();
// One scene per row of the table of expected screens, named by the row.
QList<Escena> EscenasTabla(const QList<FilaPantalla> &filas);

// Shows a top-level window offscreen, waits (a second at most) until it is
// active so its focus is drawn, grabs it and hides it again.
QImage Fotografiar(QWidget &ventana);
