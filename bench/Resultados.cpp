#include "bench/Resultados.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

constexpr double kMetaMediana = 1.5, kMetaP99 = 2.0, kMetaArranque = 1.5;

std::string Formato(const char *formato, auto... valores)
{
    char linea[512];
    std::snprintf(linea, sizeof linea, formato, valores...);
    return linea;
}

// "1.23x", or "-" when either side was not measured.
std::string Razon(double estacion, double piso)
{
    return estacion > 0 && piso > 0 ? Formato("%.2fx", estacion / piso) : std::string("-");
}

QJsonValue RazonJson(double estacion, double piso)
{
    return estacion > 0 && piso > 0 ? QJsonValue(estacion / piso) : QJsonValue();
}

std::string Latencia(const char *nombre, std::int64_t articulos, const Resumen &s)
{
    const std::string n = articulos > 0 ? std::to_string(articulos) : "-";
    if (s.muestras == 0)
        return Formato("  %-24s %10s %7s %10s %10s %10s\n", nombre, n.c_str(), "-", "-", "-", "-");
    return Formato("  %-24s %10s %7d %10.1f %10.1f %10.1f\n", nombre, n.c_str(), s.muestras,
                   s.mediana, s.p99, s.maximo);
}

QJsonValue LatenciaJson(const Resumen &s)
{
    if (s.muestras == 0)
        return {};
    return QJsonObject{{u"scans"_s, s.muestras},
                       {u"median_us"_s, s.mediana},
                       {u"p99_us"_s, s.p99},
                       {u"max_us"_s, s.maximo}};
}

QJsonValue ArranqueJson(const ResultadoArranque &a)
{
    if (!a.error.empty())
        return QJsonObject{{u"error"_s, QString::fromStdString(a.error)}};
    return QJsonObject{{u"median_ms"_s, a.ms.mediana},
                       {u"median_ms_to_application"_s, a.msAplicacion.mediana},
                       {u"median_ms_to_window"_s, a.msVentana.mediana},
                       {u"median_peak_rss_mb"_s, a.mb.mediana}};
}

std::string ArranqueTexto(const char *nombre, const ResultadoArranque &a)
{
    if (!a.error.empty())
        return Formato("  %-24s %10s %12s %10s %10s   (%s)\n", nombre, "-", "-", "-", "-",
                       a.error.c_str());
    return Formato("  %-24s %10.1f %12.1f %10.1f %10.1f\n", nombre, a.ms.mediana, a.mb.mediana,
                   a.msAplicacion.mediana, a.msVentana.mediana);
}

} // namespace

ResultadoArranque ResumirArranque(const Arranque &arranque)
{
    return {Resumir(arranque.msAplicacion), Resumir(arranque.msVentana), Resumir(arranque.ms),
            Resumir(arranque.mb), arranque.error};
}

std::string Tabla(const Resultados &r)
{
    std::string t = "VeltoEP benchmarks\n\nQuery plans\n";
    for (const auto &c : r.catalogos)
        for (const auto &p : c.planes) {
            std::string pasos;
            for (const auto &paso : p.pasos)
                pasos += (pasos.empty() ? "" : " | ") + paso;
            t += Formato("  %-8lld %-11s %-5s %s\n", (long long)c.articulos, p.nombre.c_str(),
                         p.recorreTabla ? "SCAN!" : "ok", pasos.c_str());
        }
    t += Formato("\n%-26s %10s %7s %10s %10s %10s\n", "Scan latency, us", "articles", "scans",
                 "median", "p99", "max");
    for (const auto &c : r.catalogos) {
        t += Latencia("floor (sqlite3 C API)", c.articulos, c.piso);
        t += Latencia("floor, prepared per scan", c.articulos, c.pisoPreparando);
        t += Latencia("station, handled", c.articulos, c.estacionAtendido);
        t += Latencia("station, painted", c.articulos, c.estacionPintado);
        t += Formato("  %-24s %10s %7s %10s %10s   target %.1fx / %.1fx\n", "handled / floor", "",
                     "", Razon(c.estacionAtendido.mediana, c.piso.mediana).c_str(),
                     Razon(c.estacionAtendido.p99, c.piso.p99).c_str(), kMetaMediana, kMetaP99);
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

    const auto &m = r.ventanaMinima, &e = r.estacion;
    const std::string titulo = "Start-up, median of " + std::to_string(r.corridasArranque);
    t += Formato("\n%-26s %10s %12s %10s %10s\n", titulo.c_str(), "frame ms", "peak RSS MB",
                 "app ms", "window ms");
    t += ArranqueTexto("minimal Qt window", m);
    t += ArranqueTexto("minimal window with text", r.ventanaConTexto);
    t += ArranqueTexto("station", e);
    t += Formato("  %-24s %10s %12s   target %.1fx\n", "station / minimal",
                 Razon(e.error.empty() ? e.ms.mediana : 0, m.ms.mediana).c_str(),
                 Razon(e.error.empty() ? e.mb.mediana : 0, m.mb.mediana).c_str(), kMetaArranque);
    const auto &x = r.ventanaConTexto;
    const bool conTexto = e.error.empty() && x.error.empty();
    t += Formato("  %-24s %10s %12s\n", "station / with text",
                 Razon(conTexto ? e.ms.mediana : 0, x.ms.mediana).c_str(),
                 Razon(conTexto ? e.mb.mediana : 0, x.mb.mediana).c_str());
    return t;
}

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
        QJsonObject o{{u"file"_s, QString::fromStdString(c.archivo)},
                      {u"articles"_s, qint64(c.articulos)},
                      {u"plans"_s, planes},
                      {u"floor"_s, LatenciaJson(c.piso)},
                      {u"floor_prepared_per_scan"_s, LatenciaJson(c.pisoPreparando)},
                      {u"station_handled"_s, LatenciaJson(c.estacionAtendido)},
                      {u"station_painted"_s, LatenciaJson(c.estacionPintado)},
                      {u"ratio_median"_s, RazonJson(c.estacionAtendido.mediana, c.piso.mediana)},
                      {u"ratio_p99"_s, RazonJson(c.estacionAtendido.p99, c.piso.p99)}};
        if (!c.errorEstacion.empty())
            o.insert(u"station_error"_s, QString::fromStdString(c.errorEstacion));
        catalogos.append(o);
    }
    const QJsonObject formula{{u"muparser_ns"_s, r.formula.muparserNs},
                              {u"awkprecio_ns"_s, r.formula.awkNs},
                              {u"ratio"_s, RazonJson(r.formula.awkNs, r.formula.muparserNs)}};
    const auto &m = r.ventanaMinima, &e = r.estacion;
    const bool ambos = m.error.empty() && e.error.empty();
    QJsonObject arranque{
        {u"runs"_s, r.corridasArranque},
        {u"minimal_window"_s, ArranqueJson(m)},
        {u"minimal_window_with_text"_s, ArranqueJson(r.ventanaConTexto)},
        {u"station"_s, ArranqueJson(e)},
        {u"ratio_time"_s, ambos ? RazonJson(e.ms.mediana, m.ms.mediana) : QJsonValue()},
        {u"ratio_memory"_s, ambos ? RazonJson(e.mb.mediana, m.mb.mediana) : QJsonValue()}};
    QJsonObject caja{{u"handled"_s, LatenciaJson(r.cajaAtendido)},
                     {u"painted"_s, LatenciaJson(r.cajaPintado)}};
    if (!r.errorCaja.empty())
        caja.insert(u"error"_s, QString::fromStdString(r.errorCaja));
    QJsonObject raiz{{u"scan_latency"_s, catalogos},
                     {u"bare_line_box"_s, caja},
                     {u"formula"_s, formula},
                     {u"startup"_s, arranque}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}
