/*
 * Lays out a scratch folder tree and the environment that points a program under test at it.
 * Preparar and EscribirMaquina write the files, and Entorno names the same paths in its variables,
 * so the folder names used in all three must stay in step.
 */
#include "tests/app/CarpetasPrograma.h"

#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

bool CarpetasPrograma::Preparar(const QString &raiz)
{
    const QString run = raiz + u"/run"_s;
    const auto soloPropietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A folder needs the execute bit to be entered, hence the extra permission that the
    // credentials file does without.
    if (!QDir().mkpath(run) || !QFile(run).setPermissions(soloPropietario | QFileDevice::ExeOwner))
        return false;
    // The test server's login, as IT would give it to a station.
    const QString carpeta = raiz + u"/config/veltoep"_s;
    QFile credenciales(carpeta + u"/credenciales"_s);
    // The folder must exist before the open, which does not create it. The size leaves out the
    // literal's closing zero byte, which is not written.
    return QDir().mkpath(carpeta) && credenciales.open(QIODevice::WriteOnly) &&
           credenciales.write(Credenciales) == qint64(sizeof Credenciales - 1) &&
           credenciales.setPermissions(soloPropietario);
}

void CarpetasPrograma::EscribirMaquina(const QString &raiz, const QString &valores)
{
    ColmenasPrueba::Escribir(raiz + u"/etc/veltoep/HKEY_LOCAL_MACHINE.reg"_s,
                             u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"_s +
                                 valores);
}

QProcessEnvironment CarpetasPrograma::Entorno(const QString &raiz, const QString &sistema)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(u"XDG_CONFIG_DIRS"_s, sistema.isEmpty() ? raiz + u"/etc"_s : sistema);
    entorno.insert(u"XDG_CONFIG_HOME"_s, raiz + u"/config"_s);
    entorno.insert(u"XDG_RUNTIME_DIR"_s, raiz + u"/run"_s);
    entorno.insert(u"VELTOEP_CARPETA_CERROJO"_s, raiz + u"/run"_s);
    for (const QString &variable : entorno.keys())
        if (variable == u"LANG"_s || variable.startsWith(u"LC_"_s))
            entorno.remove(variable);
    entorno.insert(u"LC_ALL"_s, u"es_EC.UTF-8"_s);
    return entorno;
}
