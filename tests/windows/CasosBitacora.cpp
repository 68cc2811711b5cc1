#include "CasosWindows.h"

#include "base/Bitacora.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <windows.h>

// The log file of a Windows station: where it is, one line per report with
// its time, and the move aside when it is full.
namespace CasosWindows
{
namespace
{

std::string Temporal()
{
    char carpeta[MAX_PATH];
    GetTempPathA(MAX_PATH, carpeta);
    return std::string(carpeta) + "velto-bitacora";
}

std::string Leer(const std::string &ruta)
{
    std::ifstream archivo(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
}

void Borrar(const std::string &carpeta)
{
    for (const char *nombre : {"\\veltoep.log", "\\veltoep.log.1", "\\veltoep.log.2"})
        DeleteFileA((carpeta + nombre).c_str());
    RemoveDirectoryA(carpeta.c_str());
}

void Ruta(Fallos &f, int)
{
    PruebaBitacora::UsarArchivo("", Bitacora::TamanoMaximo);
    char local[MAX_PATH] = {};
    GetEnvironmentVariableA("LOCALAPPDATA", local, MAX_PATH);
    COMPROBAR(f, local[0] != '\0');
    COMPROBAR(f, Bitacora::RutaArchivo() == std::string(local) + "\\veltoep\\veltoep.log");
}

void UnaLineaPorInforme(Fallos &f, int)
{
    const std::string carpeta = Temporal();
    Borrar(carpeta); // the folder is made with the first line
    PruebaBitacora::UsarArchivo(carpeta + "\\veltoep.log", Bitacora::TamanoMaximo);
    Bitacora::EscribirLinea("Error 5 (5): Acceso denegado a «año»");
    Bitacora::EscribirLinea("Error 20013 (4E2D): otra");
    const std::regex lineas(
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Error 5 \\(5\\): "
        "Acceso denegado a «año»\r\n"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Error 20013 \\(4E2D\\): otra\r\n");
    COMPROBAR(f, std::regex_match(Leer(carpeta + "\\veltoep.log"), lineas));
    Borrar(carpeta);
}

void AlLlenarseSeAparta(Fallos &f, int)
{
    const std::string carpeta = Temporal();
    Borrar(carpeta);
    const std::string ruta = carpeta + "\\veltoep.log";
    // Each line is 20 + 9 + 2 = 31 bytes: three fit in 100, the fourth moves
    // the file aside.
    PruebaBitacora::UsarArchivo(ruta, 100);
    for (int i = 1; i <= 8; ++i)
        Bitacora::EscribirLinea("informe " + std::to_string(i));
    const std::string actual = Leer(ruta);
    const std::string anterior = Leer(ruta + ".1");
    COMPROBAR(f, actual.size() == 2 * 31 && anterior.size() == 3 * 31);
    COMPROBAR(f, anterior.find("informe 4\r\n") == 20);
    COMPROBAR(f, anterior.rfind("informe 6\r\n") == anterior.size() - 11);
    COMPROBAR(f, actual.find("informe 7\r\n") == 20);
    COMPROBAR(f, actual.rfind("informe 8\r\n") == actual.size() - 11);
    COMPROBAR(f, GetFileAttributesA((ruta + ".2").c_str()) == INVALID_FILE_ATTRIBUTES);
    // A line longer than the limit still goes in, alone.
    Bitacora::EscribirLinea(std::string(200, 'x'));
    COMPROBAR(f, Leer(ruta).size() == 20 + 200 + 2);
    Borrar(carpeta);
    PruebaBitacora::UsarArchivo("", Bitacora::TamanoMaximo);
}

} // namespace

std::vector<Caso> Bitacora()
{
    return {{"el archivo en la carpeta de datos", Ruta},
            {"una línea por informe", UnaLineaPorInforme},
            {"al llenarse se aparta", AlLlenarseSeAparta}};
}

} // namespace CasosWindows
