#pragma once

#include <QObject>
#include <memory>
#include <optional>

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
    LocutorConsulta(CajaTexto *txtProducto, QObject *padre);
    ~LocutorConsulta() override;

    // At the end of every lookup, found or not: the product box's text and
    // the price shown, when the lookup showed one.
    void Anunciar(std::optional<double> precio);

private:
    CajaTexto *m_txtProducto;
    std::unique_ptr<Voz> m_voz;
};
