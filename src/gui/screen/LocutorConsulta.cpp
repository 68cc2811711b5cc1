/*
 * Joins the product box's text and the price in words into one phrase for the voice, leaving out
 * whichever is absent.
 */
#include "gui/screen/LocutorConsulta.h"

#include "gui/controls/CajaTexto.h"
#include "pricing/FormatoImporte.h"
#include "speech/PalabrasImporte.h"
#include "speech/Voz.h"

#include <QLocale>

using namespace Qt::StringLiterals;

LocutorConsulta::LocutorConsulta(CajaTexto *txtProducto, QObject *padre)
    : QObject(padre), m_txtProducto(txtProducto)
{
}

// Defined here, where Voz is a complete type, because unique_ptr needs that to delete it.
LocutorConsulta::~LocutorConsulta() = default;

void LocutorConsulta::Anunciar(std::optional<double> precio)
{
    QStringList partes;
    if (!m_txtProducto->Text().trimmed().isEmpty())
        partes << m_txtProducto->Text();
    if (precio) {
        const QLocale regional;
        partes << ImporteEnPalabras(ImporteMoneda(*precio, regional), regional);
    }
    if (!m_voz)
        m_voz = CrearVoz();
    m_voz->Decir(partes.join(u", "_s));
}
