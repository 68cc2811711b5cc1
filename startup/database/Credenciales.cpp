#include "startup/database/Credenciales.h"
#include "base/ErrorSistema.h"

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
const QFile::Permissions GrupoYOtros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

void Instalar(const QString &ruta)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw ErrorSistema(ErrorDeAcceso, u"No se puede crear la carpeta \"%1\"."_s.arg(carpeta));
    QFile archivo(ruta);
    // NewOnly with owner-only permissions: the file is never readable by others.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, SoloPropietario)) {
        if (QFileInfo::exists(ruta))
            return; // another copy installed it meanwhile
        throw ErrorSistema(ErrorDeAcceso,
                           u"No se puede crear el archivo de credenciales \"%1\"."_s.arg(ruta));
    }
    const QByteArray texto = "Usuario=" + UsuarioPredeterminado.toUtf8() +
                             "\nClave=" + ClavePredeterminada.toUtf8() + '\n';
    if (archivo.write(texto) != texto.size() || !archivo.flush()) {
        archivo.remove();
        throw ErrorSistema(ErrorDeAcceso,
                           u"No se puede escribir el archivo de credenciales \"%1\"."_s.arg(ruta));
    }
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
    if (!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink())
        Instalar(ruta);
    const QFileInfo info(ruta);
    if (!info.isFile())
        throw ErrorSistema(ErrorDeAcceso, u"\"%1\" no es un archivo de credenciales."_s.arg(ruta));
#ifndef Q_OS_WIN
    // On Windows the file sits in the user's own profile, which only the user
    // and the administrators may read; the mode Qt reports there comes from
    // the read-only flag, not from who may read it.
    if (info.permissions() & GrupoYOtros)
        throw ErrorSistema(PermisoDenegado,
                           u"El archivo de credenciales \"%1\" es accesible para otros usuarios; "
                           u"sus permisos deben ser 0600 o menos."_s.arg(ruta));
#endif
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorSistema(ErrorDeAcceso,
                           u"No se puede leer el archivo de credenciales \"%1\"."_s.arg(ruta));
    Credenciales credenciales{UsuarioPredeterminado, ClavePredeterminada};
    int numero = 0;
    for (const QByteArray &linea : archivo.readAll().split('\n')) {
        ++numero;
        const QString texto = QString::fromUtf8(linea).remove(u'\r');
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
