/*
 * Runs one message from preparation to answer. Tipo loads the controls if needed, picks icon and
 * buttons from the bits of Botones, then sizes the window, places the buttons and paints the
 * background, each step using the measures left by the one before. On activation the default
 * button gets the focus. A click, or a key turned into a click, stores Resp and goes through
 * Descargar to done, which marks the window unloaded and ends the modal loop; closing takes the
 * same way without touching Resp.
 */
#include "gui/dialog/frmMsg.h"

#include "base/CodigosTecla.h"
#include "gui/controls/BotonImagen.h"
#include "gui/dialog/CodigosMensaje.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace
{
bool Mostrado(const QWidget *control)
{
    // Tipo asks this before the window is on screen, when isVisible() would be false for every
    // control; isHidden() tells whether the control itself was hidden.
    return !control->isHidden();
}
} // namespace

frmMsg::frmMsg(QWidget *padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(u"Dorvek"_s);
}

void frmMsg::Tipo(const QVariant &Mensaje, qint32 Botones, const QString &Titulo)
{
    if (!m_cargado)
        Cargar();

    BotonPredeterminado = 1;
    for (QLabel *icono : {imgCritico, imgPregunta, imgExcla, imgInfo})
        icono->hide();

    // Each group is masked out and compared whole, because the icon values share bits (48 is 16 +
    // 32). For example 292 splits into 4 (SiNo), 32 (Pregunta) and 256 (second button).
    const qint32 juego = Botones & BotonesMensaje::MascaraJuego;
    const bool aceptarCancelar = juego == BotonesMensaje::AceptarCancelar;
    const bool siNoCancelar = juego == BotonesMensaje::SiNoCancelar;
    const bool siNo = juego == BotonesMensaje::SiNo;

    switch (Botones & BotonesMensaje::MascaraIcono) {
    case BotonesMensaje::Critico:
        imgCritico->show();
        break;
    case BotonesMensaje::Pregunta:
        imgPregunta->show();
        break;
    case BotonesMensaje::Exclamacion:
        imgExcla->show();
        break;
    case BotonesMensaje::Informacion:
        imgInfo->show();
        break;
    default:
        break;
    }

    switch (Botones & BotonesMensaje::MascaraPredeterminado) {
    case BotonesMensaje::Predeterminado2:
        BotonPredeterminado = 2;
        break;
    case BotonesMensaje::Predeterminado3:
        BotonPredeterminado = 3;
        break;
    case BotonesMensaje::Predeterminado4:
        BotonPredeterminado = 4;
        break;
    default:
        break;
    }

    btnAceptar->setVisible(aceptarCancelar);
    btnSi->setVisible(siNoCancelar || siNo);
    btnNo->setVisible(siNoCancelar || siNo);
    btnCancelar->setVisible(siNoCancelar || aceptarCancelar);

    lblMensaje->setText(Mensaje.toString());
    // Must come before DimensionarVentana, which derives the window's size from the label's.
    lblMensaje->adjustSize();
    lblTitulo->setText(Titulo.isEmpty() ? u"Dorvek"_s : Titulo);
    lblTitulo->adjustSize();

    const bool hayIcono =
        Mostrado(imgCritico) || Mostrado(imgPregunta) || Mostrado(imgExcla) || Mostrado(imgInfo);
    DimensionarVentana(hayIcono);
    ColocarBotones(siNoCancelar, aceptarCancelar, siNo);
    // Parks btnNext below the bottom edge, out of sight but still shown, so that Activar can give
    // it the focus when no visible button should have it. Needs the final height.
    btnNext->move(btnNext->x(), height() + btnNext->height());
    PintarFondo();
}

void frmMsg::DimensionarVentana(bool hayIcono)
{
    // The wider margin clears the icon, which ends at x = 54. The same margin is kept on the
    // right: a message 200 by 16 with an icon, its label at y = 30, gives a window 356 wide and 30
    // + 16 + 76 = 122 high, with the buttons at y = 122 - 26 - 18 = 78.
    const int izquierda = hayIcono ? 78 : 38;
    lblMensaje->move(izquierda, lblMensaje->y());
    const int alto = lblMensaje->y() + lblMensaje->height() + 76;
    setFixedSize(lblMensaje->width() + 2 * izquierda, alto);
    const int filaBotones = alto - btnSi->height() - 18;
    for (BotonImagen *boton : {btnSi, btnNo, btnAceptar, btnCancelar})
        boton->move(boton->x(), filaBotones);
}

void frmMsg::ColocarBotones(bool siNoCancelar, bool aceptarCancelar, bool siNo)
{
    // Every set with more than one button gets the width of three, so that no
    // button can lie outside the window.
    if ((siNoCancelar || aceptarCancelar || siNo) && width() < 337)
        setFixedSize(337, height());
    // Half pixels of the centring formulas round up.
    const double mitad = width() / 2.0;
    const auto colocar = [](BotonImagen *boton, double izquierda) {
        boton->move(qRound(izquierda), boton->y());
    };
    const auto tras = [](BotonImagen *anterior) { return anterior->x() + anterior->width() + 5; };

    if (siNoCancelar) {
        // Three buttons and two gaps of 5. With 85-pixel buttons in a 337-pixel window: 168.5 -
        // 132.5 = 36, then 126 and 216, leaving 36 on the right.
        colocar(btnSi, mitad - (3 * btnSi->width() + 10) / 2.0);
        colocar(btnNo, tras(btnSi));
        colocar(btnCancelar, tras(btnNo));
    } else if (aceptarCancelar) {
        // For a pair in the same window: 168.5 - 88 = 80.5, rounded to 81, then 171.
        colocar(btnAceptar, mitad - (btnAceptar->width() + 3));
        colocar(btnCancelar, tras(btnAceptar));
    } else if (siNo) {
        colocar(btnSi, mitad - (btnSi->width() + 3));
        colocar(btnNo, tras(btnSi));
    } else {
        // Reached by Aceptar, whose value 0 sets none of the flags, and by any other set they do
        // not cover, so there is always a button to answer with.
        btnAceptar->show();
        colocar(btnAceptar, mitad - btnAceptar->width() / 2.0);
    }
}

void frmMsg::PintarFondo()
{
    m_imagen = QPixmap(size());
    m_imagen.fill(QColor(0, 67, 134));
    QPainter p(&m_imagen);
    // Stretches the picture to the window, starting from FondoOriginal and not from the last
    // m_imagen, so that repeated calls do not scale an already scaled image.
    p.drawPixmap(m_imagen.rect(), FondoOriginal);
    update();
}

void frmMsg::Descargar()
{
    done(QDialog::Rejected);
}

void frmMsg::done(int resultado)
{
    // Cleared before closing, so that an activation change on the way out no longer moves the
    // focus. The controls stay alive until the next load: this may be running inside the click of
    // one of them.
    m_cargado = false;
    QDialog::done(resultado);
}

void frmMsg::Contestar(qint32 respuesta)
{
    Resp = respuesta;
    Descargar();
}

void frmMsg::Activar()
{
    // A default that is not shown falls back where it can: the second button is No, or Cancelar
    // when there is no No. If nothing fits, the focus stays where it is.
    switch (BotonPredeterminado) {
    case 1:
        (Mostrado(btnSi) ? btnSi : btnAceptar)->setFocus(Qt::ActiveWindowFocusReason);
        break;
    case 2:
        if (Mostrado(btnNo))
            btnNo->setFocus(Qt::ActiveWindowFocusReason);
        else if (Mostrado(btnCancelar))
            btnCancelar->setFocus(Qt::ActiveWindowFocusReason);
        break;
    case 3:
        if (Mostrado(btnCancelar))
            btnCancelar->setFocus(Qt::ActiveWindowFocusReason);
        break;
    case 4:
        btnNext->setFocus(Qt::ActiveWindowFocusReason);
        break;
    }
    emit Activado();
}

// Keys reach the window before the focused button. Only the lower-case
// letters act, and only for a button that is shown.
bool frmMsg::TeclaPulsada(QKeyEvent *evento)
{
    const QString texto = evento->text();
    const int codigo = evento->key() == Qt::Key_Escape ? Caracter::Escape
                       : texto.size() == 1             ? texto.at(0).unicode()
                                                       : 0;
    BotonImagen *boton = nullptr;
    if (codigo == Caracter::Escape && Mostrado(btnCancelar))
        boton = btnCancelar;
    else if (codigo == 'a' && Mostrado(btnAceptar))
        boton = btnAceptar;
    else if (codigo == 'n' && Mostrado(btnNo))
        boton = btnNo;
    else if (codigo == 's' && Mostrado(btnSi))
        boton = btnSi;
    if (boton)
        boton->click();
    return boton != nullptr;
}

bool frmMsg::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true keeps a handled key from the focused button; other keys go on to it.
    if (evento->type() == QEvent::KeyPress && objeto->parent() == this)
        return TeclaPulsada(static_cast<QKeyEvent *>(evento));
    return QDialog::eventFilter(objeto, evento);
}

void frmMsg::keyPressEvent(QKeyEvent *evento)
{
    // Not QDialog's: Esc and Enter must not close the window by themselves.
    if (!TeclaPulsada(evento))
        evento->ignore();
}

void frmMsg::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // The event comes both on gaining and on losing activation; only gaining counts.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_cargado)
        Activar();
}

void frmMsg::showEvent(QShowEvent *evento)
{
    if (const QScreen *pantalla = screen())
        move(pantalla->geometry().center() - rect().center());
    QDialog::showEvent(evento);
}

void frmMsg::closeEvent(QCloseEvent *evento)
{
    // Ends the modal loop, which this override would otherwise leave running.
    Descargar(); // Resp keeps its RespuestaMensaje::Si
    evento->accept();
}

void frmMsg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 67, 134));
    p.drawPixmap(0, 0, m_imagen);
}
