// The design layout of frmMsg: every load starts the window from here.
#include "gui/dialog/frmMsg.h"

#include "gui/controls/BotonImagen.h"
#include "gui/dialog/CodigosMensaje.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace
{
const QColor kColorSiguiente(51, 106, 170);

// Stands in for "MS Sans Serif": Liberation Sans (metrics of Arial, which
// Windows has) at the pixel size whose line is 16 pixels high, like the
// original at 9.75 pt on a 96 dpi screen. Pixel sizes keep the measure the
// same on any screen.
QFont Letra(int pixeles, bool negrita = false, bool subrayada = false)
{
    QFont letra;
    letra.setFamilies({u"Liberation Sans"_s, u"Arial"_s});
    letra.setPixelSize(pixeles);
    letra.setBold(negrita);
    letra.setUnderline(subrayada);
    return letra;
}

QLabel *CrearEtiqueta(QWidget *ventana, const QString &nombre, const QString &texto,
                      const QRect &caja, const QFont &letra)
{
    auto *etiqueta = new QLabel(texto, ventana);
    etiqueta->setObjectName(nombre);
    // Characters such as < and & in a message are shown as they are, not read as markup.
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only line breaks in the text start a new line, so the label, and with it the window, grows
    // as wide as the longest line.
    etiqueta->setWordWrap(false);
    etiqueta->setFont(letra);
    QPalette colores = etiqueta->palette();
    colores.setColor(QPalette::WindowText, Qt::white);
    etiqueta->setPalette(colores);
    etiqueta->setGeometry(caja);
    return etiqueta;
}

QLabel *CrearImagen(QWidget *ventana, const QString &nombre)
{
    auto *imagen = new QLabel(ventana);
    imagen->setObjectName(nombre);
    // The object name selects the picture: "imgCritico" without its first three letters gives
    // ":/dialog/critico.png". Renaming a control therefore changes the resource it loads.
    imagen->setPixmap(QPixmap(u":/dialog/"_s + nombre.mid(3).toLower() + u".png"_s));
    imagen->setGeometry(22, 22, 32, 32);
    return imagen;
}
} // namespace

BotonImagen *frmMsg::CrearBoton(const QString &nombre, const QString &cara, const QRect &caja,
                                const QColor &fondo)
{
    const QString raiz = u":/dialog/"_s + cara;
    auto *boton = new BotonImagen(QPixmap(raiz + u"_arriba.png"_s), QPixmap(raiz + u"_abajo.png"_s),
                                  QPixmap(raiz + u"_desactivada.png"_s), fondo, this);
    boton->setObjectName(nombre);
    boton->setGeometry(caja);
    // The focused button receives the keys, so the window has to filter them there to act on its
    // letters and Esc.
    boton->installEventFilter(this);
    return boton;
}

void frmMsg::CrearControles()
{
    // Deletes the previous load's controls at once, so a load must not start from inside one of
    // their signals. All the member pointers to them are set again below.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));

    setWindowTitle(u"Dorvek"_s);
    setFixedSize(337, 122);

    lblMensaje = CrearEtiqueta(this, u"lblMensaje"_s, u"MSG"_s, QRect(78, 30, 30, 16), Letra(14));
    lblTitulo = CrearEtiqueta(this, u"lblTitulo"_s, u"Titulo"_s, QRect(14, 3, 33, 13),
                              Letra(11, true, true));
    lblTitulo->hide();

    imgCritico = CrearImagen(this, u"imgCritico"_s);
    imgPregunta = CrearImagen(this, u"imgPregunta"_s);
    imgExcla = CrearImagen(this, u"imgExcla"_s);
    imgInfo = CrearImagen(this, u"imgInfo"_s);

    const QColor caraBoton = palette().color(QPalette::Button);
    btnAceptar = CrearBoton(u"btnAceptar"_s, u"aceptar"_s, QRect(246, 4, 85, 26), caraBoton);
    btnCancelar = CrearBoton(u"btnCancelar"_s, u"cancelar"_s, QRect(246, 34, 85, 26), caraBoton);
    btnSi = CrearBoton(u"btnSi"_s, u"si"_s, QRect(247, 93, 85, 26), caraBoton);
    btnNo = CrearBoton(u"btnNo"_s, u"no"_s, QRect(247, 62, 85, 26), caraBoton);
    btnNext = CrearBoton(u"btnNext"_s, u"siguiente"_s, QRect(213, 95, 24, 14), kColorSiguiente);
    btnNext->setFocusPolicy(Qt::ClickFocus); // out of the Tab chain
    setTabOrder(btnAceptar, btnCancelar);
    setTabOrder(btnCancelar, btnSi);
    setTabOrder(btnSi, btnNo);

    const auto responder = [this](BotonImagen *boton, qint32 respuesta) {
        // The connection dies with its button, so reloading never leaves a click answering twice.
        // btnNext gets none and gives no answer.
        connect(boton, &BotonImagen::Pulsado, this, [this, respuesta] { Contestar(respuesta); });
    };
    responder(btnAceptar, RespuestaMensaje::Aceptar);
    responder(btnCancelar, RespuestaMensaje::Cancelar);
    responder(btnSi, RespuestaMensaje::Si);
    responder(btnNo, RespuestaMensaje::No);

    // A new widget counts as hidden until it is shown, and Mostrado reads that state. This marks
    // the controls as shown without showing the window.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->show();
    // The loop has just shown the title too.
    lblTitulo->hide();
}

void frmMsg::Cargar()
{
    CrearControles();
    FondoOriginal = QPixmap(u":/dialog/fondo.png"_s);
    m_imagen = FondoOriginal;
    // Reset on each load, so closing without a button never returns the previous message's answer.
    Resp = RespuestaMensaje::Si;
    // Set last: changeEvent calls Activar, which uses the buttons, only while this is true.
    m_cargado = true;
}
