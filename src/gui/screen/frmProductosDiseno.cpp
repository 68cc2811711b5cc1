// The design layout of frmProductos: positions, sizes, colours and fonts in pixels.
#include "gui/screen/frmProductos.h"

#include "gui/assets/ImagenPng.h"
#include "gui/controls/BotonImagen.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/FuentesPantalla.h"
#include "gui/screen/Trazo.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
// Colours shared by the helpers below. kAzulFondo goes behind the picture buttons and chkHabil,
// and kAzulSombra is kept for the shadow layers.
const QColor kBlanco(255, 255, 255);
const QColor kAzulSombra(0, 67, 134);
const QColor kAzulFondo(51, 106, 170);

// Both roles are set because Qt labels draw with WindowText and entry fields with Text. The
// palette is copied, changed and set back, so the control keeps its other colours.
void Pintar(QWidget *control, const QColor &texto)
{
    QPalette colores = control->palette();
    colores.setColor(QPalette::WindowText, texto);
    colores.setColor(QPalette::Text, texto);
    control->setPalette(colores);
}

// The text also becomes the accessible name, which DisenarEncabezado clears again on the shadow
// layers. The label is a child of ventana, which deletes it.
EtiquetaAjustable *Etiqueta(QWidget *ventana, const QString &nombre, const QString &texto,
                            const QRect &caja, EtiquetaAjustable::Ancla ancla,
                            const QString &familia, double puntos, const QColor &color = kBlanco)
{
    auto *etiqueta = new EtiquetaAjustable(ancla, ventana);
    etiqueta->setObjectName(nombre);
    etiqueta->setFont(FuentesPantalla::Letra(familia, puntos, true));
    etiqueta->PonerPuntos(puntos);
    etiqueta->setText(texto);
    etiqueta->setAccessibleName(texto);
    Pintar(etiqueta, color);
    etiqueta->Colocar(caja);
    return etiqueta;
}

// A field heading: left-anchored, in the one size the headings share, and white because Etiqueta's
// default colour is left alone.
EtiquetaAjustable *Titulo(QWidget *ventana, const QString &nombre, const QString &texto,
                          const QRect &caja)
{
    return Etiqueta(ventana, nombre, texto, caja, EtiquetaAjustable::Ancla::Izquierda,
                    FuentesPantalla::Gotica, 14.25);
}

// A display box unless edicion says otherwise.
CajaTexto *Caja(QWidget *ventana, const QString &nombre, const QRect &caja, double puntos,
                CajaTexto::Lineas lineas = CajaTexto::Lineas::Una,
                CajaTexto::Edicion edicion = CajaTexto::Edicion::SoloLectura)
{
    auto *box = new CajaTexto(lineas, ventana, edicion);
    box->setObjectName(nombre);
    box->setFont(FuentesPantalla::Letra(FuentesPantalla::Serif, puntos, true));
    box->setGeometry(caja);
    // The arrows walk between the boxes. Enter is not in the list yet: txtCodBar_KeyPress adds it
    // to four of the display boxes once an article is shown.
    box->setListaTeclasAnterior(u"{Up}"_s);
    box->setListaTeclasSiguiente(u"{Down}"_s);
    return box;
}

// cara is the stem of the picture files: "Aceptar" leads to :/screen/Aceptar_normal.png,
// Aceptar_pulsado.png and Aceptar_inactivo.png.
BotonImagen *Boton(QWidget *ventana, const QString &nombre, const QString &cara, const QRect &caja)
{
    auto *boton = new BotonImagen(ventana);
    boton->setObjectName(nombre);
    boton->setGeometry(caja);
    boton->PonerColorFondo(kAzulFondo);
    // Read when first drawn: the pressed and disabled faces are seldom seen,
    // and a hidden button's not until it shows.
    const auto leer = [raiz = u":/screen/"_s + cara](const QString &estado) {
        // The path is built now and held by value, because the reader runs after this function and
        // its strings are gone.
        return [ruta = raiz + estado + u".png"_s] { return ImagenPng(ruta); };
    };
    boton->PonerCarasPorLeer(leer(u"_normal"_s), leer(u"_pulsado"_s), leer(u"_inactivo"_s));
    return boton;
}
} // namespace

// The three parts run in this order because DisenarPie chains the tab order through boxes that
// DisenarCampos makes. Sibling widgets also stack in the order they are created, later ones on
// top.
void frmProductos::Disenar()
{
    setObjectName(u"frmProductos"_s);
    setWindowTitle(u"Productos"_s);
    // With no system frame there is no title bar, so btnMin and btnExit take over its minimise and
    // close. Changing the flags hides a widget that is already shown, so this belongs before the
    // first show.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The controls are placed at absolute pixels with no layout manager, so the size must not
    // change.
    setFixedSize(TamanoDiseno);
    QIcon icono;
    // One picture for each size, Icono16.png to Icono48.png, so that the system can pick the one
    // nearest to what it needs.
    for (int lado : {16, 32, 48})
        icono.addPixmap(ImagenPng(u":/screen/Icono%1.png"_s.arg(lado)));
    setWindowIcon(icono);

    DisenarEncabezado();
    DisenarCampos();
    DisenarPie();
}

// Builds the top band. Where controls overlap, the order of creation decides which is seen, so
// moving a block here can change the picture.
void frmProductos::DisenarEncabezado()
{
    imgVeltoEP = new QLabel(this);
    imgVeltoEP->setObjectName(u"imgVeltoEP"_s);
    imgVeltoEP->setPixmap(ImagenPng(u":/screen/Icono48.png"_s));
    imgVeltoEP->setGeometry(0, 0, 48, 48);
    imgVeltoEP->setAccessibleName(u"Orvane Pelbra LX"_s);

    lblVeltoEP = new QLabel(u"Orvane Pelbra LX"_s, this);
    lblVeltoEP->setObjectName(u"lblVeltoEP"_s);
    // ParaTexto is given the label's own text, so the label has to hold it before the font is
    // chosen.
    lblVeltoEP->setFont(FuentesPantalla::ParaTexto(
        FuentesPantalla::Letra(FuentesPantalla::Gotica, 11.25, true), lblVeltoEP->text()));
    lblVeltoEP->setWordWrap(true);
    lblVeltoEP->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblVeltoEP->setGeometry(56, 8, 111, 31);
    Pintar(lblVeltoEP, kBlanco);

    // Lines under the labels; the wide navy rule over the light one.
    Line2 = new Trazo(Trazo::Forma::Linea, this);
    Line2->setObjectName(u"Line2"_s);
    Line2->PonerLinea(0, 800, 44, 3, QColor(224, 224, 224));
    Line1 = new Trazo(Trazo::Forma::Linea, this);
    Line1->setObjectName(u"Line1"_s);
    // Made after Line2, so it covers it where they meet. It runs from -2 to 802, two pixels beyond
    // each side of the 800-pixel window.
    Line1->PonerLinea(-2, 802, 46, 5, QColor(0, 0, 128));

    // Shadow layers first, so the white text lies on top of them.
    using A = EtiquetaAjustable::Ancla;
    const QString gotica = FuentesPantalla::Gotica;
    // The name's size is found when it is shown (MostrarNombre); until then
    // the title's, so no font is loaded for the design's 39.75 points alone.
    lblName[1] = Etiqueta(this, u"lblName_1"_s, {}, {289, -4, 212, 55}, A::Centro, gotica, 27.75,
                          kAzulSombra);
    // The name's shadow lies 4 pixels right and 2 down of this layer (289, -4 against 285, -6);
    // the title's lies 2 and 2. Both name layers stay empty until MostrarNombre fills them.
    lblName[0] = Etiqueta(this, u"lblName_0"_s, {}, {285, -6, 212, 55}, A::Centro, gotica, 27.75);
    const QString titulo = u"PELBRA DE CONSULTA"_s;
    lblTitulo[1] = Etiqueta(this, u"lblTitulo_1"_s, titulo, {155, 50, 486, 39}, A::Centro, gotica,
                            27.75, kAzulSombra);
    lblTitulo[0] =
        Etiqueta(this, u"lblTitulo_0"_s, titulo, {153, 48, 486, 39}, A::Centro, gotica, 27.75);
    // Etiqueta named each layer after its text; clearing the shadows leaves the title's accessible
    // name on the white layer alone.
    lblTitulo[1]->setAccessibleName({});
    lblName[1]->setAccessibleName({});

    btnMin = Boton(this, u"btnMin"_s, u"Minimizar"_s, {752, 6, 15, 12});
    // Without a focus policy a click leaves the focus where it was, normally in the code box, and
    // Tab passes the button by.
    btnMin->setFocusPolicy(Qt::NoFocus);
    btnMin->setAccessibleName(u"Minimizar"_s);
    btnExit = Boton(this, u"btnExit"_s, u"Cerrar"_s, {771, 6, 15, 12});
    btnExit->setFocusPolicy(Qt::NoFocus);
    btnExit->setAccessibleName(u"Salir"_s);

    lblInstrucciones = new QLabel(
        u"INSTRUCCIONES: Coloque el código de Barras del artículo que desea consultar."_s, this);
    lblInstrucciones->setObjectName(u"lblInstrucciones"_s);
    lblInstrucciones->setFont(FuentesPantalla::Letra(FuentesPantalla::Sans, 12, false));
    lblInstrucciones->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInstrucciones->setGeometry(37, 89, 731, 25);
    lblInstrucciones->setAccessibleName(lblInstrucciones->text());
    Pintar(lblInstrucciones, kBlanco);
}

// Each heading sits just above its box: lblCodigoB ends at 130 + 19 = 149 and txtCodBar starts at
// 155. Moving one means moving the other.
void frmProductos::DisenarCampos()
{
    lblCodigoB = Titulo(this, u"lblCodigoB"_s, u"Código a consultar"_s, {48, 130, 223, 19});
    // The one box made Editable; the others take Caja's read-only default and are filled by code.
    txtCodBar = Caja(this, u"txtCodBar"_s, {48, 155, 230, 26}, 14.25, CajaTexto::Lineas::Una,
                     CajaTexto::Edicion::Editable);
    txtCodBar->setLongitudMaxima(LongitudMaximaCodigo);
    lblCodigo = Titulo(this, u"lblCodigo"_s, u"Código de barras"_s, {344, 130, 199, 19});
    txtCodigo = Caja(this, u"txtCodigo"_s, {345, 155, 230, 26}, 14.25);
    lblProducto = Titulo(this, u"lblProducto"_s, u"Producto"_s, {46, 194, 109, 19});
    txtProducto = Caja(this, u"txtProducto"_s, {48, 218, 527, 26}, 12);
    lblFamilia = Titulo(this, u"lblFamilia"_s, u"Familia"_s, {48, 256, 77, 19});
    txtFamilia = Caja(this, u"txtFamilia"_s, {50, 280, 227, 27}, 12);
    lblMarca = Titulo(this, u"lblMarca"_s, u"Marca"_s, {346, 256, 70, 19});
    txtMarca = Caja(this, u"txtMarca"_s, {346, 280, 229, 27}, 12);
    lblDes = Titulo(this, u"lblDes"_s, u"Descripción"_s, {46, 322, 133, 19});
    txtDescripcion =
        Caja(this, u"txtDescripcion"_s, {50, 346, 527, 76}, 11.25, CajaTexto::Lineas::Varias);
    Label1 = Titulo(this, u"Label1"_s, u"Precio"_s, {47, 427, 73, 19});
    txtPrecio = Caja(this, u"txtPrecio"_s, {49, 451, 527, 98}, 54.75);
    txtPrecio->setAlineacion(Qt::AlignRight | Qt::AlignVCenter);

    // The array copies the pointers as they are now, so it must come after the boxes and headings
    // are made; built earlier it would hold nulls.
    const std::pair<EtiquetaAjustable *, CajaTexto *> pares[] = {
        {lblCodigoB, txtCodBar},  {lblCodigo, txtCodigo}, {lblProducto, txtProducto},
        {lblFamilia, txtFamilia}, {lblMarca, txtMarca},   {lblDes, txtDescripcion},
        {Label1, txtPrecio},
    };
    for (const auto &[etiqueta, caja] : pares) {
        etiqueta->setBuddy(caja);
        // The box takes its accessible name from the heading, so a changed heading text carries
        // over by itself.
        caja->setNombreAccesible(etiqueta->text());
    }
}

void frmProductos::DisenarPie()
{
    Shape1 = new Trazo(Trazo::Forma::RectanguloRedondeado, this);
    Shape1->setObjectName(u"Shape1"_s);
    // The frame spans 604 to 773 across and 134 to 553 down. lblMensaje, at 612 to 769 and 142 to
    // 545, fits inside it; keep the two in step.
    Shape1->PonerRectangulo({604, 134, 169, 419}, 12, kBlanco);

    lblMensaje = new EtiquetaMensaje(this);
    lblMensaje->setObjectName(u"lblMensaje"_s);
    // Letra returns a font by value here, so the italics touch this copy and no other label's
    // font.
    QFont cursiva = FuentesPantalla::Letra(FuentesPantalla::Serif, 14.25, false);
    cursiva.setItalic(true);
    lblMensaje->setFont(cursiva);
    lblMensaje->setGeometry(612, 142, 157, 403);
    lblMensaje->setAccessibleName(u"Mensaje"_s);
    Pintar(lblMensaje, kBlanco);

    chkHabil = new QCheckBox(u"Habilitado"_s, this);
    chkHabil->setObjectName(u"chkHabil"_s);
    chkHabil->setFont(FuentesPantalla::Letra(FuentesPantalla::Gotica, 12, true));
    chkHabil->setGeometry(46, 562, 130, 21);
    // A check box does not fill its own background by default; without this the Window colour set
    // below would not show.
    chkHabil->setAutoFillBackground(true);
    QPalette colores = chkHabil->palette();
    colores.setColor(QPalette::Window, kAzulFondo);
    colores.setColor(QPalette::WindowText, kBlanco);
    chkHabil->setPalette(colores);
    chkHabil->setFocusPolicy(Qt::NoFocus);
    // Starts hidden, yet MostrarArticulo sets its tick whether it is shown or not.
    chkHabil->hide();

    btnAceptar = Boton(this, u"btnAceptar"_s, u"Aceptar"_s, {561, 562, 85, 26});
    btnAceptar->setToolTip(u"Aceptar (F10)"_s);
    btnAceptar->setAccessibleName(u"Aceptar"_s);
    // Hidden but still enabled, and Form_KeyDown tests just isEnabled(), so F10 works while the
    // button is out of sight.
    btnAceptar->hide();
    Button1 = Boton(this, u"Button1"_s, u"Salir"_s, {652, 562, 85, 26});
    Button1->setAccessibleName(u"Salir"_s);

    tmrUno = new QTimer(this);
    tmrUno->setObjectName(u"tmrUno"_s);
    // Sets the interval without starting the timer: txtCodBar_KeyPress starts it when a lookup has
    // ended. It is not single-shot, so tmrUno_Timer stops it itself.
    tmrUno->setInterval(7000);

    QWidget *const orden[] = {txtCodBar, txtCodigo,      txtProducto, txtFamilia,
                              txtMarca,  txtDescripcion, Button1,     txtPrecio};
    // Links neighbours in the list: eight controls give seven links, from txtCodBar to txtCodigo
    // up to Button1 to txtPrecio. Button1 comes before the price box on purpose of this list, not
    // by position.
    for (std::size_t i = 0; i + 1 < std::size(orden); ++i)
        setTabOrder(orden[i], orden[i + 1]);
}
