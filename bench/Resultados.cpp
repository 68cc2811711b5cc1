/*
 * Turns one run's measurements into two reports, a text table with fixed columns and an indented
 * JSON document. ResumirArranque first condenses raw start-up samples into the medians both
 * reports read. The helpers mostly come in pairs, one for text and one for JSON, and share a
 * convention: a ratio with a side at zero, or a latency without samples, was not measured and
 * appears as "-" in the table and null in the JSON. Error texts travel beside the figures, so a
 * failed part does not stop the rest of the report.
 */
#include "bench/Resultados.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

// The targets of the ratios to the floors: a scan handled and painted (median
// and p99), its instructions, and start-up time and memory.
struct Meta {
    double mediana, p99;
};
// Printed beside the ratios for the reader to compare; no code here passes or fails a run by them.
// A target of 0.9 asks the station to be faster than its floor: 900 us against 1000 us just meets
// it.
constexpr Meta kMetaAtendido{1.3, 2.0}, kMetaPintado{0.9, 1.2};
constexpr double kMetaInstrucciones = 1.4, kMetaArranque = 1.5, kMetaMemoria = 1.2;

// The values go straight to snprintf, so strings must be passed as c_str() and each type must
// match its specifier. The result holds at most 511 characters, which is why error texts of open
// length are often appended outside it.
std::string Formato(const char *formato, auto... valores)
{
    char linea[512];
    std::snprintf(linea, sizeof linea, formato, valores...);
    return linea;
}

// "1.23x", or "-" when either side was not measured.
std::string Razon(double estacion, double piso)
{
    // An empty Resumen holds zeros, so this one test covers missing samples and also keeps the
    // division from having a zero divisor.
    return estacion > 0 && piso > 0 ? Formato("%.2fx", estacion / piso) : std::string("-");
}

// Gives the ratio unrounded. A default QJsonValue is null, so the key stays in the object when
// there is nothing to divide.
QJsonValue RazonJson(double estacion, double piso)
{
    return estacion > 0 && piso > 0 ? QJsonValue(estacion / piso) : QJsonValue();
}

// An `articulos` of 0 means the row belongs to no catalogue, as with the bare line box, and prints
// "-". Without samples the figures become dashes too, since 0.0 would read as a very fast scan.
std::string Latencia(const char *nombre, std::int64_t articulos, const Resumen &s)
{
    const std::string n = articulos > 0 ? std::to_string(articulos) : "-";
    if (s.muestras == 0)
        return Formato("  %-24s %10s %7s %10s %10s %10s\n", nombre, n.c_str(), "-", "-", "-", "-");
    return Formato("  %-24s %10s %7d %10.1f %10.1f %10.1f\n", nombre, n.c_str(), s.muestras,
                   s.mediana, s.p99, s.maximo);
}

// The two empty strings fill the articles and scans columns, so the ratios stand under the median
// and p99 they were made from.
std::string Razones(const char *nombre, const Resumen &estacion, const Resumen &piso, Meta meta)
{
    return Formato("  %-24s %10s %7s %10s %10s   target %.1fx / %.1fx\n", nombre, "", "",
                   Razon(estacion.mediana, piso.mediana).c_str(),
                   Razon(estacion.p99, piso.p99).c_str(), meta.mediana, meta.p99);
}

// 2500000 instructions print as "2.500 M".
std::string Millones(double instrucciones)
{
    return instrucciones > 0 ? Formato("%.3f M", instrucciones / 1e6) : std::string("-");
}

std::string InstruccionesTexto(const ResultadoInstrucciones &i)
{
    std::string t = Formato("\n%-26s %10s %7s %10s %10s\n", "Instructions per scan", "articles",
                            "scans", "handled", "painted");
    // An error wins over a zero count, so the reason is shown when one is known.
    if (i.escaneos == 0 || !i.error.empty())
        return t + "  (" + (i.error.empty() ? std::string("not counted") : i.error) + ")\n";
    const std::string n = std::to_string(i.articulos);
    t += Formato("  %-24s %10s %7d %10s %10s\n", "fair floor (Qt)", n.c_str(), i.escaneos,
                 Millones(i.pisoAtendido).c_str(), Millones(i.pisoPintado).c_str());
    t += Formato("  %-24s %10s %7d %10s %10s\n", "station", n.c_str(), i.escaneos,
                 Millones(i.estacionAtendido).c_str(), Millones(i.estacionPintado).c_str());
    // Handling alone has a target; the painted ratio is there for information.
    t += Formato("  %-24s %10s %7s %10s %10s   target %.1fx / -\n", "station / fair floor", "", "",
                 Razon(i.estacionAtendido, i.pisoAtendido).c_str(),
                 Razon(i.estacionPintado, i.pisoPintado).c_str(), kMetaInstrucciones);
    return t;
}

QJsonValue InstruccionesJson(const ResultadoInstrucciones &i)
{
    // Readers can tell three cases apart: null when nothing was counted, an object with just
    // "error" when counting failed, and the figures otherwise.
    if (i.escaneos == 0 || !i.error.empty())
        return i.error.empty() ? QJsonValue()
                               : QJsonObject{{u"error"_s, QString::fromStdString(i.error)}};
    return QJsonObject{{u"articles"_s, qint64(i.articulos)},
                       {u"scans"_s, i.escaneos},
                       {u"station_handled"_s, i.estacionAtendido},
                       {u"station_painted"_s, i.estacionPintado},
                       {u"fair_floor_handled"_s, i.pisoAtendido},
                       {u"fair_floor_painted"_s, i.pisoPintado},
                       {u"ratio_handled"_s, RazonJson(i.estacionAtendido, i.pisoAtendido)},
                       {u"ratio_painted"_s, RazonJson(i.estacionPintado, i.pisoPintado)}};
}

QJsonValue LatenciaJson(const Resumen &s)
{
    // The empty braces make a null value, not an empty object.
    if (s.muestras == 0)
        return {};
    return QJsonObject{{u"scans"_s, s.muestras},
                       {u"median_us"_s, s.mediana},
                       {u"p99_us"_s, s.p99},
                       {u"max_us"_s, s.maximo}};
}

QJsonValue ArranqueJson(const ResultadoArranque &a)
{
    // An error replaces the figures altogether, so medians from a failed measurement are not
    // published.
    if (!a.error.empty())
        return QJsonObject{{u"error"_s, QString::fromStdString(a.error)}};
    return QJsonObject{{u"median_ms"_s, a.ms.mediana},
                       {u"median_ms_to_application"_s, a.msAplicacion.mediana},
                       {u"median_ms_to_window"_s, a.msVentana.mediana},
                       {u"median_peak_rss_mb"_s, a.mb.mediana}};
}

// The columns run first frame, memory, application, window, which is not the order of the fields;
// they must match the start-up heading in Tabla.
std::string ArranqueTexto(const char *nombre, const ResultadoArranque &a)
{
    if (!a.error.empty())
        return Formato("  %-24s %10s %12s %10s %10s   (%s)\n", nombre, "-", "-", "-", "-",
                       a.error.c_str());
    return Formato("  %-24s %10.1f %12.1f %10.1f %10.1f\n", nombre, a.ms.mediana, a.mb.mediana,
                   a.msAplicacion.mediana, a.msVentana.mediana);
}

} // namespace

// The fields are filled by position and four of them share a type, so a changed order in
// ResultadoArranque would still compile and put the times under the wrong names.
ResultadoArranque ResumirArranque(const Arranque &arranque)
{
    return {Resumir(arranque.msAplicacion), Resumir(arranque.msVentana), Resumir(arranque.ms),
            Resumir(arranque.mb), arranque.error};
}

std::string Tabla(const Resultados &r)
{
    std::string t = "VeltoEP benchmarks\n\nQuery plans\n";
    // Plans of all the catalogues come first, ahead of the latencies, so a "SCAN!" is seen before
    // the times it may explain.
    for (const auto &c : r.catalogos)
        for (const auto &p : c.planes) {
            std::string pasos;
            // The separator goes before each step but the first: two steps give "a | b".
            for (const auto &paso : p.pasos)
                pasos += (pasos.empty() ? "" : " | ") + paso;
            // The cast makes the 64-bit count match %lld on platforms where std::int64_t is a
            // plain long.
            t += Formato("  %-8lld %-11s %-5s %s\n", (long long)c.articulos, p.nombre.c_str(),
                         p.recorreTabla ? "SCAN!" : "ok", pasos.c_str());
        }
    t += Formato("\n%-26s %10s %7s %10s %10s %10s\n", "Scan latency, us", "articles", "scans",
                 "median", "p99", "max");
    for (const auto &c : r.catalogos) {
        t += Latencia("floor (sqlite3 C API)", c.articulos, c.piso);
        t += Latencia("floor, prepared per scan", c.articulos, c.pisoPreparando);
        t += Latencia("fair floor (Qt), handled", c.articulos, c.pisoQtAtendido);
        t += Latencia("fair floor (Qt), painted", c.articulos, c.pisoQtPintado);
        t += Latencia("station, handled", c.articulos, c.estacionAtendido);
        t += Latencia("station, painted", c.articulos, c.estacionPintado);
        // Laid out like Razones but without a target: the SQL floor has no window, so this ratio
        // includes the toolkit's cost as well.
        t += Formato("  %-24s %10s %7s %10s %10s\n", "handled / SQL floor", "", "",
                     Razon(c.estacionAtendido.mediana, c.piso.mediana).c_str(),
                     Razon(c.estacionAtendido.p99, c.piso.p99).c_str());
        t += Razones("handled / fair floor", c.estacionAtendido, c.pisoQtAtendido, kMetaAtendido);
        t += Razones("painted / fair floor", c.estacionPintado, c.pisoQtPintado, kMetaPintado);
        // Notes on failures follow the catalogue's rows, explaining any dashes above them.
        if (!c.errorPisoQt.empty())
            t += "    (fair floor: " + c.errorPisoQt + ")\n";
        if (!c.errorEstacion.empty())
            t += "    (" + c.errorEstacion + ")\n";
    }
    t += Latencia("bare QLineEdit, handled", 0, r.cajaAtendido);
    t += Latencia("bare QLineEdit, painted", 0, r.cajaPintado);
    if (!r.errorCaja.empty())
        t += "    (" + r.errorCaja + ")\n";
    const auto &f = r.formula;
    t += Formato("\n%-26s %10s\n", "Formula evaluation, ns", "median");
    t += Formato("  %-24s %10.1f\n", "muparser (kept parse)", f.muparserNs);
    t += Formato("  %-24s %10.1f\n", "AwkPrecio", f.awkNs);
    t += Formato("  %-24s %10s\n", "AwkPrecio / muparser", Razon(f.awkNs, f.muparserNs).c_str());
    t += Formato("\n%-26s %10s\n", "Per scan, ns", "median");
    t += Formato("  %-24s %10.1f\n", "replaced-file check", r.identidadNs);

    const auto &m = r.ventanaMinima, &e = r.estacion;
    const std::string titulo = "Start-up, median of " + std::to_string(r.corridasArranque);
    t += Formato("\n%-26s %10s %12s %10s %10s\n", titulo.c_str(), "frame ms", "peak RSS MB",
                 "app ms", "window ms");
    t += ArranqueTexto("minimal Qt window", m);
    t += ArranqueTexto("minimal window with text", r.ventanaConTexto);
    t += ArranqueTexto("station", e);
    // A station error passes 0 as its side, which Razon turns into "-" whatever medians were
    // gathered before the failure.
    t += Formato("  %-24s %10s %12s\n", "station / minimal",
                 Razon(e.error.empty() ? e.ms.mediana : 0, m.ms.mediana).c_str(),
                 Razon(e.error.empty() ? e.mb.mediana : 0, m.mb.mediana).c_str());
    const auto &x = r.ventanaConTexto;
    // Both sides must be free of errors here, since either one failing makes the comparison
    // meaningless.
    const bool conTexto = e.error.empty() && x.error.empty();
    t += Formato("  %-24s %10s %12s   target %.1fx / %.1fx\n", "station / with text",
                 Razon(conTexto ? e.ms.mediana : 0, x.ms.mediana).c_str(),
                 Razon(conTexto ? e.mb.mediana : 0, x.mb.mediana).c_str(), kMetaArranque,
                 kMetaMemoria);
    t += InstruccionesTexto(r.instrucciones);
    return t;
}

// Builds the document from the inside out, because a QJsonObject is copied into its parent when
// inserted and later changes to it would not show there.
QByteArray Json(const Resultados &r)
{
    QJsonArray catalogos;
    for (const auto &c : r.catalogos) {
        QJsonArray planes;
        for (const auto &p : c.planes) {
            QJsonArray pasos;
            for (const auto &paso : p.pasos)
                pasos.append(QString::fromStdString(paso));
            planes.append(QJsonObject{{u"query"_s, QString::fromStdString(p.nombre)},
                                      {u"steps"_s, pasos},
                                      {u"scan"_s, p.recorreTabla}});
        }
        QJsonObject o{
            {u"file"_s, QString::fromStdString(c.archivo)},
            {u"articles"_s, qint64(c.articulos)},
            {u"plans"_s, planes},
            {u"floor"_s, LatenciaJson(c.piso)},
            {u"floor_prepared_per_scan"_s, LatenciaJson(c.pisoPreparando)},
            {u"fair_floor_handled"_s, LatenciaJson(c.pisoQtAtendido)},
            {u"fair_floor_painted"_s, LatenciaJson(c.pisoQtPintado)},
            {u"station_handled"_s, LatenciaJson(c.estacionAtendido)},
            {u"station_painted"_s, LatenciaJson(c.estacionPintado)},
            {u"ratio_median"_s, RazonJson(c.estacionAtendido.mediana, c.piso.mediana)},
            {u"ratio_p99"_s, RazonJson(c.estacionAtendido.p99, c.piso.p99)},
            {u"fair_ratio_handled_median"_s,
             RazonJson(c.estacionAtendido.mediana, c.pisoQtAtendido.mediana)},
            {u"fair_ratio_handled_p99"_s, RazonJson(c.estacionAtendido.p99, c.pisoQtAtendido.p99)},
            {u"fair_ratio_painted_median"_s,
             RazonJson(c.estacionPintado.mediana, c.pisoQtPintado.mediana)},
            {u"fair_ratio_painted_p99"_s, RazonJson(c.estacionPintado.p99, c.pisoQtPintado.p99)}};
        // Error keys exist just when there is an error, unlike the measurements, whose keys remain
        // with null. A reader should test for the key's presence.
        if (!c.errorPisoQt.empty())
            o.insert(u"fair_floor_error"_s, QString::fromStdString(c.errorPisoQt));
        if (!c.errorEstacion.empty())
            o.insert(u"station_error"_s, QString::fromStdString(c.errorEstacion));
        catalogos.append(o);
    }
    const QJsonObject formula{{u"muparser_ns"_s, r.formula.muparserNs},
                              {u"awkprecio_ns"_s, r.formula.awkNs},
                              {u"ratio"_s, RazonJson(r.formula.awkNs, r.formula.muparserNs)}};
    const auto &m = r.ventanaMinima, &e = r.estacion;
    // Without this test a failed start-up could still give a ratio from the samples taken before
    // it failed.
    const bool ambos = m.error.empty() && e.error.empty();
    QJsonObject arranque{
        {u"runs"_s, r.corridasArranque},
        {u"minimal_window"_s, ArranqueJson(m)},
        {u"minimal_window_with_text"_s, ArranqueJson(r.ventanaConTexto)},
        {u"station"_s, ArranqueJson(e)},
        {u"ratio_time"_s, ambos ? RazonJson(e.ms.mediana, m.ms.mediana) : QJsonValue()},
        {u"ratio_memory"_s, ambos ? RazonJson(e.mb.mediana, m.mb.mediana) : QJsonValue()}};
    const auto &x = r.ventanaConTexto;
    // These two ratios are left out on an error, while ratio_time and ratio_memory above stay as
    // null, so a reader has to accept both forms.
    if (e.error.empty() && x.error.empty()) {
        arranque.insert(u"ratio_time_to_text_window"_s, RazonJson(e.ms.mediana, x.ms.mediana));
        arranque.insert(u"ratio_memory_to_text_window"_s, RazonJson(e.mb.mediana, x.mb.mediana));
    }
    QJsonObject caja{{u"handled"_s, LatenciaJson(r.cajaAtendido)},
                     {u"painted"_s, LatenciaJson(r.cajaPintado)}};
    if (!r.errorCaja.empty())
        caja.insert(u"error"_s, QString::fromStdString(r.errorCaja));
    QJsonObject raiz{
        {u"scan_latency"_s, catalogos}, {u"bare_line_box"_s, caja},
        {u"formula"_s, formula},        {u"replaced_file_check_ns"_s, r.identidadNs},
        {u"startup"_s, arranque},       {u"instructions"_s, InstruccionesJson(r.instrucciones)}};
    // QJsonObject keeps its keys sorted, so the output follows the alphabet and not the order of
    // insertion; arrays such as the catalogues and plan steps keep theirs.
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}
