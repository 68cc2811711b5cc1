#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QTimer;

// The shop's promotions while nobody scans: after the preference
// PantallaEspera's seconds without a key, the product area shows the
// pictures of the "promociones" folder beside the program in turn, in name
// order. Any key brings the window back at once and goes on to the control
// it was typed into, so a scan typed over a picture is looked up, not lost.
class PromocionesEspera : public QObject
{
    Q_OBJECT

public:
    static constexpr int MilisegundosPorImagen = 5000;

    // The pictures of the folder (PNG, JPEG, BMP), in name order.
    static QStringList Imagenes(const QString &carpeta);
    static QString CarpetaPromociones(); // "promociones" beside the program

    // Lays the pictures over zona of the window; nothing is shown without any.
    PromocionesEspera(QWidget *ventana, const QRect &zona, QStringList imagenes, double segundos);

    // Seams: tests shorten them with setInterval().
    QTimer *tmrEspera = nullptr; // no key for this long: the pictures
    QTimer *tmrTurno = nullptr;  // the next picture
    QWidget *imgPromocion = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Mostrar(qsizetype indice);
    void Volver();

    QWidget *m_ventana;
    QStringList m_imagenes;
    qsizetype m_indice = 0;
};

// The picture, as large as fits the area whole, centred on the window's own
// colour; drawn by the painter at the screen's resolution.
class VistaPromocion : public QWidget
{
public:
    VistaPromocion(QWidget *padre, QColor color);
    void PonerImagen(QImage imagen);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QImage m_imagen;
    QColor m_color;
};
