#pragma once

#include <QMap>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <functional>

class frmMsg;

// The answer buttons, in the order a row of them may show.
extern const QStringList kBotones;

// What the shown dialog looked like when the test's action ran.
struct Vista {
    QStringList botones; // shown, left to right
    QStringList iconos;
    QRect mensaje;
    QRect ventana;
    QRect siguiente;
    QMap<QString, QRect> cajas; // every answer button, shown or not
    QString foco;
    QString titulo;
    bool activa = false;
    bool siguioAbierto = false; // the action did not end the dialog; closed for it
};

Vista Mirar(frmMsg &d);

// Sends a key the way a user types it, to the widget that has the focus:
// "Esc", "Enter", "Espacio" or one character.
void Pulsar(frmMsg &d, const QString &tecla);

// Shows the message through MostrarMensaje's real modal loop; `accion` runs
// inside it, after a look at the dialog.
qint32 Mostrar(const QVariant &mensaje, qint32 botones, Vista &vista,
               const std::function<void(frmMsg &)> &accion, const QString &titulo = {});
