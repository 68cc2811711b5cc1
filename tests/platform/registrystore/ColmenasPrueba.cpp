/*
 * Writes, reads and erases the hive files that the registry tests work on. The paths are taken
 * from the XDG variables at each call, so they follow a change of environment. Escribir and Texto
 * agree on the byte order marks: what one writes in any Codificacion, the other can decode.
 */
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace ColmenasPrueba
{

QString RutaUsuario()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + u"/veltoep/HKEY_CURRENT_USER.reg"_s;
}

QString RutaSistema()
{
    return qEnvironmentVariable("XDG_CONFIG_DIRS").section(u':', 0, 0) +
           u"/veltoep/HKEY_LOCAL_MACHINE.reg"_s;
}

void Escribir(const QString &ruta, const QString &lineas, Codificacion codificacion)
{
    QString texto = u"Windows Registry Editor Version 5.00\n\n"_s + lineas + u"\n"_s;
    QByteArray bytes;
    if (codificacion == Codificacion::Utf16) {
        // Done before encoding, so the header line gets CRLF as well.
        texto.replace(u"\n"_s, u"\r\n"_s);
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        bytes = utf16(texto);
    } else {
        bytes = texto.toUtf8();
        if (codificacion == Codificacion::Utf8ConBom)
            bytes.prepend("\xEF\xBB\xBF");
    }
    QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Bytes(const QString &ruta)
{
    QFile f(ruta);
    // A file that cannot be opened gives the same result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Texto(const QString &ruta)
{
    const QByteArray bytes = Bytes(ruta);
    // Without a mark the bytes are taken as UTF-8.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return QString(utf16(bytes.mid(2)));
    }
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
}

void Borrar()
{
    // Removes the veltoep folder, not the XDG folder around it.
    QDir(QFileInfo(RutaUsuario()).path()).removeRecursively();
    QDir(QFileInfo(RutaSistema()).path()).removeRecursively();
}

} // namespace ColmenasPrueba
