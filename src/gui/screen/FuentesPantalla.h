#pragma once

#include <QFont>
#include <QString>

// The fonts of the consultation window, by family name, in pixel sizes at 96
// dots per inch so the layout measures the same on any screen.
namespace FuentesPantalla
{
// Stands in for "BankGothic Lt BT": a wide, squared engraving gothic.
inline const QString Gotica = QStringLiteral("Routed Gothic Wide");
// Stands in for "Times New Roman", with the same metrics.
inline const QString Serif = QStringLiteral("Liberation Serif");
// Stands in for "MS Sans Serif", as the message dialog does.
inline const QString Sans = QStringLiteral("Liberation Sans");

// The family, then Sans for what it lacks.
QFont Letra(const QString &familia, double puntos, bool negrita);

// The font of Letra for showing texto: its own family alone when that is
// installed and has every character of the text, Sans after it otherwise.
// Qt asks the system for a font's fallback families (a costly query) when
// the font names a second family; a text its family covers needs none.
QFont ParaTexto(QFont letra, const QString &texto);
} // namespace FuentesPantalla
