#pragma once

#include <QDir>
#include <QProcessEnvironment>
#include <QString>

// The environment of the demo shop's station on an X display of a test's
// own: the demo's machine settings (the build's demo-xdg), the user's
// settings and runtime folders in `carpeta` (config/, run/), the row's
// locale, Qt's X11 platform and no Wayland display to prefer.
inline QProcessEnvironment EntornoDemo(QProcessEnvironment entorno, const QString &pantalla,
                                       const QString &localidad, const QString &demoXdg,
                                       const QDir &carpeta)
{
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    entorno.insert(QStringLiteral("DISPLAY"), pantalla);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    entorno.insert(QStringLiteral("LC_ALL"), localidad + QStringLiteral(".UTF-8"));
    entorno.insert(QStringLiteral("XDG_CONFIG_DIRS"), demoXdg + QStringLiteral("/etc"));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), carpeta.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), carpeta.filePath(QStringLiteral("run")));
    return entorno;
}
