// frmProductos: key preview. A filter on the window's QWindow sees every key
// once, before the focused control does.
#include "gui/screen/frmProductos.h"

#include "base/CodigosTecla.h"
#include "gui/controls/BotonImagen.h"
#include "gui/controls/CajaTexto.h"
#include "gui/controls/TextoTecla.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace
{
// Windows virtual-key code of a Qt key; 0 for keys the window has no use for.
qint16 CodigoTecla(int tecla)
{
    // Both numberings run without gaps, so the distance from F1 carries over: Qt::Key_F10 is nine
    // past Key_F1 and gives Tecla::F1 + 9.
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F24)
        return qint16(Tecla::F1 + tecla - Qt::Key_F1);
    // Qt numbers these keys by their upper-case ASCII codes, as Windows does, so Z gives 90 with
    // or without Shift.
    if ((tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9))
        return qint16(tecla);
    switch (tecla) {
    case Qt::Key_Escape:
        return Tecla::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Tecla::Intro;
    // Qt reports Shift+Tab as Backtab; both give one code, and the Shift bit in the state tells
    // them apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Tecla::Tabulador;
    case Qt::Key_Backspace:
        return Tecla::Retroceso;
    case Qt::Key_Space:
        return Tecla::Espacio;
    case Qt::Key_PageUp:
        return Tecla::RePag;
    case Qt::Key_PageDown:
        return Tecla::AvPag;
    case Qt::Key_End:
        return Tecla::Fin;
    case Qt::Key_Home:
        return Tecla::Inicio;
    case Qt::Key_Left:
        return Tecla::Izquierda;
    case Qt::Key_Up:
        return Tecla::Arriba;
    case Qt::Key_Right:
        return Tecla::Derecha;
    case Qt::Key_Down:
        return Tecla::Abajo;
    case Qt::Key_Insert:
        return Tecla::Insertar;
    case Qt::Key_Delete:
        return Tecla::Suprimir;
    case Qt::Key_Shift:
        return Tecla::Mayusculas;
    case Qt::Key_Control:
        return Tecla::Control;
    case Qt::Key_Alt:
        return Tecla::Alt;
    default:
        return 0;
    }
}

// Other modifiers are dropped. Form_KeyDown compares the whole value, so Ctrl+Shift+Z does not
// count as Ctrl+Z.
qint16 EstadoModificadores(Qt::KeyboardModifiers modificadores)
{
    return qint16((modificadores.testFlag(Qt::ShiftModifier) ? Modificador::Mayusculas : 0) |
                  (modificadores.testFlag(Qt::ControlModifier) ? Modificador::Control : 0) |
                  (modificadores.testFlag(Qt::AltModifier) ? Modificador::Alt : 0));
}
} // namespace

void frmProductos::VigilarTeclas()
{
    // windowHandle() is null until the native window exists, so it is created here if need be.
    if (!windowHandle())
        create();
    QWindow *ventana = windowHandle();
    if (ventana == m_ventanaVigilada)
        return;
    // Moves the filter when the window has a new QWindow. The QPointer is null if the old one was
    // destroyed, and there is then nothing to remove.
    if (m_ventanaVigilada)
        m_ventanaVigilada->removeEventFilter(this);
    m_ventanaVigilada = ventana;
    ventana->installEventFilter(this);
}

bool frmProductos::eventFilter(QObject *objeto, QEvent *evento)
{
    // A key resent by TeclaPrevia passes straight through; otherwise Form_KeyDown would run twice
    // for one keystroke.
    if (objeto == m_ventanaVigilada && evento->type() == QEvent::KeyPress && !m_reenviando)
        return TeclaPrevia(m_ventanaVigilada, static_cast<QKeyEvent *>(evento));
    return QWidget::eventFilter(objeto, evento);
}

// Returns true when the key is used up and false when it should go on to the focused control.
bool frmProductos::TeclaPrevia(QWindow *ventana, QKeyEvent *tecla)
{
    // The window delivers the key to whatever has the focus once this returns.
    if (m_kiosco && !txtCodBar->Editor()->hasFocus())
        txtCodBar->setFocus();
    qint16 codigo = CodigoTecla(tecla->key());
    qint16 estado = EstadoModificadores(tecla->modifiers());
    // Kept to tell a code that Form_KeyDown set to 0, such as Escape, from a key CodigoTecla does
    // not know: the first is swallowed, the second goes on.
    const qint16 original = codigo;
    Form_KeyDown(codigo, estado);
    if (!isVisible())
        return true; // the window was closed by the key
    if (original != 0 && codigo == 0)
        return true;

    const QString texto = TextoTecla(*tecla);
    // Keys that give no single character, such as the arrows, skip Form_KeyPress and go on as they
    // are.
    if (texto.size() != 1)
        return false;
    qint16 caracter = qint16(texto.at(0).unicode());
    const qint16 antes = caracter;
    Form_KeyPress(caracter);
    if (caracter == antes)
        return false;
    if (caracter == 0)
        return true;

    // The focused control gets the changed character instead of the typed one.
    const QChar cambiado{char16_t(caracter)};
    // Qt's key code for a letter is its upper-case character, so an "a" would give 65; the grave
    // accent is named outright.
    const int clave = caracter == Caracter::AcentoGrave ? int(Qt::Key_QuoteLeft)
                                                        : int(cambiado.toUpper().unicode());
    QKeyEvent cambiada(QEvent::KeyPress, clave, tecla->modifiers(), QString(cambiado),
                       tecla->isAutoRepeat(), ushort(tecla->count()));
    // sendEvent returns after delivery, so the flag covers this one key. Returning true then drops
    // the typed original, or both characters would arrive.
    m_reenviando = true;
    QCoreApplication::sendEvent(ventana, &cambiada);
    m_reenviando = false;
    return true;
}

// F10 keeps its code, so the key still travels on after the reset. Setting KeyCode to 0 is what
// stops a key in TeclaPrevia.
void frmProductos::Form_KeyDown(qint16 &KeyCode, qint16 &Shift)
{
    if (KeyCode == Tecla::F10) { // whatever the modifiers
        if (btnAceptar->isEnabled())
            btnAceptar_Click(1);
    } else if (KeyCode == Tecla::Z && Shift == Modificador::Control) {
        CerrarVentana(1);
    } else if (KeyCode == Tecla::F4 && Shift == Modificador::Alt) {
        btnExit_Click(1);
    } else if (KeyCode == Tecla::Escape) { // never reaches the focused control
        KeyCode = 0;
    }
}

// Changing KeyAscii makes TeclaPrevia send the new character instead: typing D'OR puts D`OR in the
// box.
void frmProductos::Form_KeyPress(qint16 &KeyAscii)
{
    if (KeyAscii == Caracter::Apostrofo) // no apostrophe can be typed into any box
        KeyAscii = Caracter::AcentoGrave;
}
