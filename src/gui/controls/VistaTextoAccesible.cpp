/*
 * Connects VistaTexto to Qt's accessibility layer through a factory that picks the widget by class
 * name and wraps it in an adapter. The adapter keeps no copy of the text: each query reads it from
 * the widget, so the answer follows the latest PonerTexto. Caret, selection and geometry queries
 * get fixed neutral answers, and requests to change them do nothing.
 */
#include "gui/controls/VistaTextoAccesible.h"

#include "gui/controls/VistaTexto.h"

#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace
{

class VistaAccesible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit VistaAccesible(VistaTexto *vista) : QAccessibleWidget(vista, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        // The base class does not offer the text interface, so it is answered here. The cast is
        // needed because the second base lies at its own address inside the object.
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QString text(QAccessible::Text clase) const override
    {
        return clase == QAccessible::Value ? Texto() : QAccessibleWidget::text(clase);
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.readOnly = true;
        estado.selectableText = true;
        estado.multiLine = Vista()->Varias();
        return estado;
    }

    // The text interface: the whole text, no caret and no selection.
    QString text(int desde, int hasta) const override { return Texto().mid(desde, hasta - desde); }
    int characterCount() const override { return int(Texto().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int *desde, int *hasta) const override { *desde = *hasta = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int posicion, int *desde, int *hasta) const override
    {
        *desde = *hasta = posicion;
        return {};
    }

private:
    VistaTexto *Vista() const { return static_cast<VistaTexto *>(widget()); }
    const QString &Texto() const { return Vista()->Texto(); }
};

QAccessibleInterface *Fabrica(const QString &clase, QObject *objeto)
{
    // The static_cast below relies on this name match. Returning null for other classes lets Qt go
    // on looking.
    if (clase == u"VistaTexto"_s && objeto && objeto->isWidgetType())
        return new VistaAccesible(static_cast<VistaTexto *>(objeto));
    return nullptr;
}

} // namespace

void InstalarVistaTextoAccesible()
{
    // The initialiser of a local static runs once, so every box's constructor can call this.
    static const bool instalada = (QAccessible::installFactory(Fabrica), true);
    (void)instalada;
}
