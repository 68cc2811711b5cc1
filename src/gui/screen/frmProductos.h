#pragma once

#include "pricing/formula/AwkPrecio.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "pricing/pricelist/ValoresConsulta.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

class BotonImagen;
class CajaTexto;
class EtiquetaAjustable;
class EtiquetaMensaje;
class LocutorConsulta;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QTimer;
class QWindow;
class ReconexionBD;
class Trazo;

// The consultation window: the screen the customer stands in front of. The
// constructor lays the window out, centres it and runs its load; show() shows
// it with the focus in txtCodBar. Closing it ends the program when it is the
// last window. The controls are public under their names; each has its name
// as its object name. The two-layer labels are arrays: lblName[0] is the white
// name, lblName[1] its shadow, with object names "lblName_0" and "lblName_1"
// (the same for lblTitulo).
//
// Key preview: a filter on the window's QWindow sees every key before the
// focused control (Form_KeyDown, then Form_KeyPress); then txtCodBar reports
// each typed character to txtCodBar_KeyPress before it takes it.
//
// tmrUno is a plain QTimer of 7000 ms that ticks once per start; tests give it
// a shorter interval with setInterval().
class frmProductos : public QWidget
{
    Q_OBJECT

    // The lookup, made first: AwkPrecio and Valores below are its own.
    BusquedaProducto m_busqueda;

public:
    // The shop's name comes from the settings read at start-up; without it,
    // they are read here.
    explicit frmProductos(QWidget *padre = nullptr);
    explicit frmProductos(const QString &nombreTienda, QWidget *padre = nullptr);
    ~frmProductos() override;

    // The window's size in its design's pixels.
    static constexpr QSize TamanoDiseno{800, 600};

    // The longest code txtCodBar takes, beyond every symbology a shop scans:
    // EAN and UPC (8 to 13 digits), ITF-14, Code 39 and Code 128 shelf
    // codes, GS1-128 (at most 48 characters), GS1 DataBar Expanded (74
    // digits) and the GS1 element strings of 2-D codes on retail goods.
    // Anything longer is no article's code.
    static constexpr int LongitudMaximaCodigo = 256;

    // Fit-loop floor: a name that is still too wide stays at this size.
    static constexpr double PuntosMinimosNombre = 7.75;
    static constexpr int AnchoMaximoNombre = 380;

    // The screen reset: empties the product area and starts a new price list.
    void LimpiarPantalla();
    // The unattended station (the kiosk session) loses no scan: a key typed
    // while another control has the focus (after a Tab, an arrow, a touch)
    // goes to txtCodBar, and the timer's reset gives txtCodBar the focus.
    // Off, the tab order and the reset are the window's own.
    void ModoKiosco(bool kiosco) { m_kiosco = kiosco; }
    // Shows the shop name: sets the text, shrinks it to fit, places it over
    // Line1 and lays its shadow under it.
    void MostrarNombre(const QString &nombre);

    // The colour most of the background picture has, the window's own
    // colour where nothing else is drawn.
    QColor ColorFondo() const;

    // Window events, as the window's own handlers.
    void Form_Activate();
    void Form_KeyDown(qint16 &KeyCode, qint16 &Shift);
    void Form_KeyPress(qint16 &KeyAscii);
    void btnAceptar_Click(int Boton);
    void btnExit_Click(int Boton);
    void Button1_Click(int Boton);
    void btnMin_Click(int Boton);
    void CerrarVentana(int Boton);
    void tmrUno_Timer();
    // The bar-code lookup, on every character typed into txtCodBar.
    void txtCodBar_KeyPress(qint16 KeyAscii);

    QLabel *imgVeltoEP = nullptr;
    QLabel *lblVeltoEP = nullptr;
    std::array<EtiquetaAjustable *, 2> lblName{};
    std::array<EtiquetaAjustable *, 2> lblTitulo{};
    BotonImagen *btnMin = nullptr;
    BotonImagen *btnExit = nullptr;
    Trazo *Line1 = nullptr;
    Trazo *Line2 = nullptr;
    QLabel *lblInstrucciones = nullptr;
    EtiquetaAjustable *lblCodigoB = nullptr;
    CajaTexto *txtCodBar = nullptr;
    EtiquetaAjustable *lblCodigo = nullptr;
    CajaTexto *txtCodigo = nullptr;
    EtiquetaAjustable *lblProducto = nullptr;
    CajaTexto *txtProducto = nullptr;
    EtiquetaAjustable *lblFamilia = nullptr;
    CajaTexto *txtFamilia = nullptr;
    EtiquetaAjustable *lblMarca = nullptr;
    CajaTexto *txtMarca = nullptr;
    EtiquetaAjustable *lblDes = nullptr;
    CajaTexto *txtDescripcion = nullptr;
    EtiquetaAjustable *Label1 = nullptr;
    CajaTexto *txtPrecio = nullptr;
    Trazo *Shape1 = nullptr;
    EtiquetaMensaje *lblMensaje = nullptr;
    QCheckBox *chkHabil = nullptr;
    BotonImagen *btnAceptar = nullptr;
    BotonImagen *Button1 = nullptr;
    QTimer *tmrUno = nullptr;

    // The lookup's formula evaluator; its variable requests read Valores.
    ::AwkPrecio *const AwkPrecio = &m_busqueda.AwkPrecio();
    // rsListaPrecios, CostoProducto and PrecioProducto of the article shown.
    ValoresConsulta &Valores = m_busqueda.Valores();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Disenar();
    void DisenarEncabezado();
    void DisenarCampos();
    void DisenarPie();
    void Form_Load(const QString &nombreTienda);
    void VigilarTeclas();
    // The screen reset but the code box, which keeps the scanned code.
    void VaciarArticulo();
    // The product boxes and the tick emptied; the price list is left alone.
    void VaciarCajas();
    void TeclasSinArticulo();
    void AntesDeConsultar(const QString &texto);
    void PintarArticuloVacio();
    void AvisarConexion(bool perdida);
    void CambioDeVentanaActiva(QWindow *ventana);
    bool TeclaPrevia(QWindow *ventana, QKeyEvent *tecla);
    void MostrarArticulo(const ArticuloConsultado &articulo);

    LocutorConsulta *m_locutor = nullptr; // a child of the window, when the price is said
    ReconexionBD *m_reconexion = nullptr; // a child of the window, when asked for
    bool m_primeraConsulta = true;
    // The product area still shows what was there before this lookup.
    bool m_cajasAnteriores = false;

    QPointer<QWindow> m_ventanaVigilada;
    bool m_mostrada = false;
    bool m_otraVentanaActiva = false;
    bool m_reenviando = false;
    bool m_kiosco = false;
};
