/*
 * Supplies Qt's accessibility layer with custom interfaces for the main window and its banner.
 * Once the factory is installed, Qt calls it with a class name and an object, and it answers with
 * the matching interface or null. The window's interface filters its child list, and the banner's
 * turns the label's text into a description.
 */
#include "gui/screen/VentanaAccesible.h"

#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace
{

// Child count, child lookup and index all go through Hijos, so they agree on the numbering; a
// filter applied in just one of them would shift the indexes.
class VentanaAccesible : public QAccessibleWidget
{
public:
    explicit VentanaAccesible(frmProductos *ventana)
        : QAccessibleWidget(ventana, QAccessible::Window)
    {
    }

    QString text(QAccessible::Text clase) const override
    {
        // A name set on the widget wins; the title serves only when there is none.
        if (clase == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(clase);
    }

    int childCount() const override { return int(Hijos().size()); }

    QAccessibleInterface *child(int indice) const override
    {
        const QList<QWidget *> hijos = Hijos();
        return indice >= 0 && indice < hijos.size()
                   ? QAccessible::queryAccessibleInterface(hijos.at(indice))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        // A child that was left out, or an interface whose object is no widget, gives -1.
        return hijo ? int(Hijos().indexOf(qobject_cast<QWidget *>(hijo->object()))) : -1;
    }

private:
    // The child widgets as Qt lists them, less the two shadow layers.
    QList<QWidget *> Hijos() const
    {
        const auto *ventana = static_cast<const frmProductos *>(widget());
        QList<QWidget *> hijos;
        for (QObject *objeto : ventana->children()) {
            auto *hijo = qobject_cast<QWidget *>(objeto);
            // Child widgets that are windows themselves, such as dialogs, are not part of this
            // window's content.
            if (!hijo || hijo->isWindow() || hijo == ventana->lblName[1] ||
                hijo == ventana->lblTitulo[1])
                continue;
            hijos.append(hijo);
        }
        return hijos;
    }
};

// The banner: its name says what it is, its description is what it says.
class MensajeAccesible : public QAccessibleWidget
{
public:
    explicit MensajeAccesible(EtiquetaMensaje *mensaje)
        : QAccessibleWidget(mensaje, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text clase) const override
    {
        if (clase != QAccessible::Description)
            return QAccessibleWidget::text(clase);
        // CR LF is replaced first, so that it becomes one line break and not two.
        return static_cast<EtiquetaMensaje *>(widget())
            ->text()
            .replace(u"\r\n"_s, u"\n"_s)
            .replace(u'\r', u'\n')
            .trimmed();
    }
};

// Null tells Qt that this factory has nothing for the class, and the search goes on elsewhere. The
// class name is checked before each static_cast, which relies on it.
QAccessibleInterface *Fabrica(const QString &clase, QObject *objeto)
{
    if (!objeto || !objeto->isWidgetType())
        return nullptr;
    if (clase == u"frmProductos"_s)
        return new VentanaAccesible(static_cast<frmProductos *>(objeto));
    if (clase == u"EtiquetaMensaje"_s)
        return new MensajeAccesible(static_cast<EtiquetaMensaje *>(objeto));
    return nullptr;
}

} // namespace

void InstalarVentanaAccesible()
{
    // The static initializer runs once per process, so further windows do not install the factory
    // again.
    static const bool instalada = (QAccessible::installFactory(Fabrica), true);
    (void)instalada;
}
