#pragma once

#include "pricing/lookup/OtrasFormas.h"
#include "startup/database/BaseDatos.h"

#include <QObject>
#include <QSqlQuery>
#include <functional>
#include <optional>

class AwkPrecio;
class CajaTexto;
class QCheckBox;
class QTimer;
struct ValoresConsulta;

// The controls and values of the consultation window that the lookup and the
// product display use.
struct PantallaConsulta {
    CajaTexto *txtCodBar = nullptr;
    CajaTexto *txtCodigo = nullptr;
    CajaTexto *txtProducto = nullptr;
    CajaTexto *txtFamilia = nullptr;
    CajaTexto *txtMarca = nullptr;
    CajaTexto *txtDescripcion = nullptr;
    CajaTexto *txtPrecio = nullptr;
    QCheckBox *chkHabil = nullptr;
    QTimer *tmrUno = nullptr;
    ::AwkPrecio *AwkPrecio = nullptr;
    ValoresConsulta *Valores = nullptr;
    std::function<void()> LimpiarPantalla;
};

// The consultation window's bar-code lookup and product display, with their
// form-level state. Lives as long as the window (a child of it); its two
// statements are prepared on the first scan and reused for the whole run,
// the code and the ids always travelling as parameters.
class BusquedaProducto : public QObject
{
    Q_OBJECT

public:
    static inline const QString NoEncontrado = QStringLiteral("Codigo de Barras no válido...");

    BusquedaProducto(PantallaConsulta pantalla, QObject *padre);

    // On Enter (13) with texto, the code read from txtCodBar, not blank once
    // its spaces are trimmed: the timer stops, the trimmed code is written
    // back, the product is looked up and shown (or the screen reset and the
    // not-found text), and the timer starts afresh. Any other key, or a
    // blank code, changes nothing.
    void txtCodBar_KeyPress(qint16 KeyAscii, const QString &texto);

    // Shows the product of rsProducto's first row and computes its price rows.
    void MostrarProducto();

    // The amount the last lookup wrote into the price box; nothing when it
    // wrote none (not found, or no price row).
    std::optional<double> PrecioMostrado() const { return m_precioMostrado; }

signals:
    // At the end of every lookup, found or not.
    void Consultado();

private:
    PantallaConsulta m_pantalla;
    FilasLeidas m_rsProducto;
    FilasLeidas m_rsPrecios;
    std::optional<qint16> m_IdTipoProducto;
    OtrasFormas m_otrasFormas;
    std::optional<CodigoPesable> m_pesable;
    std::optional<double> m_precioMostrado;
};
