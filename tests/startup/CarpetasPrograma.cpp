/*
 * Gives a program started by a test its own configuration, machine settings and runtime folders
 * under one root, apart from the user's. Entorno points the XDG variables at the same paths that
 * Preparar and EscribirMaquina fill.
 */
#include "tests/startup/CarpetasPrograma.h"

#include "tests/registrystore/ColmenasPrueba.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

bool CarpetasPrograma::Preparar(const QString &raiz)
{
    const QString run = raiz + u"/run"_s;
    // A runtime folder must be open to its owner alone, and mkpath leaves the mode to the umask,
    // so it is set afterwards.
    return QDir().mkpath(run) &&
           QFile(run).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner);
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
    // An empty sistema selects the etc folder that EscribirMaquina writes to.
    entorno.insert(u"XDG_CONFIG_DIRS"_s, sistema.isEmpty() ? raiz + u"/etc"_s : sistema);
    entorno.insert(u"XDG_CONFIG_HOME"_s, raiz + u"/config"_s);
    entorno.insert(u"XDG_RUNTIME_DIR"_s, raiz + u"/run"_s);
    return entorno;
}
