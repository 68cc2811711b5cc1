#pragma once

#include "bench/ConsultaPiso.h"

#include <QLocale>
#include <QPixmap>
#include <QWidget>

#include <array>

class QLineEdit;
struct sqlite3;

// The fair floor of a scan: the least a Qt program with the station's
// screen must do. An 800 x 600 frameless window on the station's background
// picture with the station's seven boxes (same places, same fonts): Enter in
// the code box runs the three statements (ConsultaPiso), writes the six
// display boxes and empties the code box. A display box keeps its text and
// paints it over its own white slot.
class VentanaPiso : public QWidget
{
public:
    explicit VentanaPiso(sqlite3 *db);

    QString TextoCodigo() const;
    QString TextoPrecio() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    void Consultar();

    ConsultaPiso m_consulta;
    QLocale m_regional;
    QPixmap m_fondo;
    QLineEdit *m_codigo = nullptr;
    // Code, product, family, brand, description and price, in that order.
    std::array<QWidget *, 6> m_cajas{};
};
