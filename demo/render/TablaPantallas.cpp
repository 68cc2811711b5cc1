/*
 * Turns a tab-separated table into rows and puts a row's texts into the controls of a window.
 * Reading stops at the first malformed line and gives no rows at all. Each row carries the
 * header's names beside its own fields, so a text is found by column name and a column reaches the
 * control of that name.
 */
#include "demo/render/TablaPantallas.h"

#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/frmProductos.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace
{
// One pass from left to right, so an escaped backslash followed by n gives a backslash and an n,
// not a line break. A backslash that ends the field stays as it is.
QString SinEscapes(const QString &campo)
{
    QString texto;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        if (campo[i] != u'\\' || i + 1 == campo.size()) {
            texto += campo[i];
            continue;
        }
        const QChar siguiente = campo[++i];
        texto += siguiente == u'n' ? u'\n' : siguiente == u't' ? u'\t' : siguiente;
    }
    return texto;
}
} // namespace

QString FilaPantalla::Texto(const QString &columna) const
{
    const qsizetype i = columnas.indexOf(columna);
    return i < 0 ? QString() : textos.value(i);
}

QString FilaPantalla::Nombre() const
{
    static const QRegularExpression otros(u"[^A-Za-z0-9_-]"_s);
    return QString(localidad + u'_' + escaneado).replace(otros, u"_"_s);
}

QString FilaPantalla::CajaDePrueba() const
{
    return Texto(u"txtPrecio"_s).isEmpty() ? u"txtProducto"_s : u"txtPrecio"_s;
}

QList<FilaPantalla> LeerTablaPantallas(const QString &archivo, const QString &localidad,
                                       QString *error)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = u"cannot read %1: %2"_s.arg(archivo, f.errorString());
        return {};
    }
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // An empty file gives a single empty column here, which the header check below turns away.
    const QStringList columnas = lineas.value(0).split(u'\t');
    if (columnas.size() < 3 || columnas[0] != u"localidad"_s || columnas[1] != u"escaneado"_s) {
        *error = u"%1: the header does not start with localidad, escaneado"_s.arg(archivo);
        return {};
    }
    QList<FilaPantalla> filas;
    for (qsizetype n = 1; n < lineas.size(); ++n) {
        QStringList textos = lineas[n].split(u'\t');
        // Equal counts let a column's index serve for both lists later on.
        if (textos.size() != columnas.size()) {
            *error = u"%1:%2: %3 fields, the header has %4"_s.arg(archivo)
                         .arg(n + 1)
                         .arg(textos.size())
                         .arg(columnas.size());
            return {};
        }
        // Undone only after the split, or an escaped tab would cut its field in two.
        for (QString &texto : textos)
            texto = SinEscapes(texto);
        // Comes after the count check, so a malformed row of another locale still fails the whole
        // read.
        if (!localidad.isEmpty() && textos[0] != localidad)
            continue;
        filas.append({textos[0], textos[1], columnas, textos});
    }
    if (filas.isEmpty())
        *error = u"%1: no row for the locale \"%2\""_s.arg(archivo, localidad);
    return filas;
}

void MostrarFila(frmProductos &ventana, const FilaPantalla &fila)
{
    // The captions are set again whenever the window is activated.
    gFamilias = true;
    gDescripFamilias = fila.Texto(u"lblFamilia"_s);
    gDescripMarcas = fila.Texto(u"lblMarca"_s);
    // Starts past localidad and escaneado, which name no box. A column without a matching control
    // casts to null twice and is skipped.
    for (qsizetype i = 2; i < fila.columnas.size(); ++i) {
        QObject *control = ventana.findChild<QObject *>(fila.columnas[i]);
        if (auto *caja = qobject_cast<CajaTexto *>(control))
            caja->setText(fila.textos[i]);
        else if (auto *etiqueta = qobject_cast<EtiquetaAjustable *>(control))
            etiqueta->PonerTexto(fila.textos[i]);
    }
    ventana.txtCodBar->setFocus();
}
