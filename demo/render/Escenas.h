#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// One picture that veltoep-render writes: <nombre>.png.
struct Escena
{
    QString nombre;
    std::function<QImage()> pintar;
};

// Each window adds its scenes in a list of its own, joined in main.cpp.
QList<Escena> EscenasDialogo();

// Shows a top-level window offscreen, waits (a second at most) until it is
// active so its focus is drawn, grabs it and hides it again.
QImage Fotografiar(QWidget &ventana);
