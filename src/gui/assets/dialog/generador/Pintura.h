#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

// Drawings of the message dialog's pictures, antialiased, at their final sizes.
namespace Pintura
{
enum class Estado { Arriba, Abajo, Desactivada };

QString Sufijo(Estado estado); // "_arriba", "_abajo", "_desactivada"

QImage Fondo();        // 337 x 122 skin
QImage IconoCritico(); // 32 x 32 each
QImage IconoPregunta();
QImage IconoExcla();
QImage IconoInfo();
QImage Boton(const QString &texto, Estado estado); // 85 x 26 face
QImage Flecha(Estado estado);                      // 24 x 14 face

// Shared by the drawings.
QImage Lienzo(int ancho, int alto); // transparent
void Suavizar(QPainter &p);
QFont Letra(const QString &familia, int pixeles, bool negrita = true);
} // namespace Pintura
