#pragma once

#include <QString>
#include <optional>

// The price a lookup shows: the amount and its text in the price box.
struct PrecioMostrado {
    double importe = 0;
    QString texto;
};

// What one lookup found, as the consultation window shows it. The texts are
// the boxes' contents; a NULL column is the empty text.
struct ArticuloConsultado {
    bool encontrado = false; // false: not found, every other field as made
    QString familia;
    QString marca;
    QString codigo; // the article's stored bar code
    QString producto;
    QString descripcion; // with a scale's code, its weight and price per kg added
    bool habil = false;  // the article's Estado is 1
    // The last price computed, or a scale's code's price; nothing when no row
    // gave one, and the price box keeps what it showed.
    std::optional<PrecioMostrado> precio;
    bool errorFormula = false; // at least one row had a wrong formula
};
