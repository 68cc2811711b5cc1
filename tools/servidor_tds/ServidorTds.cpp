/*
 * Runs the Python test server as a child process and reads back what it saw. The constructor turns
 * the options into arguments and blocks until the server reports its port or fails. From then on
 * the two share only a temporary folder: the server writes a log of JSON lines and a dump of bytes
 * there, and the query methods read those files afresh on each call. The answers therefore grow
 * while clients talk to the server. The destructor ends the process before the folder goes.
 */
#include "tools/servidor_tds/ServidorTds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

#include <csignal>

using namespace Qt::StringLiterals;

QString DireccionDePrueba(int n)
{
    const qint64 pid = QCoreApplication::applicationPid();
    return u"127.%1.%2.%3"_s.arg(100 + n).arg((pid >> 8) & 0xFF).arg(pid & 0xFF);
}

ServidorTds::ServidorTds(const OpcionesServidorTds &o)
{
    QStringList argumentos{QStringLiteral(SERVIDOR_TDS),
                           u"--direccion"_s,
                           o.direccion,
                           u"--base-datos"_s,
                           o.baseDatos,
                           u"--duracion"_s,
                           QString::number(o.segundos),
                           u"--demora"_s,
                           QString::number(o.demora),
                           u"--hasta-fin-de-entrada"_s,
                           u"--registro"_s,
                           m_carpeta.filePath(u"registro.jsonl"_s),
                           u"--volcado"_s,
                           m_carpeta.filePath(u"volcado.bin"_s)};
    if (o.tls)
        argumentos << u"--tls"_s << m_carpeta.filePath(u"tls"_s);
    for (const QString &nombre : o.nombresCertificado)
        argumentos << u"--tls-nombre"_s << nombre;
    if (o.cifradoForzado)
        argumentos << u"--cifrado-forzado"_s;
    if (!o.clave.isEmpty())
        argumentos << u"--clave"_s << o.clave;
    // Zero is a real setting here and in the next option, so the negative default is what leaves
    // the argument out.
    if (o.demoraLogin >= 0)
        argumentos << u"--demora-login"_s << QString::number(o.demoraLogin);
    if (o.cortarTras >= 0)
        argumentos << u"--cortar-tras"_s << QString::number(o.cortarTras);
    if (!o.cortarEn.isEmpty())
        argumentos << u"--cortar-en"_s << o.cortarEn;
    if (!o.navegador)
        argumentos << u"--sin-navegador"_s;
    // The server's error output goes straight to the test's own, which keeps it out of the
    // standard output parsed below.
    m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proceso.start(QStringLiteral(PYTHON3), argumentos);
    // "listo PORT" once it listens.
    QDeadlineTimer plazo(15000);
    QByteArray salida;
    // The line may come in pieces, so they are gathered until the newline. A server that ends
    // early or stays silent for 15 seconds also ends the wait.
    while (!salida.contains('\n') && !plazo.hasExpired() &&
           m_proceso.state() != QProcess::NotRunning)
        if (m_proceso.waitForReadyRead(int(plazo.remainingTime())))
            salida += m_proceso.readAllStandardOutput();
    // "listo 1433" gives port 1433 once the first six characters and the newline are cut. On any
    // other output the port stays 0 and the error text is set.
    if (salida.startsWith("listo "))
        m_puerto = salida.mid(6).trimmed().toInt();
    else
        m_error = u"the test server did not start: "_s + QString::fromUtf8(salida) +
                  m_proceso.errorString();
}

ServidorTds::~ServidorTds()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        // A kill also ends a server that Detener() has stopped, which could not act on a polite
        // request. The wait lets it finish before m_carpeta is removed.
        m_proceso.kill();
        m_proceso.waitForFinished(5000);
    }
}

void ServidorTds::Detener()
{
    ::kill(pid_t(m_proceso.processId()), SIGSTOP);
}

void ServidorTds::Continuar()
{
    ::kill(pid_t(m_proceso.processId()), SIGCONT);
}

// A log that cannot be opened counts as empty. A line that does not parse becomes an empty object,
// which the callers pass over because it holds none of their keys.
QList<QJsonObject> ServidorTds::registro() const
{
    QFile archivo(m_carpeta.filePath(u"registro.jsonl"_s));
    QList<QJsonObject> lineas;
    if (!archivo.open(QIODevice::ReadOnly))
        return lineas;
    for (const QByteArray &linea : archivo.readAll().split('\n'))
        if (!linea.isEmpty())
            lineas << QJsonDocument::fromJson(linea).object();
    return lineas;
}

QList<Peticion> ServidorTds::peticiones() const
{
    QList<Peticion> lista;
    int conexion = 0;
    for (const QJsonObject &l : registro()) {
        // Each login starts the list again, so only the last connection's requests remain. After
        // the login of connection 2, a late line from connection 1 is skipped by the number check
        // below.
        if (l.contains(u"login"_s)) {
            conexion = l.value(u"conexion"_s).toInt();
            lista.clear();
        } else if (l.contains(u"clase"_s) && l.value(u"conexion"_s).toInt() == conexion) {
            lista << Peticion{l.value(u"clase"_s).toString(), l.value(u"que"_s).toString(),
                              l.value(u"vuelta"_s).toBool()};
        }
    }
    return lista;
}

int ServidorTds::vueltas() const
{
    int n = 0;
    for (const Peticion &p : peticiones())
        n += p.vuelta;
    return n;
}

// Names come in the order of the log, and one asked for twice is listed twice.
QStringList ServidorTds::instanciasPedidas() const
{
    QStringList nombres;
    for (const QJsonObject &l : registro())
        if (l.contains(u"navegador"_s))
            nombres << l.value(u"navegador"_s).toString();
    return nombres;
}

// Later logins overwrite earlier ones; the result is empty when nobody has logged in.
QString ServidorTds::versionLogin() const
{
    QString version;
    for (const QJsonObject &l : registro())
        if (l.contains(u"login"_s))
            version = l.value(u"version"_s).toString();
    return version;
}

int ServidorTds::cifrado() const
{
    int valor = -1;
    for (const QJsonObject &l : registro())
        if (l.contains(u"cifrado"_s))
            valor = l.value(u"cifrado"_s).toInt();
    return valor;
}

// Empty both when no bytes have come and when the dump cannot be opened.
QByteArray ServidorTds::recibido() const
{
    QFile archivo(m_carpeta.filePath(u"volcado.bin"_s));
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Only builds the path, without checking for the file. The server is given the tls folder only
// when the tls option is set.
QString ServidorTds::autoridad() const
{
    return m_carpeta.filePath(u"tls/ca.pem"_s);
}

QString ServidorTds::otraAutoridad() const
{
    return m_carpeta.filePath(u"tls/otra-ca.pem"_s);
}
