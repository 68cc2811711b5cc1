#include "gui/screen/CargarMensaje.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>

using namespace Qt::StringLiterals;

namespace
{
// 0x80-0x9F of Windows-1252; every other byte is its Latin-1 value.
constexpr std::array<char16_t, 32> kZonaC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Windows-1252 bytes as text; the five bytes the code page leaves undefined map
// to the C1 controls of the same value, as Windows itself maps them.
QString DecodificarWindows1252(const QByteArray &bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar *destino = texto.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *destino++ = (b >= 0x80 && b < 0xA0) ? QChar(kZonaC1[b - 0x80]) : QChar(char16_t(b));
    }
    return texto;
}

} // namespace

QString DecodificarMensaje(const QByteArray &bytes)
{
    // Stateless: a sequence left open at the end is an error, not a wait for
    // more bytes, so "Caf\xE9" is Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return DecodificarWindows1252(bytes);
}

QString CargarMensaje()
{
    return CargarMensaje(QCoreApplication::applicationDirPath());
}

QString CargarMensaje(const QString &Carpeta)
{
    const QString ruta = QDir(Carpeta).filePath(u"Mensaje.txt"_s);
    if (!QFileInfo(ruta).isFile())
        return {};

    // A file that exists but cannot be read leaves the banner empty rather than
    // keeping the station from starting.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        return {};

    // The UTF-8 decoder drops a leading byte-order mark.
    const QString contenido = DecodificarMensaje(bytes);

    // Lines end in CR LF, LF or a lone CR; a last line without one counts too.
    QString mensaje;
    qsizetype inicio = 0;
    const qsizetype largo = contenido.size();
    while (inicio < largo) {
        qsizetype fin = inicio;
        while (fin < largo && contenido[fin] != u'\n' && contenido[fin] != u'\r')
            ++fin;
        mensaje += QStringView(contenido).sliced(inicio, fin - inicio);
        mensaje += u"\r\n"_s;
        if (fin < largo && contenido[fin] == u'\r' && fin + 1 < largo &&
            contenido[fin + 1] == u'\n')
            ++fin;
        inicio = fin + 1;
    }
    return mensaje;
}
