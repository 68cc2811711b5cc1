/*
 * Translates connection settings between two notations. An OLE DB string is read into a map with
 * lower-case keys, and the map is written out as an ODBC string with the driver in front. Each
 * notation has its own quoting, so values are held plain in the map and quoted again on the way
 * out.
 */
#include "data/client/CadenaOleDb.h"

#include "base/ErrorSistema.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QMap<QString, QString> LeerCadenaOleDb(const QString &cadena)
{
    QMap<QString, QString> claves;
    qsizetype i = 0;
    const qsizetype n = cadena.size();
    while (i < n) {
        const qsizetype igual = cadena.indexOf(u'=', i);
        // Text left over without an equals sign is dropped.
        if (igual < 0)
            break;
        const QString clave = cadena.mid(i, igual - i).trimmed().toLower();
        i = igual + 1;
        // Skipped here so that a quote after "= " is still seen as opening the value.
        while (i < n && cadena[i] == u' ')
            ++i;
        QString valor;
        if (i < n && (cadena[i] == u'"' || cadena[i] == u'\'')) {
            const QChar comilla = cadena[i++];
            while (i < n) {
                if (cadena[i] == comilla) {
                    // A doubled quote stands for one and does not close the value: "a""b" reads
                    // a"b. Semicolons inside the quotes are plain text, and a missing closing
                    // quote takes the rest of the string.
                    if (i + 1 < n && cadena[i + 1] == comilla) {
                        valor += comilla;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                valor += cadena[i++];
            }
            // Anything between the closing quote and the next semicolon is ignored.
            const qsizetype fin = cadena.indexOf(u';', i);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = cadena.indexOf(u';', i);
            valor = cadena.mid(i, (fin < 0 ? n : fin) - i).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        // A repeated key keeps its last value.
        if (!clave.isEmpty())
            claves.insert(clave, valor);
    }
    return claves;
}

QString ValorOleDb(const QString &valor)
{
    // Outer blanks need quotes too, because the reader trims an unquoted value.
    const bool necesita = valor.contains(u';') || valor.contains(u'"') || valor.contains(u'\'') ||
                          valor.trimmed().size() != valor.size();
    if (!necesita)
        return valor;
    // Doubling the inner quotes is what the reader undoes: a"b becomes "a""b". Single quotes need
    // no doubling inside double ones.
    QString doblado = valor;
    doblado.replace(u"\""_s, u"\"\""_s);
    return u'"' + doblado + u'"';
}

namespace
{

// ODBC: a value holding ";", braces or outer blanks travels in braces (a
// driver's name always does). The driver takes everything up to a "}"
// followed by ";" or the end, and has no escape for "};" itself.
QString ValorOdbc(const QString &valor, bool llaves = false)
{
    const bool necesita = llaves || valor.contains(u';') || valor.contains(u'{') ||
                          valor.contains(u'}') || valor.contains(u'=') ||
                          valor.trimmed().size() != valor.size();
    if (!necesita)
        return valor;
    // Checked only once braces are needed, which this sequence always brings about since it holds
    // a semicolon.
    if (valor.contains(u"};"_s))
        throw ErrorSistema(NumeroError::ErrorProveedor,
                           u"Un valor de la conexión contiene \"};\", que el controlador ODBC "
                           u"no admite."_s);
    return u'{' + valor + u'}';
}

} // namespace

QString CadenaOdbc(const QMap<QString, QString> &claves, const QString &controlador)
{
    // The left-hand names must be lower case and spelled exactly so, because the map is searched
    // by them. A setting not listed here is left out of the ODBC string, and other spellings of
    // the same setting are not recognised.
    static const std::pair<const char16_t *, const char16_t *> equivalencias[] = {
        {u"data source", u"SERVER"}, {u"initial catalog", u"DATABASE"},  {u"user id", u"UID"},
        {u"password", u"PWD"},       {u"current language", u"LANGUAGE"},
    };
    QStringList partes{u"DRIVER="_s + ValorOdbc(controlador, true)};
    for (const auto &[oledb, odbc] : equivalencias) {
        const auto it = claves.constFind(QString::fromUtf16(oledb));
        // A key that is present but empty is still written, as "PWD=".
        if (it != claves.constEnd())
            partes << QString::fromUtf16(odbc) + u'=' + ValorOdbc(*it);
    }
    return partes.join(u';');
}
