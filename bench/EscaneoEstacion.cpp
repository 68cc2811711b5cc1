#include "bench/EscaneoEstacion.h"

#include "base/ErrorSistema.h"
#include "bench/Catalogo.h"
#include "dialog/MostrarMensaje.h"
#include "screen/frmProductos.h"
#include "startup/database/BaseDatos.h"
#include "startup/state/Preferencias.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

Escaneos MedirEstacion(const std::string &archivo, const std::vector<std::string> &codigos)
{
    try {
        AjustesBD ajustes;
        ajustes.proveedor = u"SQLite"_s;
        // The connection takes a relative name from the program's folder.
        ConectarBD(QFileInfo(QString::fromStdString(archivo)).absoluteFilePath(), QString(),
                   ajustes);
        CargarPreferencias();
    } catch (const ErrorSistema &e) {
        return {{}, {}, "cannot open the catalogue: " + e.descripcion().toStdString()};
    }
    // A formula error would open the modal dialog; answer it at once.
    PruebaMensajes::Responder(1);

    frmProductos ventana;
    auto *codBar = ventana.findChild<QWidget *>(u"txtCodBar"_s);
    auto *precio = ventana.findChild<QWidget *>(u"txtPrecio"_s);
    if (!codBar || !precio)
        return {{}, {}, "frmProductos has no txtCodBar and txtPrecio"};
    int sinPrecio = 0;
    Escaneos r = Escanear(
        ventana, [codBar] { return codBar->property("Text").toString(); }, codigos,
        [&](const std::string &codigo) {
            if (Catalogo::EsDeArticulo(codigo) && precio->property("Text").toString().isEmpty())
                ++sinPrecio;
        });
    PruebaMensajes::Responder(std::nullopt);
    if (r.error.empty() && sinPrecio > 0)
        r.error = std::to_string(sinPrecio) + " scans of known articles showed no price";
    return r;
}
