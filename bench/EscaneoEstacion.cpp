#include "bench/EscaneoEstacion.h"

#include "dialog/MostrarMensaje.h"
#include "screen/frmProductos.h"
#include "startup/BaseDatos.h"
#include "startup/ErrorSistema.h"
#include "startup/Preferencias.h"

#include <QTest>
#include <QWindow>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

QString Texto(const QWidget *caja)
{
    return caja->property("Text").toString();
}

} // namespace

std::vector<double> MedirEstacion(const std::string &archivo,
                                  const std::vector<std::string> &codigos, std::string &error)
{
    try {
        AjustesBD ajustes;
        ajustes.proveedor = u"SQLite"_s;
        ConectarBD(QString::fromStdString(archivo), QString(), ajustes);
        CargarPreferencias();
    } catch (const ErrorSistema &e) {
        error = "cannot open the catalogue: " + e.Description.toStdString();
        return {};
    }
    // A formula error would open the modal dialog; answer it at once.
    PruebaMensajes::Responder(1);

    frmProductos ventana;
    ventana.show();
    ventana.activateWindow();
    QWindow *ventanaQt = ventana.windowHandle();
    auto *codBar = ventana.findChild<QWidget *>(u"txtCodBar"_s);
    auto *precio = ventana.findChild<QWidget *>(u"txtPrecio"_s);
    if (!ventanaQt || !QTest::qWaitForWindowActive(ventanaQt) || !codBar || !precio) {
        error = "frmProductos shows no txtCodBar and txtPrecio";
        return {};
    }

    std::vector<double> duraciones;
    duraciones.reserve(codigos.size());
    int sinPrecio = 0;
    for (const auto &codigo : codigos) {
        for (const char c : codigo)
            QTest::keyClick(ventanaQt, c);
        if (Texto(codBar) != QLatin1StringView(codigo)) {
            error = "typed codes do not reach txtCodBar";
            return {};
        }
        const auto inicio = std::chrono::steady_clock::now();
        QTest::keyPress(ventanaQt, Qt::Key_Return);
        // The lookup empties the box when it has shown the article or the
        // not-found text; a station that answers later is waited for.
        while (!Texto(codBar).isEmpty()) {
            if (std::chrono::steady_clock::now() - inicio > std::chrono::seconds(5)) {
                error = "no answer to a scan within 5 s";
                return {};
            }
            QCoreApplication::processEvents();
        }
        const std::chrono::duration<double, std::micro> us =
            std::chrono::steady_clock::now() - inicio;
        duraciones.push_back(us.count());
        QTest::keyRelease(ventanaQt, Qt::Key_Return);
        if (codigo.rfind("74", 0) == 0 && Texto(precio).isEmpty())
            ++sinPrecio;
    }
    PruebaMensajes::Responder(std::nullopt);
    if (sinPrecio > 0)
        error = std::to_string(sinPrecio) + " scans of known articles showed no price";
    return duraciones;
}
