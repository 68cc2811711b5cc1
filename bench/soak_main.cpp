// The soak run: many scans through the station's real window (offscreen) on
// one catalogue, watching the process's resident memory, the scans' errors
// and the database file, which a run of lookups must leave as it was.
//
//     velto_soak [--scans N] CATALOGUE
#include "base/ErrorSistema.h"
#include "bench/Catalogo.h"
#include "bench/EscaneoVentana.h"
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <string>

using namespace Qt::StringLiterals;

namespace
{
// In a line such as "VmRSS:   20480 kB", substr(6) drops the label, and stol skips the blanks and
// stops at the unit, giving 20480. Without such a line the result is -1.
long RssKb()
{
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
        if (linea.rfind("VmRSS:", 0) == 0)
            return std::stol(linea.substr(6));
    return -1;
}

// The file is streamed through the hash and not loaded whole, so even a large catalogue adds
// little to the memory being watched. A file that cannot be read gives an empty result.
QByteArray Huella(const QString &archivo)
{
    QFile f(archivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return {};
    return h.result().toHex();
}

// The && chain stops at the first step that fails and leaves n at 0; finalize and close both
// accept the null pointers this can leave.
std::int64_t Articulos(const std::string &archivo)
{
    sqlite3 *db = nullptr;
    std::int64_t n = 0;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "select count(*) from Productos", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}
} // namespace

int main(int argc, char **argv)
{
    int escaneos = 100000;
    std::string archivo;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scans") == 0 && i + 1 < argc)
            escaneos = std::atoi(argv[++i]);
        else
            archivo = argv[i];
    }
    if (archivo.empty() || escaneos <= 0) {
        std::fprintf(stderr, "usage: %s [--scans N] CATALOGUE\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString ruta = QFileInfo(QString::fromStdString(archivo)).absoluteFilePath();
    // Taken before the connection is opened and again after the last scan, so a write made while
    // connecting or loading the preferences would show as well.
    const QByteArray antes = Huella(ruta);
    const auto codigos = Catalogo::CodigosDeEscaneo(Articulos(archivo), escaneos, 11);
    try {
        AjustesBD ajustes;
        ajustes.proveedor = u"SQLite"_s;
        ConectarBD(ruta, QString(), ajustes);
        CargarPreferencias();
    } catch (const ErrorSistema &e) {
        std::fprintf(stderr, "cannot open the catalogue: %s\n", qPrintable(e.descripcion()));
        return 1;
    }
    PruebaMensajes::Responder(RespuestaMensaje::Aceptar);

    frmProductos ventana;
    auto *codBar = ventana.findChild<QWidget *>(u"txtCodBar"_s);
    auto *precio = ventana.findChild<QWidget *>(u"txtPrecio"_s);
    // Both are found by object name, so renaming either one in frmProductos ends the run here and
    // not at a null pointer in the callbacks below.
    if (!codBar || !precio) {
        std::fprintf(stderr, "frmProductos has no txtCodBar and txtPrecio\n");
        return 1;
    }
    int sinPrecio = 0;
    // The first callback reads the code box. The second counts codes that belong to an article but
    // left the price empty; other codes are not counted, since they have no price to show.
    Escaner escaner(
        ventana, [codBar] { return codBar->property("Text").toString(); },
        [&](const std::string &codigo) {
            if (Catalogo::EsDeArticulo(codigo) && precio->property("Text").toString().isEmpty())
                ++sinPrecio;
        });
    if (!escaner.Activar()) {
        std::fprintf(stderr, "%s\n", escaner.escaneos.error.c_str());
        return 1;
    }
    // The times are not wanted here; their lists keep one capacity, so they
    // add nothing to the memory watched.
    escaner.escaneos.atendido.reserve(1000);
    escaner.escaneos.pintado.reserve(1000);

    std::printf("scans                %d on %s\n", escaneos, archivo.c_str());
    std::printf("resident at start    %ld kB\n", RssKb());
    int hechos = 0, fallidos = 0;
    for (const std::string &codigo : codigos) {
        if (!escaner.Escanear(codigo)) {
            ++fallidos;
            // A failed scan is counted and the run goes on, so its error text is removed before
            // the next scan.
            escaner.escaneos.error.clear();
        }
        // Clearing a vector keeps its buffer, while an entry beyond the 1000 reserved would make
        // it grow in the middle of the run.
        if (escaner.escaneos.atendido.size() == 1000) {
            escaner.escaneos.atendido.clear();
            escaner.escaneos.pintado.clear();
        }
        // Printed once, and not at all in a run of fewer than 10000 scans. Set beside the last
        // figure, it tells steady growth from the memory taken by the first scans.
        if (++hechos == 10000)
            std::printf("resident after 10000 %ld kB\n", RssKb());
    }
    std::printf("resident at the end  %ld kB\n", RssKb());
    std::printf("errors               %d (%d failed scans, %d known articles without a price)\n",
                fallidos + sinPrecio, fallidos, sinPrecio);
    const QByteArray despues = Huella(ruta);
    // Two failed readings would compare as equal, so an empty first hash counts as a changed file.
    const bool igual = !antes.isEmpty() && antes == despues;
    std::printf("database unchanged   %s (sha256 %s)\n", igual ? "yes" : "NO", despues.constData());
    // One article without a price is enough for status 1, even if the file is unchanged.
    return igual && fallidos + sinPrecio == 0 ? 0 : 1;
}
