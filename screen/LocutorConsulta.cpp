/*
 * Turns each Consultado signal into one spoken sentence, built from what the product box and the
 * lookup show at that moment.
 */
#include "screen/LocutorConsulta.h"

#include "controls/CajaTexto.h"
#include "pricing/FormatoImporte.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "speech/PalabrasImporte.h"
#include "speech/Voz.h"

#include <QLocale>

using namespace Qt::StringLiterals;

LocutorConsulta::LocutorConsulta(BusquedaProducto *busqueda, CajaTexto *txtProducto, QObject *padre)
    : QObject(padre), m_busqueda(busqueda), m_txtProducto(txtProducto)
{
    connect(busqueda, &BusquedaProducto::Consultado, this, &LocutorConsulta::Anunciar);
}

// Defined here, where Voz is a complete type, as unique_ptr needs to delete it.
LocutorConsulta::~LocutorConsulta() = default;

void LocutorConsulta::Anunciar()
{
    QStringList partes;
    if (!m_txtProducto->Text().trimmed().isEmpty())
        partes << m_txtProducto->Text();
    if (const std::optional<double> precio = m_busqueda->PrecioMostrado()) {
        const QLocale regional;
        partes << ImporteEnPalabras(ImporteMoneda(*precio, regional), regional);
    }
    if (!m_voz)
        m_voz = CrearVoz();
    // With no name and no price the text is empty, yet Decir is still called.
    m_voz->Decir(partes.join(u", "_s));
}
