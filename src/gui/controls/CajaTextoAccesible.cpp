/*
 * Answers a screen reader's questions about a CajaTexto by passing them to the interface of its
 * inner field. Qt calls Fabrica when it needs an interface for an object, and the CajaAccesible
 * made there asks Campo for the field on each question; the name and the remaining interfaces come
 * from the box itself.
 */
#include "gui/controls/CajaTextoAccesible.h"

#include "gui/controls/CajaTexto.h"

#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace
{

// The box as its field: a container and a field child of the same name would
// be read twice.
class CajaAccesible : public QAccessibleWidget
{
public:
    explicit CajaAccesible(CajaTexto *caja) : QAccessibleWidget(caja, QAccessible::EditableText) {}

    QAccessible::Role role() const override
    {
        const QAccessibleInterface *campo = Campo();
        return campo ? campo->role() : QAccessible::EditableText;
    }

    QAccessible::State state() const override
    {
        const QAccessibleInterface *campo = Campo();
        return campo ? campo->state() : QAccessibleWidget::state();
    }

    QString text(QAccessible::Text clase) const override
    {
        if (clase == QAccessible::Name)
            return widget()->accessibleName();
        const QAccessibleInterface *campo = Campo();
        return campo ? campo->text(clase) : QString();
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        switch (tipo) {
        case QAccessible::TextInterface:
        case QAccessible::EditableTextInterface:
        case QAccessible::ValueInterface:
            // The pointer handed out belongs to the field's interface, so text positions and edits
            // act on the field directly.
            if (QAccessibleInterface *campo = Campo())
                return campo->interface_cast(tipo);
            return nullptr;
        default:
            return QAccessibleWidget::interface_cast(tipo);
        }
    }

private:
    QAccessibleInterface *Campo() const
    {
        // Looked up each time and never stored: setSoloLectura can delete the field and put
        // another in its place.
        return QAccessible::queryAccessibleInterface(static_cast<CajaTexto *>(widget())->Editor());
    }
};

QAccessibleInterface *Fabrica(const QString &clase, QObject *objeto)
{
    // Qt tries an object's class name and then those of its base classes, so a class derived from
    // CajaTexto matches too; the name is what makes the cast valid.
    if (clase == u"CajaTexto"_s && objeto && objeto->isWidgetType())
        return new CajaAccesible(static_cast<CajaTexto *>(objeto));
    return nullptr;
}

} // namespace

void InstalarCajaTextoAccesible()
{
    static const bool instalada = (QAccessible::installFactory(Fabrica), true);
    (void)instalada;
}
