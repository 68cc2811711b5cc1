// velto_bench_sqlserver: requests, round trips and scan latency on the
// production path, against the SQL Server test server on loopback.
#include "app/Aplicacion.h"
#include "bench/EscaneoSqlServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    int escaneos = 200;
    std::string tienda;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scans" && i + 1 < argc)
            escaneos = std::atoi(argv[++i]);
        else if (a.rfind("--", 0) == 0 || !tienda.empty())
            return std::fprintf(stderr, "usage: %s [--scans N] [SHOP.db]\n", argv[0]), 2;
        else
            tienda = a;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and the login file of its own: nothing of the user's is read or written.
    QTemporaryDir carpeta;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta.filePath(u"config"_s)));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(carpeta.filePath(u"etc"_s)));
    // The test server's login, in the file a station reads it from.
    QDir().mkpath(carpeta.filePath(u"config/veltoep"_s));
    QFile credenciales(carpeta.filePath(u"config/veltoep/credenciales"_s));
    if (!credenciales.open(QIODevice::WriteOnly) ||
        !credenciales.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        credenciales.write("Usuario=sa\nClave=pzdwhotlue5\n") < 0)
        return std::fprintf(stderr, "velto_bench_sqlserver: cannot write the login file\n"), 1;
    credenciales.close();
    const auto app = Aplicacion::Crear(argc, argv);
    if (tienda.empty()) // the demo shop, which the build leaves next to the program's folder
        tienda = (QCoreApplication::applicationDirPath() + u"/../TiendaDemo.db"_s).toStdString();
    // The server gets a copy, so the shop itself is never open to anyone else.
    const QString copia = carpeta.filePath(u"tienda.db"_s);
    if (escaneos < 1 || !QFile::copy(QString::fromStdString(tienda), copia))
        return std::fprintf(stderr, "velto_bench_sqlserver: cannot read %s\n", tienda.c_str()), 1;

    const std::vector<CasoSqlServer> casos = {
        {"one price row", "7864521000030", true},
        {"four price rows, mixed types", "7864521000016", true},
        {"not found", "0000000000000", false},
    };
    std::printf("Production path: ODBC, FreeTDS, the SQL Server test server on loopback\n"
                "(per scan, after a first scan; handled ms: median and p99 of %d scans)\n\n",
                escaneos);
    std::printf("%-30s %8s %11s %17s %17s %10s\n", "", "", "", "0 ms per answer", "1 ms per answer",
                "1 ms");
    std::printf("%-30s %8s %11s %8s %8s %8s %8s %10s\n", "case", "requests", "round trips",
                "median", "p99", "median", "p99", "floor");
    const ResultadoSqlServer sin = MedirSqlServer(copia.toStdString(), casos, 0, escaneos);
    const ResultadoSqlServer con = MedirSqlServer(copia.toStdString(), casos, 1, escaneos);
    for (const ResultadoSqlServer *r : {&sin, &con})
        if (!r->error.empty())
            return std::fprintf(stderr, "velto_bench_sqlserver: %s\n", r->error.c_str()), 1;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const MedidaSqlServer &a = sin.casos[i], &b = con.casos[i];
        // The floor: the round trips alone at 1 ms each, as a 1 ms link costs them.
        std::printf("%-30s %8d %11d %8.2f %8.2f %8.2f %8.2f %10.2f\n", a.nombre.c_str(),
                    b.peticiones, b.vueltas, a.ms.mediana, a.ms.p99, b.ms.mediana, b.ms.p99,
                    double(b.vueltas));
    }
    return 0;
}
