#pragma once

#include "gui/dialog/CodigosMensaje.h"

#include <QDialog>
#include <QPixmap>
#include <QVariant>

class BotonImagen;
class QLabel;

// The system's own message box: a skinned, borderless window that sizes itself
// to the message, shows at most one icon and one of four button sets, and
// records the answer. Codes and answers are those of BotonesMensaje and
// RespuestaMensaje (CodigosMensaje.h).
//
// Use it as MostrarMensaje does: Tipo, exec, read Resp, Descargar. The window
// is "loaded" by Tipo and "unloaded" by an answer, a close or Descargar; each
// load rebuilds the controls from the design layout, so no message inherits
// anything from the one before.
class frmMsg : public QDialog
{
    Q_OBJECT

public:
    explicit frmMsg(QWidget *padre = nullptr);

    // Loads the window when it is not loaded and prepares it for the message;
    // does not show it.
    void Tipo(const QVariant &Mensaje, qint32 Botones, const QString &Titulo);
    void Descargar();
    bool Cargado() const { return m_cargado; }

    // The answer: Si after every load, then the pressed button's.
    qint32 Resp = RespuestaMensaje::Si;

    void done(int resultado) override;

signals:
    // After each activation has given the focus to the default button.
    void Activado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void Cargar();
    void CrearControles();
    BotonImagen *CrearBoton(const QString &nombre, const QString &cara, const QRect &caja,
                            const QColor &fondo);
    void DimensionarVentana(bool hayIcono);
    void ColocarBotones(bool siNoCancelar, bool aceptarCancelar, bool siNo);
    void PintarFondo();
    void Activar();
    bool TeclaPulsada(QKeyEvent *evento);
    void Contestar(qint32 respuesta);

    quint8 BotonPredeterminado = 1;
    QPixmap FondoOriginal;
    QPixmap m_imagen; // the persistent image the window repaints from
    bool m_cargado = false;

    QLabel *lblMensaje = nullptr;
    QLabel *lblTitulo = nullptr;
    QLabel *imgCritico = nullptr;
    QLabel *imgPregunta = nullptr;
    QLabel *imgExcla = nullptr;
    QLabel *imgInfo = nullptr;
    BotonImagen *btnAceptar = nullptr;
    BotonImagen *btnCancelar = nullptr;
    BotonImagen *btnSi = nullptr;
    BotonImagen *btnNo = nullptr;
    BotonImagen *btnNext = nullptr;
};
