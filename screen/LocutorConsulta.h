#pragma once

#include <QObject>
#include <memory>

class BusquedaProducto;
class CajaTexto;
class Voz;

// Says each lookup aloud for shoppers who cannot read the screen: the
// product's name and the price shown in words, or the not-found text. The
// voice is made at the first lookup and speaks on a thread of its own; a
// new lookup cuts off what is still being said. A child of the window.
class LocutorConsulta : public QObject
{
    Q_OBJECT

public:
    LocutorConsulta(BusquedaProducto *busqueda, CajaTexto *txtProducto, QObject *padre);
    ~LocutorConsulta() override;

private:
    void Anunciar();

    BusquedaProducto *m_busqueda;
    CajaTexto *m_txtProducto;
    std::unique_ptr<Voz> m_voz;
};
