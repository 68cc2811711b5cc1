#include "process/CopiaEnEjecucion.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{
// Locks held by this process, by program name; kept open for the whole run.
QHash<QString, int> &cerrojos()
{
    static QHash<QString, int> abiertos;
    return abiertos;
}
} // namespace

bool OtraCopiaEnEjecucion(const QString &programa)
{
    if (cerrojos().contains(programa))
        return false;
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        return false;
    const QByteArray ruta = QFile::encodeName(QDir(carpeta).filePath(programa + u".lock"_s));
    // Close-on-exec, so no program started from here inherits the lock.
    const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool ocupado = errno == EWOULDBLOCK;
        ::close(fd);
        return ocupado;
    }
    cerrojos().insert(programa, fd);
    return false;
}
