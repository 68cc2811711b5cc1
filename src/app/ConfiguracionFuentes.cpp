#include "app/ConfiguracionFuentes.h"

#include <filesystem>
#include <system_error>

namespace
{
bool propia = false; // Elegir named the station's file

// The program's folder, known before the application is: its link in /proc.
std::filesystem::path CarpetaPrograma()
{
    std::error_code error;
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : programa.parent_path();
}
} // namespace

void ConfiguracionFuentes::Elegir()
{
    if (qEnvironmentVariableIsSet(Variable))
        return;
    const std::filesystem::path carpeta = CarpetaPrograma();
    if (carpeta.empty())
        return;
    const std::filesystem::path archivo = carpeta / "fonts.conf";
    std::error_code error;
    if (!std::filesystem::is_regular_file(archivo, error))
        return;
    propia = qputenv(Variable, QByteArray::fromStdString(archivo.string()));
}

std::optional<ConfiguracionFuentes::Eleccion> ConfiguracionFuentes::Elegida()
{
    return Eleccion{qEnvironmentVariable(Variable), qEnvironmentVariableIsSet(Variable) && !propia};
}
