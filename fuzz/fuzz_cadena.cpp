// The connection strings: whatever the login, database, server and driver
// hold, each reads back as itself and no value adds or ends a keyword, in the
// OLE DB string and in the ODBC string made from it (read here by the ODBC
// rule: a value in braces runs to a "}" followed by ";" or the end).
#include "base/ErrorSistema.h"
#include "data/client/CadenaOleDb.h"
#include "data/database/BaseDatos.h"
#include "fuzz/Fallo.h"

#include <QMap>
#include <QStringList>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace
{
QMap<QString, QString> LeerOdbc(const QString &cadena)
{
    QMap<QString, QString> claves;
    qsizetype i = 0;
    while (i < cadena.size()) {
        const qsizetype igual = cadena.indexOf(u'=', i);
        if (igual < 0)
            Fallo("an ODBC part without a keyword");
        const QString clave = cadena.mid(i, igual - i).toUpper();
        qsizetype fin;
        QString valor;
        if (igual + 1 < cadena.size() && cadena[igual + 1] == u'{') {
            fin = cadena.indexOf(u"};"_s, igual + 2);
            if (fin < 0) {
                if (!cadena.endsWith(u'}'))
                    Fallo("an unclosed brace");
                fin = cadena.size() - 1;
            }
            valor = cadena.mid(igual + 2, fin - igual - 2);
            fin += 1;
        } else {
            fin = cadena.indexOf(u';', igual + 1);
            if (fin < 0)
                fin = cadena.size();
            valor = cadena.mid(igual + 1, fin - igual - 1);
        }
        if (claves.contains(clave))
            Fallo("a keyword twice");
        claves.insert(clave, valor);
        i = fin + 1;
    }
    return claves;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    QStringList v =
        QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(tamano)).split(QChar(0));
    while (v.size() < 5)
        v.append(QString());
    const QString &usuario = v[0], &clave = v[1], &base = v[2], &servidor = v[3];
    const QString cadena = CadenaConexion(usuario, clave, base, servidor);
    const QMap<QString, QString> oledb = LeerCadenaOleDb(cadena);
    if (oledb.size() != 7 || oledb.value(u"user id"_s) != usuario ||
        oledb.value(u"password"_s) != clave || oledb.value(u"initial catalog"_s) != base ||
        oledb.value(u"data source"_s) != servidor)
        Fallo("the OLE DB string does not read back as its values");
    QString odbc;
    try {
        odbc = CadenaOdbc(oledb, v[4]);
    } catch (const ErrorSistema &) {
        return 0; // a value the driver cannot be given
    }
    const QMap<QString, QString> partes = LeerOdbc(odbc);
    if (partes.size() != 6 || partes.value(u"DRIVER"_s) != v[4] ||
        partes.value(u"SERVER"_s) != servidor || partes.value(u"DATABASE"_s) != base ||
        partes.value(u"UID"_s) != usuario || partes.value(u"PWD"_s) != clave ||
        partes.value(u"LANGUAGE"_s) != u"Spanish"_s)
        Fallo("the ODBC string does not read back as its values");
    return 0;
}
