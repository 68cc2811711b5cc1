#include "app/ConfiguracionFuentes.h"

#include <fontconfig/fontconfig.h>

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

// Made fontconfig's configuration here, before Qt starts it: its own start
// would also read every sample configuration the system has (to describe
// them to fc-conflist), which costs more than the rest of it together.
// Should it fail, fontconfig's start reads the same file and reports why.
void Cargar(const std::filesystem::path &archivo)
{
    FcConfig *configuracion = FcConfigCreate();
    if (!configuracion)
        return;
    const auto *ruta = reinterpret_cast<const FcChar8 *>(archivo.c_str());
    if (FcConfigParseAndLoad(configuracion, ruta, FcTrue) && FcConfigBuildFonts(configuracion))
        FcConfigSetCurrent(configuracion); // takes its own reference
    FcConfigDestroy(configuracion);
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
    // Named in the environment too, so a reload of fontconfig's
    // configuration reads it again.
    propia = qputenv(Variable, QByteArray::fromStdString(archivo.string()));
    if (propia)
        Cargar(archivo);
}

std::optional<ConfiguracionFuentes::Eleccion> ConfiguracionFuentes::Elegida()
{
    return Eleccion{qEnvironmentVariable(Variable), qEnvironmentVariableIsSet(Variable) && !propia};
}
