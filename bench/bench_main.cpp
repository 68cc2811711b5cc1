#include "bench/Arranque.h"
#include "bench/Catalogo.h"
#include "bench/CostoFormula.h"
#include "bench/EscaneoEstacion.h"
#include "bench/Piso.h"
#include "bench/PlanConsultas.h"
#include "bench/Resultados.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

struct Opciones {
    int escaneos = 10000;
    int calentamiento = 1000; // scans run first and not counted, on both sides
    int corridas = 10;
    int lotesFormula = 200;
    std::string json = "results.json";
    std::vector<std::string> entornoEstacion;
    std::vector<std::string> catalogos;
};

[[noreturn]] void Uso(const char *programa)
{
    std::fprintf(stderr,
                 "usage: %s [--scans N] [--warmup N] [--runs N] [--formula-batches N]\n"
                 "          [--json FILE] [--station-env NAME=VALUE]... CATALOGUE...\n",
                 programa);
    std::exit(2);
}

Opciones LeerOpciones(int argc, char **argv)
{
    Opciones o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool conValor = i + 1 < argc;
        if (a == "--scans" && conValor)
            o.escaneos = std::atoi(argv[++i]);
        else if (a == "--warmup" && conValor)
            o.calentamiento = std::atoi(argv[++i]);
        else if (a == "--runs" && conValor)
            o.corridas = std::atoi(argv[++i]);
        else if (a == "--formula-batches" && conValor)
            o.lotesFormula = std::atoi(argv[++i]);
        else if (a == "--json" && conValor)
            o.json = argv[++i];
        else if (a == "--station-env" && conValor)
            o.entornoEstacion.emplace_back(argv[++i]);
        else if (a.rfind("--", 0) == 0)
            Uso(argv[0]);
        else
            o.catalogos.push_back(a);
    }
    if (o.catalogos.empty() || o.escaneos < 1 || o.calentamiento < 0 || o.corridas < 1 ||
        o.lotesFormula < 1)
        Uso(argv[0]);
    return o;
}

std::int64_t Articulos(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "select max(IdProducto) from Productos", -1, &st, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const std::int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (n < 1)
        throw std::runtime_error("no articles in Productos");
    return n;
}

// Drops the warm-up scans and summarises the rest.
Resumen Contados(std::vector<double> muestras, int calentamiento)
{
    if (muestras.size() > std::size_t(calentamiento))
        muestras.erase(muestras.begin(), muestras.begin() + calentamiento);
    return Resumir(std::move(muestras));
}

ResultadoCatalogo MedirCatalogo(const std::string &archivo, const Opciones &o)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(archivo + ": " + error);
    }
    ResultadoCatalogo c;
    c.archivo = archivo;
    try {
        c.articulos = Articulos(db);
        c.planes = PlanesDeConsultas(db);
        const auto codigos =
            Catalogo::CodigosDeEscaneo(c.articulos, o.calentamiento + o.escaneos, 7);
        c.piso = Contados(MedirPiso(db, codigos, Preparacion::UnaVez), o.calentamiento);
        c.pisoPreparando =
            Contados(MedirPiso(db, codigos, Preparacion::CadaEscaneo), o.calentamiento);
        sqlite3_close(db);
        db = nullptr;
        const Escaneos estacion = MedirEstacion(archivo, codigos);
        c.estacionAtendido = Contados(estacion.atendido, o.calentamiento);
        c.estacionPintado = Contados(estacion.pintado, o.calentamiento);
        c.errorEstacion = estacion.error;
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return c;
}

ResultadoArranque MedirPrograma(const QString &programa, const std::string &argumento,
                                const std::vector<std::string> &entorno, int corridas)
{
    if (!QFileInfo(programa).isExecutable())
        return {{}, {}, {}, {}, QFileInfo(programa).fileName().toStdString() + " is missing"};
    return ResumirArranque(MedirArranque(programa.toStdString(), argumento, entorno, corridas));
}

} // namespace

// velto_bench: scan latency against its floor, formula cost and start-up,
// printed as a table and written as JSON.
int main(int argc, char **argv)
{
    const Opciones o = LeerOpciones(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Resultados r;
    try {
        for (const auto &archivo : o.catalogos)
            r.catalogos.push_back(MedirCatalogo(archivo, o));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velto_bench: %s\n", e.what());
        return 1;
    }
    const Escaneos caja =
        EscanearCajaSimple(Catalogo::CodigosDeEscaneo(1000, o.calentamiento + o.escaneos, 7));
    r.cajaAtendido = Contados(caja.atendido, o.calentamiento);
    r.cajaPintado = Contados(caja.pintado, o.calentamiento);
    r.errorCaja = caja.error;
    r.formula = MedirFormulas(o.lotesFormula, 1000);

    const QString carpeta = QCoreApplication::applicationDirPath() + u'/';
    r.corridasArranque = o.corridas;
    r.ventanaMinima = MedirPrograma(carpeta + u"velto_ventana_minima"_s, {}, {}, o.corridas);
    r.ventanaConTexto = MedirPrograma(carpeta + u"velto_ventana_minima"_s, "texto", {}, o.corridas);
    // The station's start-up runs next to the program and the demo shop, with
    // the demo's registry, as scripts/run-demo.sh starts it.
    const QString raiz = QFileInfo(carpeta + u".."_s).absoluteFilePath() + u'/';
    std::vector<std::string> entorno{"XDG_CONFIG_DIRS=" + (raiz + u"demo-xdg/etc"_s).toStdString(),
                                     "XDG_CONFIG_HOME=" +
                                         (raiz + u"demo-xdg/config"_s).toStdString()};
    entorno.insert(entorno.end(), o.entornoEstacion.begin(), o.entornoEstacion.end());
    r.estacion = MedirPrograma(raiz + u"velto_arranque_estacion"_s, {}, entorno, o.corridas);

    std::fputs(Tabla(r).c_str(), stdout);
    QFile json(QString::fromStdString(o.json));
    if (!json.open(QIODevice::WriteOnly | QIODevice::Truncate) || json.write(Json(r)) < 0) {
        std::fprintf(stderr, "velto_bench: cannot write %s\n", o.json.c_str());
        return 1;
    }
    std::printf("\nJSON: %s\n", o.json.c_str());
    return 0;
}
