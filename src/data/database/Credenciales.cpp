/*
 * Finds the station's credentials file, refuses it when its type or permissions do not fit, and
 * parses it into a Credenciales. LeerCredenciales checks existence, file type and permissions
 * before it opens the file, so the error names the first condition that failed. The parser notes
 * the line of each value, and a line still at 0 afterwards means the key was not there.
 */
#include "data/database/Credenciales.h"
#include "base/ErrorSistema.h"
#include "data/database/PermisosArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace
{

constexpr qint32 PermisoDenegado = 70;     // the runtime's "Permission denied"
constexpr qint32 ArchivoNoEncontrado = 53; // the runtime's "File not found"
constexpr qint32 ErrorDeAcceso = 75;       // the runtime's "Path/File access error"

#ifdef Q_OS_WIN
const auto QuienesPueden = u"solo su propietario, los administradores y el sistema deben poder "
                           u"leerlo"_s;
#else
const auto QuienesPueden = u"sus permisos deben ser 0600 o menos"_s;
#endif

// What the file must hold, for the error that finds it missing or incomplete.
QString Formato()
{
    return u"Debe tener las líneas \"Usuario=\" y \"Clave=\" con el inicio de sesión de la "
           u"base de datos, y solo su propietario puede leerlo (%1)."_s.arg(QuienesPueden);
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
    // No login is built in: IT gives each station its own.
    if (!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink())
        throw ErrorSistema(ArchivoNoEncontrado,
                           u"No se encuentra el archivo de credenciales \"%1\". "_s.arg(ruta) +
                               Formato());
    // A dangling link gets this far, since exists() follows it and isSymLink() does not; it then
    // fails isFile() and is reported as an access error.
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
    Credenciales credenciales;
    int numero = 0;
    for (const QByteArray &linea : archivo.readAll().split('\n')) {
        ++numero;
        // Without this, a file with Windows line ends would leave a carriage return at the end of
        // the password.
        const QString texto = QString::fromUtf8(linea).remove(u'\r');
        // The first "=" splits the line, so "Clave=a=b" gives the password "a=b".
        const qsizetype igual = texto.indexOf(u'=');
        if (texto.startsWith(u'#') || igual < 0)
            continue;
        // Only the key is trimmed: "Usuario = ana" is recognised, and its value keeps the blank
        // before "ana".
        const QString clave = texto.left(igual).trimmed();
        if (clave.compare(u"Usuario"_s, Qt::CaseInsensitive) == 0) {
            // When a key is repeated, its last line wins.
            credenciales.usuario = texto.mid(igual + 1);
            credenciales.lineaUsuario = numero;
        } else if (clave.compare(u"Clave"_s, Qt::CaseInsensitive) == 0) {
            credenciales.clave = texto.mid(igual + 1);
            credenciales.lineaClave = numero;
        }
    }
    // The line is tested, not the text: "Usuario=" with nothing after it passes as an empty user.
    if (credenciales.lineaUsuario == 0)
        throw ErrorSistema(ErrorDeAcceso,
                           u"El archivo de credenciales \"%1\" no tiene usuario. "_s.arg(ruta) +
                               Formato());
    return credenciales;
}
