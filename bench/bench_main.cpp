/*
 * Measures scans on the station and on its floors over one or more catalogues, then formulas, the
 * file identity and process start-up, and gathers it all in one Resultados. After reading the
 * options, main either does that normal run or, with --count-instructions, acts as the probe that
 * MedirInstrucciones starts by running this same program under callgrind. Warm-up scans are timed
 * with the others and dropped by Contados before the summary. The table and the JSON come at the
 * very end, so a catalogue that throws leaves neither.
 */
#include "app/Aplicacion.h"
#include "bench/Arranque.h"
#include "bench/Catalogo.h"
#include "bench/CostoFormula.h"
#include "bench/EscaneoEstacion.h"
#include "bench/Piso.h"
#include "bench/PlanConsultas.h"
#include "bench/Resultados.h"
#include "data/client/IdentidadArchivo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

struct Opciones {
    int escaneos = 10000;
    int calentamiento = 1000; // scans run first and not counted, on both sides
    int corridas = 10;
    int lotesFormula = 200;
    int turno = 100;       // scans a window takes in a row before the other's turn
    int instrucciones = 0; // scans counted under callgrind; 0: none
    bool sonda = false;    // this process is the one callgrind runs
    std::string json = "results.json";
    std::vector<std::string> entornoEstacion;
    // Kept in command-line order; the last one also serves the identity and instruction measures.
    std::vector<std::string> catalogos;
};

[[noreturn]] void Uso(const char *programa)
{
    std::fprintf(stderr,
                 "usage: %s [--scans N] [--warmup N] [--runs N] [--formula-batches N]\n"
                 "          [--turn N] [--instructions N] [--json FILE]\n"
                 "          [--station-env NAME=VALUE]... CATALOGUE...\n",
                 programa);
    // Status 2 sets a wrong command line apart from 1, a measurement that failed.
    std::exit(2);
}

Opciones LeerOpciones(int argc, char **argv)
{
    Opciones o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last fails each conValor test and falls through
        // to the "--" test, which ends in Uso.
        const bool conValor = i + 1 < argc;
        if (a == "--scans" && conValor)
            o.escaneos = std::atoi(argv[++i]);
        else if (a == "--warmup" && conValor)
            o.calentamiento = std::atoi(argv[++i]);
        else if (a == "--runs" && conValor)
            o.corridas = std::atoi(argv[++i]);
        else if (a == "--formula-batches" && conValor)
            o.lotesFormula = std::atoi(argv[++i]);
        else if (a == "--turn" && conValor)
            o.turno = std::atoi(argv[++i]);
        else if (a == "--instructions" && conValor)
            o.instrucciones = std::atoi(argv[++i]);
        else if (a == "--count-instructions")
            o.sonda = true;
        else if (a == "--json" && conValor)
            o.json = argv[++i];
        else if (a == "--station-env" && conValor)
            o.entornoEstacion.emplace_back(argv[++i]);
        else if (a.rfind("--", 0) == 0)
            Uso(argv[0]);
        else
            o.catalogos.push_back(a);
    }
    // atoi gives 0 for text that is no number, so "--scans abc" is turned down here as fewer than
    // one scan.
    if (o.catalogos.empty() || o.escaneos < 1 || o.calentamiento < 0 || o.corridas < 1 ||
        o.lotesFormula < 1 || o.turno < 1 || o.instrucciones < 0)
        Uso(argv[0]);
    return o;
}

// The result is the highest IdProducto, not a number of rows, so the two agree only where the ids
// run from 1 without gaps.
std::int64_t Articulos(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "select max(IdProducto) from Productos", -1, &st, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // On an empty table max still gives one row, holding NULL; that reads as 0 and ends in the
    // exception below.
    const std::int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (n < 1)
        throw std::runtime_error("no articles in Productos");
    return n;
}

// Drops the warm-up scans and summarises the rest.
Resumen Contados(std::vector<double> muestras, int calentamiento)
{
    // With 1000 warm-up scans and 11000 samples, the last 10000 remain. A series no longer than
    // the warm-up is summarised whole, not emptied.
    if (muestras.size() > std::size_t(calentamiento))
        muestras.erase(muestras.begin(), muestras.begin() + calentamiento);
    return Resumir(std::move(muestras));
}

ResultadoCatalogo MedirCatalogo(const std::string &archivo, const Opciones &o)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The text belongs to the handle, so it is copied before the close; a failed open usually
        // still leaves a handle to close.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(archivo + ": " + error);
    }
    ResultadoCatalogo c;
    c.archivo = archivo;
    try {
        c.articulos = Articulos(db);
        c.planes = PlanesDeConsultas(db);
        // One list of codes serves both floors and both windows, so their figures come from the
        // same scans in the same order.
        const auto codigos =
            Catalogo::CodigosDeEscaneo(c.articulos, o.calentamiento + o.escaneos, 7);
        c.piso = Contados(MedirPiso(db, codigos, Preparacion::UnaVez), o.calentamiento);
        c.pisoPreparando =
            Contados(MedirPiso(db, codigos, Preparacion::CadaEscaneo), o.calentamiento);
        sqlite3_close(db);
        // The handler below closes db again if a later measure throws; sqlite3_close does nothing
        // with null, so the handle is not closed twice.
        db = nullptr;
        const EscaneosPar par = MedirEstacionYPiso(archivo, codigos, o.turno);
        c.pisoQtAtendido = Contados(par.piso.atendido, o.calentamiento);
        c.pisoQtPintado = Contados(par.piso.pintado, o.calentamiento);
        c.errorPisoQt = par.piso.error;
        // A station that failed its scans, or drew no price, has no figures.
        c.errorEstacion = par.estacion.error;
        if (c.errorEstacion.empty()) {
            c.estacionAtendido = Contados(par.estacion.atendido, o.calentamiento);
            c.estacionPintado = Contados(par.estacion.pintado, o.calentamiento);
        }
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return c;
}

// A file that cannot be opened gives 0 here, whereas one that opens but holds no articles makes
// Articulos throw.
std::int64_t ArticulosDe(const std::string &archivo)
{
    sqlite3 *db = nullptr;
    std::int64_t n = 0;
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        n = Articulos(db);
    sqlite3_close(db);
    return n;
}

// The scans callgrind counts: the largest catalogue's, a tenth of them
// (at least 20) warming up first.
int CalentamientoSonda(int escaneos)
{
    // So 50 counted scans warm up with 20, and 1000 with 100.
    return std::max(20, escaneos / 10);
}

// Runs this program again under callgrind on the last catalogue and reads the
// instructions of each measure from the dumps it writes.
ResultadoInstrucciones MedirInstrucciones(const Opciones &o)
{
    ResultadoInstrucciones r;
    r.escaneos = o.instrucciones;
    const QString valgrind = QStandardPaths::findExecutable(u"valgrind"_s);
    if (valgrind.isEmpty()) {
        r.error = "valgrind is not installed";
        return r;
    }
    // The folder and the dumps in it are deleted when this object goes out of scope, so they must
    // be read before the method returns.
    QTemporaryDir carpeta;
    const std::string catalogo = o.catalogos.back();
    r.articulos = ArticulosDe(catalogo);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Collection is off at the start, so the child's start-up is not counted. --count-instructions
    // sends the child's main down the probe branch, and --scans carries the same number that the
    // totals are divided by further down.
    p.start(valgrind, {u"--tool=callgrind"_s, u"--collect-atstart=no"_s,
                       u"--callgrind-out-file="_s + carpeta.filePath(u"cg.out"_s),
                       QCoreApplication::applicationFilePath(), u"--count-instructions"_s,
                       u"--scans"_s, QString::number(o.instrucciones), u"--warmup"_s,
                       QString::number(CalentamientoSonda(o.instrucciones)),
                       QString::fromStdString(catalogo)});
    // The wait lasts thirty minutes at most. The probe prints its error on standard output, which
    // is kept for the message below, while its standard error passes straight through.
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        r.error =
            "the run under callgrind failed: " + p.readAllStandardOutput().trimmed().toStdString();
        return r;
    }
    // The keys must match the names in the dumps letter by letter. The pointers lead into r, so
    // each figure found is stored directly in the result.
    const std::map<std::string, double *> medidas{{"station handled", &r.estacionAtendido},
                                                  {"station painted", &r.estacionPintado},
                                                  {"floor handled", &r.pisoAtendido},
                                                  {"floor painted", &r.pisoPintado}};
    for (const QFileInfo &archivo : QDir(carpeta.path()).entryInfoList(QDir::Files)) {
        QFile f(archivo.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        double *destino = nullptr;
        while (!f.atEnd()) {
            const QByteArray linea = f.readLine().trimmed();
            if (linea.startsWith("desc: Trigger: Client Request: ")) {
                // The prefix tested above is 31 characters long, so the rest is the bare name. A
                // name that is not in the map leaves destino null, and that dump's totals are
                // ignored.
                const auto m = medidas.find(linea.mid(31).toStdString());
                destino = m == medidas.end() ? nullptr : m->second;
            } else if (destino && (linea.startsWith("summary: ") || linea.startsWith("totals: "))) {
                *destino = linea.mid(linea.indexOf(' ') + 1).toDouble() / o.instrucciones;
                // The first summary or totals line after a known name settles the file. It is
                // stored per scan: 5000000 instructions over 50 scans give 100000.
                break;
            }
        }
    }
    // A figure still at 0 was found in no dump; the error is set, but the figures that were found
    // stay in r.
    if (r.estacionAtendido == 0 || r.pisoAtendido == 0 || r.estacionPintado == 0 ||
        r.pisoPintado == 0)
        r.error = "callgrind's dumps lack a measure";
    return r;
}

// What each scan adds to notice a SQLite file replaced under the station:
// the file's identity, taken as the lookup takes it, in batches of 1,000.
double MedirIdentidad(const std::string &archivo)
{
    const QString ruta = QString::fromStdString(archivo);
    std::vector<double> lotes;
    // If the file is not there, the result is 0 and not a time.
    for (int lote = 0; lote < 50; ++lote) {
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 0; i < 1000; ++i)
            if (!IdentidadDe(ruta).existe)
                return 0;
        // Time per call: a batch that took 2000000 ns stores 2000.
        lotes.push_back(double(reloj.nsecsElapsed()) / 1000);
    }
    // The median of the 50 batches hardly moves when a few of them are held up by other work on
    // the machine.
    return Resumir(lotes).mediana;
}

ResultadoArranque MedirPrograma(const QString &programa, const std::string &argumento,
                                const std::vector<std::string> &entorno, int corridas)
{
    // A program that is not there turns into an error text in its own result, so the remaining
    // measures still run.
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
    // This must come before the application is created, since Qt picks its platform plugin then. A
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = Aplicacion::Crear(argc, argv);
    // The probe ends here without table or JSON, and its error goes to standard output because
    // that is the channel the parent process reads.
    if (o.sonda) {
        const std::string &catalogo = o.catalogos.back();
        const std::string error = ContarInstrucciones(
            catalogo,
            Catalogo::CodigosDeEscaneo(ArticulosDe(catalogo), o.calentamiento + o.escaneos, 7),
            o.calentamiento);
        if (!error.empty())
            std::printf("%s\n", error.c_str());
        return error.empty() ? 0 : 1;
    }
    Resultados r;
    try {
        for (const auto &archivo : o.catalogos)
            r.catalogos.push_back(MedirCatalogo(archivo, o));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velto_bench: %s\n", e.what());
        return 1;
    }
    // The codes are made for 1000 articles whatever the catalogues hold, with the same numbers of
    // warm-up and counted scans.
    const Escaneos caja =
        EscanearCajaSimple(Catalogo::CodigosDeEscaneo(1000, o.calentamiento + o.escaneos, 7));
    r.cajaAtendido = Contados(caja.atendido, o.calentamiento);
    r.cajaPintado = Contados(caja.pintado, o.calentamiento);
    r.errorCaja = caja.error;
    r.formula = MedirFormulas(o.lotesFormula, 1000);
    r.identidadNs = MedirIdentidad(o.catalogos.back());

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
    // The pairs given with --station-env go behind the demo's two and do not replace the list.
    entorno.insert(entorno.end(), o.entornoEstacion.begin(), o.entornoEstacion.end());
    r.estacion = MedirPrograma(raiz + u"velto_arranque_estacion"_s, {}, entorno, o.corridas);

    if (o.instrucciones > 0)
        r.instrucciones = MedirInstrucciones(o);

    std::fputs(Tabla(r).c_str(), stdout);
    QFile json(QString::fromStdString(o.json));
    // By now the table has been printed, so a JSON file that cannot be written costs the exit
    // status but not the figures on screen.
    if (!json.open(QIODevice::WriteOnly | QIODevice::Truncate) || json.write(Json(r)) < 0) {
        std::fprintf(stderr, "velto_bench: cannot write %s\n", o.json.c_str());
        return 1;
    }
    std::printf("\nJSON: %s\n", o.json.c_str());
    return 0;
}
