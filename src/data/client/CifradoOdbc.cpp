#include "data/client/CifradoOdbc.h"
#include "data/client/CadenaOleDb.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// FreeTDS: its "Encryption" key sets the level; "request" encrypts the login
// at least when the server has a certificate, "off" offers no TLS. Its
// connection string has no key for the certificate's check: FreeTDS checks
// one only against the "ca file" of a freetds.conf section, read when the
// string names the section (SERVERNAME). So on "require" the station writes
// a file of its own with the server's section and points FREETDSCONF at it.

namespace
{

constexpr auto Seccion = "veltoep";

// freetds.conf keeps a value as written only on one line, without its
// comment marks, blanks at the ends or doubled blanks (its reader drops and
// joins them), within its 255-character lines.
bool ValorConf(const QString &valor)
{
    if (valor.isEmpty() || valor.size() > 200 || valor.trimmed() != valor ||
        valor.contains(u"  "_s))
        return false;
    for (const QChar c : valor)
        if (c.category() == QChar::Other_Control || c == u';' || c == u'#')
            return false;
    return true;
}

void Exigir(bool cierto, const QString &valor, const char16_t *ajuste)
{
    if (!cierto)
        throw ErrorSistema(NumeroError::ErrorProveedor,
                           u"El valor \"%1\" de %2 no se puede pasar al controlador ODBC."_s.arg(
                               valor, QString::fromUtf16(ajuste)));
}

// Private to this process (mode 0700): no one else may swap what it trusts.
QString ArchivoConf()
{
    static QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw ErrorSistema(NumeroError::ErrorProveedor,
                           u"No se puede crear la configuración del controlador ODBC: %1"_s.arg(
                               carpeta.errorString()));
    return carpeta.filePath(u"freetds.conf"_s);
}

} // namespace

QString CadenaOdbcCifrada(QMap<QString, QString> claves, const OpcionesCliente &opciones)
{
    if (opciones.cifrado != u"require"_s)
        return CadenaOdbc(claves, opciones.controladorOdbc) + u";Encryption="_s + opciones.cifrado;
    const QString servidor = claves.take(u"data source"_s);
    const QString anfitrion = servidor.section(u',', 0, 0).trimmed();
    const QString puerto = servidor.section(u',', 1).trimmed();
    const QString autoridades = opciones.autoridades.isEmpty() ? u"system"_s : opciones.autoridades;
    Exigir(ValorConf(anfitrion), anfitrion, u"Source");
    bool numero = puerto.isEmpty();
    if (!numero)
        puerto.toUShort(&numero);
    Exigir(numero, puerto, u"Source");
    Exigir(ValorConf(autoridades), autoridades, u"CAFile");
    if (autoridades != u"system"_s && !QFileInfo(autoridades).isReadable())
        throw ErrorSistema(NumeroError::ErrorProveedor,
                           u"No se puede leer el archivo de autoridades de certificación \"%1\" "
                           u"(CAFile)."_s.arg(autoridades));

    QString conf = u"# The station's connection, written at each login.\n[%1]\n\thost = %2\n"_s.arg(
        QLatin1StringView(Seccion), anfitrion);
    if (!puerto.isEmpty())
        conf += u"\tport = %1\n"_s.arg(puerto);
    conf += u"\tencryption = require\n\tca file = %1\n\tcheck certificate hostname = yes\n"_s.arg(
        autoridades);
    const QString ruta = ArchivoConf();
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(conf.toUtf8()) < 0 ||
        !archivo.commit())
        throw ErrorSistema(NumeroError::ErrorProveedor,
                           u"No se puede escribir \"%1\": %2"_s.arg(ruta, archivo.errorString()));
    static const bool puesto = qputenv("FREETDSCONF", ruta.toLocal8Bit());
    Q_UNUSED(puesto);
    return CadenaOdbc(claves, opciones.controladorOdbc) + u";SERVERNAME="_s +
           QLatin1StringView(Seccion) + u";Encryption=require"_s;
}
