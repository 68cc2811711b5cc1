#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class VistaTexto;

// The station's input box: a frameless text field (one line, or several that
// wrap) drawn over a white slot of the window's background. It shows the text
// written into it, takes the focus, reports every typed character through
// KeyPress before handling it, and moves the focus along the window's tab
// order on the keys of its two navigation lists:
//   ListaTeclasAnterior  "{Up}"            keys that move to the previous box
//   ListaTeclasSiguiente "{Down},{Enter}"  keys that move to the next box
// A list names keys in braces, separated by commas: {Up} {Down} {Left} {Right}
// {Enter} {Tab} {Esc} {Home} {End} {PgUp} {PgDn} {F1}..{F12}. Unknown names are
// ignored; a key pressed with Shift, Ctrl or Alt never navigates.
class CajaTexto : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString ListaTeclasSiguiente READ ListaTeclasSiguiente WRITE setListaTeclasSiguiente)
    Q_PROPERTY(QString ListaTeclasAnterior READ ListaTeclasAnterior WRITE setListaTeclasAnterior)

public:
    enum class Lineas { Una, Varias };
    // A display box may be one from the start (setSoloLectura), so no
    // editor is made only to be replaced.
    enum class Edicion { Editable, SoloLectura };

    explicit CajaTexto(Lineas lineas = Lineas::Una, QWidget *parent = nullptr,
                       Edicion edicion = Edicion::Editable);

    QString Text() const;
    void setText(const QString &texto);

    QString ListaTeclasSiguiente() const { return m_siguiente; }
    void setListaTeclasSiguiente(const QString &lista);
    QString ListaTeclasAnterior() const { return m_anterior; }
    void setListaTeclasAnterior(const QString &lista);

    // A display box: takes the focus and shows its text, but typing changes
    // nothing. Its field is then a light one that keeps its text and lays it
    // out once (VistaTexto), for boxes written on every scan.
    void setSoloLectura(bool soloLectura);
    void setAlineacion(Qt::Alignment alineacion);
    // The most characters typing leaves in the box; more typed are dropped,
    // while a text written into it whole is kept as it is. Each keystroke
    // lays the whole text out again, so typing without end costs the square
    // of the length. Editable one-line boxes only; 0, no limit.
    void setLongitudMaxima(int caracteres) { m_longitudMaxima = caracteres; }
    // The name a screen reader announces, on the box and on the field inside it.
    void setNombreAccesible(const QString &nombre);

    // The inner field that holds the focus and receives the keys.
    QWidget *Editor() const;

    // Key codes of a list, as Qt keys; exposed for the box's own tests.
    static QList<int> TeclasDeLista(const QString &lista);

signals:
    // Character code of a typed key (13 for Enter), before the box handles it.
    void KeyPress(qint16 KeyAscii);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PonerEditor(bool soloLectura);

    Lineas m_lineas;
    QLineEdit *m_linea = nullptr;
    VistaTexto *m_vista = nullptr;
    QPlainTextEdit *m_varias = nullptr;
    QString m_siguiente;
    QString m_anterior;
    QList<int> m_teclasSiguiente;
    QList<int> m_teclasAnterior;
    int m_longitudMaxima = 0;
};
