// frmProductos: construction, the load, the activation and the screen reset.
#include "gui/screen/frmProductos.h"

#include "data/database/AjustesLeidos.h"
#include "data/state/PreferenciasEstacion.h"
#include "data/state/mdlPrincipal.h"
#include "gui/assets/FondoPantalla.h"
#include "gui/controls/BotonImagen.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/CargarMensaje.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/PromocionesEspera.h"
#include "gui/screen/VentanaAccesible.h"
#include "speech/Voz.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

frmProductos::frmProductos(QWidget *padre) : frmProductos(LeerAjustes().nombre, padre)
{
}

frmProductos::frmProductos(const QString &nombreTienda, QWidget *padre) : QWidget(padre)
{
    InstalarVentanaAccesible();
    Disenar();
    connect(txtCodBar, &CajaTexto::KeyPress, this, &frmProductos::txtCodBar_KeyPress);
    connect(btnAceptar, &BotonImagen::Pulsado, this, &frmProductos::btnAceptar_Click);
    connect(btnExit, &BotonImagen::Pulsado, this, &frmProductos::btnExit_Click);
    connect(Button1, &BotonImagen::Pulsado, this, &frmProductos::Button1_Click);
    connect(btnMin, &BotonImagen::Pulsado, this, &frmProductos::btnMin_Click);
    connect(tmrUno, &QTimer::timeout, this, &frmProductos::tmrUno_Timer);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &frmProductos::CambioDeVentanaActiva);
    if (const QScreen *pantalla = screen())
        move(pantalla->geometry().center() - rect().center());
    Form_Load(nombreTienda);
    VigilarTeclas();
}

frmProductos::~frmProductos() = default;

void frmProductos::Form_Load(const QString &nombreTienda)
{
    MostrarNombre(nombreTienda);
    LimpiarPantalla();
    lblMensaje->setText(CargarMensaje());
    tmrUno->stop();
    txtCodBar->setFocus();
    // Only a station that speaks starts its voice program.
    if (gHablarPrecio)
        EncenderVoz();
    // The product area, from the product's name down to the price.
    if (gPantallaEspera > 0)
        new PromocionesEspera(
            this, lblProducto->geometry().united(txtPrecio->geometry()).adjusted(-4, -4, 4, 4),
            PromocionesEspera::Imagenes(PromocionesEspera::CarpetaPromociones()), gPantallaEspera);
}

void frmProductos::MostrarNombre(const QString &nombre)
{
    EtiquetaAjustable *blanco = lblName[0];
    // Line1's y is 46: the name's bottom edge lies 2 pixels above it. A name
    // too wide, or whose accents would rise above the window's top edge,
    // shrinks 2 points at a time from 39.75, down to the floor. Each size
    // tried is a font to load, so the sizes are not walked from the top: the
    // width in the title's font gives the likely size (advances grow about in
    // step with the pixel size), and the sizes next to it settle it.
    constexpr int Pie = 46 - 2;
    constexpr double PuntosDiseno = 39.75;
    const auto letra = [&](int pasos) {
        QFont l = blanco->font();
        l.setPixelSize(EtiquetaAjustable::Pixeles(PuntosDiseno - 2 * pasos));
        return l;
    };
    const auto cabe = [&](int pasos) {
        const QFontMetrics medida(letra(pasos));
        return medida.horizontalAdvance(nombre) <= AnchoMaximoNombre &&
               Pie - medida.descent() + medida.tightBoundingRect(nombre).top() >= 0;
    };
    const int ultimo = int((PuntosDiseno - PuntosMinimosNombre) / 2);
    const auto pixeles = [](int pasos) {
        return EtiquetaAjustable::Pixeles(PuntosDiseno - 2 * pasos);
    };
    // The title's font (27.75 points) is loaded already.
    constexpr int pasosTitulo = 6;
    const QFontMetricsF titulo(letra(pasosTitulo));
    const qreal anchoTitulo = titulo.horizontalAdvance(nombre);
    const int ancho = qRound(anchoTitulo);
    int pasos = 0;
    while (pasos < ultimo && ancho * pixeles(pasos) > AnchoMaximoNombre * pixeles(pasosTitulo))
        ++pasos;
    // Advances of a fraction of a pixel are the font's design widths, which
    // grow in step with the size to within 1/64 pixel a glyph (whole-pixel
    // ones are hinted, and need not): a larger size whose width that way is
    // well past the limit is not loaded only to be tried.
    const bool enProporcion = std::any_of(nombre.begin(), nombre.end(), [&](QChar c) {
        const qreal avance = titulo.horizontalAdvance(c);
        return avance != std::floor(avance);
    });
    const auto noCabeSeguro = [&](int mayor) {
        const qreal margen = 2 + nombre.size() / 8.0;
        return enProporcion && anchoTitulo * pixeles(mayor) / pixeles(pasosTitulo) - margen >
                                   AnchoMaximoNombre + 0.5;
    };
    while (pasos > 0 && !noCabeSeguro(pasos - 1) && cabe(pasos - 1))
        --pasos;
    while (pasos < ultimo && !cabe(pasos))
        ++pasos;
    blanco->PonerPuntos(PuntosDiseno - 2 * pasos);
    blanco->PonerTexto(nombre);
    blanco->move(blanco->x(), Pie - blanco->height());

    EtiquetaAjustable *sombra = lblName[1];
    sombra->PonerPuntos(blanco->Puntos());
    sombra->PonerTexto(blanco->text());
    sombra->move(sombra->x(), blanco->y() + 2);
    blanco->setAccessibleName(nombre);
}

void frmProductos::LimpiarPantalla()
{
    txtCodBar->setText({});
    VaciarArticulo();
}

void frmProductos::VaciarArticulo()
{
    VaciarCajas();
    TeclasSinArticulo();
    Valores.Reiniciar();
}

void frmProductos::VaciarCajas()
{
    for (CajaTexto *caja :
         {txtFamilia, txtMarca, txtCodigo, txtProducto, txtDescripcion, txtPrecio})
        caja->setText({});
    chkHabil->setChecked(false);
    m_cajasAnteriores = false;
}

void frmProductos::TeclasSinArticulo()
{
    for (CajaTexto *caja : {txtCodBar, txtCodigo, txtProducto, txtFamilia, txtMarca})
        caja->setListaTeclasSiguiente(u"{Down}"_s);
}

void frmProductos::Form_Activate()
{
    if (gFamilias)
        lblFamilia->PonerTexto(gDescripFamilias);
    lblMarca->PonerTexto(gDescripMarcas);
    // A screen reader still names a box whose caption came empty from the preferences.
    const auto nombrar = [](EtiquetaAjustable *etiqueta, CajaTexto *caja, const QString &diseno) {
        const QString nombre = etiqueta->text().trimmed().isEmpty() ? diseno : etiqueta->text();
        etiqueta->setAccessibleName(nombre);
        caja->setNombreAccesible(nombre);
    };
    nombrar(lblFamilia, txtFamilia, u"Familia"_s);
    nombrar(lblMarca, txtMarca, u"Marca"_s);
}

void frmProductos::CambioDeVentanaActiva(QWindow *ventana)
{
    // Activation runs again only when the window comes back from another window
    // of this program (the message dialog); a switch to another program passes
    // through no window of ours and leaves it alone.
    if (!ventana)
        return;
    if (ventana != windowHandle()) {
        m_otraVentanaActiva = true;
        return;
    }
    if (m_otraVentanaActiva) {
        m_otraVentanaActiva = false;
        Form_Activate();
    }
}

void frmProductos::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    VigilarTeclas();
    if (m_mostrada)
        return;
    m_mostrada = true;
    // A window manager activates a new window by itself; without one (a bare X
    // session) nothing would, and the bar-code box would show no caret.
    activateWindow();
    Form_Activate();
}

QColor frmProductos::ColorFondo() const
{
    return ColorFondoPantalla();
}

void frmProductos::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    p.setClipRegion(evento->region());
    PintarFondoPantalla(p);
}
