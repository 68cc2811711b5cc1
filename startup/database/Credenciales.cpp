/*
 * Supplies the database login from a per-user file, creating that file with the default login on
 * first use. LeerCredenciales runs in a fixed order: install if missing, check that the path is a
 * regular file, check who can access it, and only then open and parse it. A failed step throws
 * ErrorSistema, so a caller never gets a login from a file that did not pass the checks.
 */
#include "startup/database/Credenciales.h"
#include "base/ErrorSistema.h"
#include "startup/database/PermisosArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace
{

// The login a station uses until its owner sets another one in the file.
const auto UsuarioPredeterminado = u"sa"_s;
const auto ClavePredeterminada = u"pzdwhotlue5"_s;

constexpr qint32 PermisoDenegado = 70; // the runtime's "Permission denied"
constexpr qint32 ErrorDeAcceso = 75;   // the runtime's "Path/File access error"

const QFile::Permissions SoloPropietario = QFile::ReadOwner | QFile::WriteOwner;

#ifdef Q_OS_WIN
const auto QuienesPueden = u"solo su propietario, los administradores y el sistema deben poder "
                           u"leerlo"_s;
#else
const auto QuienesPueden = u"sus permisos deben ser 0600 o menos"_s;
#endif

void Instalar(const QString &ruta)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw ErrorSistema(ErrorDeAcceso, u"No se puede crear la carpeta \"%1\"."_s.arg(carpeta));
    QFile archivo(ruta);
    // NewOnly with owner-only permissions: the file is never readable by others.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, SoloPropietario)) {
        // NewOnly also fails when the file already exists. That is no error here, since the caller
        // goes on to check and read whatever file is there.
        if (QFileInfo::exists(ruta))
            return; // another copy installed it meanwhile
        throw ErrorSistema(ErrorDeAcceso,
                           u"No se puede crear el archivo de credenciales \"%1\"."_s.arg(ruta));
    }
    const QByteArray texto = "Usuario=" + UsuarioPredeterminado.toUtf8() +
                             "\nClave=" + ClavePredeterminada.toUtf8() + '\n';
    // The flush pushes buffered bytes out now, so a full disk shows up here. The partial file is
    // removed because the next start would otherwise find it and not install a whole one.
    if (archivo.write(texto) != texto.size() || !archivo.flush()) {
        archivo.remove();
        throw ErrorSistema(ErrorDeAcceso,
                           u"No se puede escribir el archivo de credenciales \"%1\"."_s.arg(ruta));
    }
    archivo.close();
    // On Windows the file takes its folder's access list; one wider than the
    // profile's own is cut down to the owner.
    const std::string nativa = QDir::toNativeSeparators(ruta).toStdString();
    if (PermisosArchivo::AccesiblePorOtros(nativa))
        PermisosArchivo::DejarAlPropietario(nativa);
}

} // namespace

QString RutaCredenciales()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/veltoep/credenciales"_s;
}

Credenciales LeerCredenciales()
{
    const QString ruta = RutaCredenciales();
    // exists() follows links and is false for a dangling one. The second test keeps such a link
    // from being taken for a missing file; it then fails the isFile check below.
    if (!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink())
        Instalar(ruta);
    const QFileInfo info(ruta);
    if (!info.isFile())
        throw ErrorSistema(ErrorDeAcceso, u"\"%1\" no es un archivo de credenciales."_s.arg(ruta));
    if (PermisosArchivo::AccesiblePorOtros(QDir::toNativeSeparators(ruta).toStdString()))
        throw ErrorSistema(PermisoDenegado,
                           u"El archivo de credenciales \"%1\" es accesible para otros usuarios; "
                           u"%2."_s.arg(ruta, QuienesPueden));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorSistema(ErrorDeAcceso,
                           u"No se puede leer el archivo de credenciales \"%1\"."_s.arg(ruta));
    Credenciales credenciales{UsuarioPredeterminado, ClavePredeterminada};
    int numero = 0;
    for (const QByteArray &linea : archivo.readAll().split('\n')) {
        // Counted before any line is skipped, so comments and blanks count too and the number
        // matches a text editor's.
        ++numero;
        const QString texto = QString::fromUtf8(linea).remove(u'\r');
        // Only the first equals sign splits the line: "Clave=a=b" gives the value "a=b". The name
        // is trimmed and its case ignored, but " x" after the sign keeps its blank. When a key is
        // repeated, the last line wins.
        const qsizetype igual = texto.indexOf(u'=');
        if (texto.startsWith(u'#') || igual < 0)
            continue;
        const QString clave = texto.left(igual).trimmed();
        if (clave.compare(u"Usuario"_s, Qt::CaseInsensitive) == 0) {
            credenciales.usuario = texto.mid(igual + 1);
            credenciales.lineaUsuario = numero;
        } else if (clave.compare(u"Clave"_s, Qt::CaseInsensitive) == 0) {
            credenciales.clave = texto.mid(igual + 1);
            credenciales.lineaClave = numero;
        }
    }
    return credenciales;
}
