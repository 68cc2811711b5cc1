/*
 * Starts a private session bus, turns screen reading on there, connects to the accessibility bus
 * whose address it is given, and walks a program's accessible objects with blocking calls. Iniciar
 * must have succeeded before Arbol or Texto is called, since both use the connection it stores
 * last. Reasons for failure gather in the caller's error string, where the first one written
 * stays.
 */
#include "LectorAtSpi.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>

using namespace Qt::StringLiterals;

namespace
{
const QString Registro = u"org.a11y.atspi.Registry"_s;
// The children of this object are the registered applications, where Arbol starts.
const QString Raiz = u"/org/a11y/atspi/accessible/root"_s;
const QString Accesible = u"org.a11y.atspi.Accessible"_s;
// Bounds each single D-Bus call as well as the wait for the daemon's address.
constexpr int PlazoMs = 10000;
// AT-SPI's state bits (AtspiStateType).
constexpr int Enfocado = 12, Mostrado = 25;

// Waits for the answer without running the event loop. An error or a timeout comes back as a
// message too, so the type has to be checked before the arguments are used.
QDBusMessage Llamar(const QDBusConnection &bus, const QString &servicio, const QString &ruta,
                    const QString &interfaz, const QString &metodo,
                    const QList<QVariant> &argumentos = {})
{
    QDBusMessage llamada = QDBusMessage::createMethodCall(servicio, ruta, interfaz, metodo);
    llamada.setArguments(argumentos);
    return bus.call(llamada, QDBus::Block, PlazoMs);
}

// A reply without arguments counts as a failure, so callers may take arguments().first() once this
// returns false. An error text already there is kept, and error may be null.
bool Fallo(const QDBusMessage &respuesta, QString *error)
{
    if (respuesta.type() == QDBusMessage::ReplyMessage && !respuesta.arguments().isEmpty())
        return false;
    if (error && error->isEmpty())
        *error = respuesta.errorName() + u": "_s + respuesta.errorMessage();
    return true;
}

// An array of (bus name, object path): how AT-SPI names objects.
QList<std::pair<QString, QString>> Referencias(const QVariant &valor)
{
    QList<std::pair<QString, QString>> lista;
    // Qt has no ready type for this array of structures and hands it over unread, so it is
    // unpacked by hand in the order of its fields.
    const QDBusArgument arreglo = valor.value<QDBusArgument>();
    arreglo.beginArray();
    while (!arreglo.atEnd()) {
        QString servicio;
        QDBusObjectPath ruta;
        arreglo.beginStructure();
        arreglo >> servicio >> ruta;
        arreglo.endStructure();
        lista.append({servicio, ruta.path()});
    }
    arreglo.endArray();
    return lista;
}
} // namespace

LectorAtSpi::~LectorAtSpi()
{
    // Qt keeps named connections in a table of the whole process until they are removed by name.
    // They are closed before the bus they hang on is stopped.
    if (m_accesibilidad) {
        QDBusConnection::disconnectFromBus(m_nombre + u"-a11y"_s);
        QDBusConnection::disconnectFromBus(m_nombre + u"-sesion"_s);
    }
    // The accessibility bus and its registry end with the session bus.
    if (m_bus.state() != QProcess::NotRunning) {
        // The daemon gets five seconds to end by itself before it is killed. The last wait
        // collects a killed process and returns at once if it has already ended.
        m_bus.terminate();
        if (!m_bus.waitForFinished(5000))
            m_bus.kill();
        m_bus.waitForFinished();
    }
}

QString LectorAtSpi::Iniciar(const QString &carpeta, const QString &pantalla)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Services the daemon starts on demand inherit this environment, and with it the test's folder
    // and display.
    entorno.insert(u"XDG_RUNTIME_DIR"_s, carpeta);
    entorno.insert(u"DISPLAY"_s, pantalla);
    entorno.remove(u"WAYLAND_DISPLAY"_s);
    m_bus.setProcessEnvironment(entorno);
    // Standard output stays readable here for the address, while the daemon's complaints go to the
    // test's own standard error.
    m_bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Without forking, the daemon stays the direct child of m_bus, so terminate() reaches it.
    m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    if (!m_bus.waitForStarted())
        return u"dbus-daemon: "_s + m_bus.errorString();
    QDeadlineTimer plazo(PlazoMs);
    // Waits for a whole line, as the address may arrive in pieces. A daemon that dies without
    // writing ends the wait early and leaves the address empty.
    while (!m_bus.canReadLine() && !plazo.hasExpired() && m_bus.state() == QProcess::Running)
        m_bus.waitForReadyRead(100);
    m_sesion = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_sesion.isEmpty())
        return u"dbus-daemon gave no address"_s;

    // The object's own address as a number keeps the connection names of readers alive at the same
    // time apart.
    m_nombre = u"lector-%1"_s.arg(quintptr(this));
    // Only a handle: the connection stays in Qt's table after this method returns, until the
    // destructor removes it by name.
    const QDBusConnection sesion = QDBusConnection::connectToBus(m_sesion, m_nombre + u"-sesion"_s);
    if (!sesion.isConnected())
        return u"session bus: "_s + sesion.lastError().message();
    // What a screen reader does when it starts; the bus launcher comes with it.
    QDBusMessage respuesta = Llamar(
        sesion, u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.freedesktop.DBus.Properties"_s,
        u"Set"_s,
        {u"org.a11y.Status"_s, u"ScreenReaderEnabled"_s, QVariant::fromValue(QDBusVariant(true))});
    // Fallo would not do here: setting a property is answered by a reply without arguments, which
    // it takes for a failure.
    if (respuesta.type() != QDBusMessage::ReplyMessage)
        return u"screen reading: "_s + respuesta.errorMessage();
    respuesta =
        Llamar(sesion, u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, u"GetAddress"_s);
    QString error;
    if (Fallo(respuesta, &error))
        return u"accessibility bus: "_s + error;
    m_accesibilidad = QDBusConnection::connectToBus(respuesta.arguments().first().toString(),
                                                    m_nombre + u"-a11y"_s);
    if (!m_accesibilidad->isConnected())
        return u"accessibility bus: "_s + m_accesibilidad->lastError().message();
    return {};
}

// Compares the process behind each registered bus name with pid and walks the first that matches.
// Since a text already in error is kept, a caller that polls should pass an empty string each
// time.
QList<LectorAtSpi::Objeto> LectorAtSpi::Arbol(qint64 pid, QString *error)
{
    QList<Objeto> objetos;
    const QDBusMessage aplicaciones =
        Llamar(*m_accesibilidad, Registro, Raiz, Accesible, u"GetChildren"_s);
    if (Fallo(aplicaciones, error))
        return objetos;
    for (const auto &[servicio, ruta] : Referencias(aplicaciones.arguments().first())) {
        // The accessibility bus itself knows which process owns a name, so the program's name on
        // it need not be known.
        if (m_accesibilidad->interface()->servicePid(servicio).value() == pid) {
            Recorrer(servicio, ruta, objetos, error);
            return objetos;
        }
    }
    if (error && error->isEmpty())
        *error = u"the program has not registered with the accessibility bus"_s;
    return objetos;
}

// Adds the objects below ruta, not the one at ruta. A window with A (holding A1 and A2) and B
// gives A, A1, A2, B. A failed call ends the loop over these siblings only; the levels above carry
// on, so a partial list can come back together with an error.
void LectorAtSpi::Recorrer(const QString &servicio, const QString &ruta, QList<Objeto> &objetos,
                           QString *error)
{
    const QDBusMessage hijos =
        Llamar(*m_accesibilidad, servicio, ruta, Accesible, u"GetChildren"_s);
    if (Fallo(hijos, error))
        return;
    for (const auto &[suyo, camino] : Referencias(hijos.arguments().first())) {
        Objeto o;
        o.servicio = suyo;
        o.ruta = camino;
        // The name is a property, read through Get and wrapped in a variant; role, interfaces and
        // state are methods that answer directly.
        const QDBusMessage nombre =
            Llamar(*m_accesibilidad, suyo, camino, u"org.freedesktop.DBus.Properties"_s, u"Get"_s,
                   {Accesible, u"Name"_s});
        const QDBusMessage rol =
            Llamar(*m_accesibilidad, suyo, camino, Accesible, u"GetRoleName"_s);
        const QDBusMessage interfaces =
            Llamar(*m_accesibilidad, suyo, camino, Accesible, u"GetInterfaces"_s);
        const QDBusMessage estado =
            Llamar(*m_accesibilidad, suyo, camino, Accesible, u"GetState"_s);
        // All four answers are checked before any is unpacked, so an object is added complete or
        // not at all.
        if (Fallo(nombre, error) || Fallo(rol, error) || Fallo(interfaces, error) ||
            Fallo(estado, error))
            return;
        o.nombre = nombre.arguments().first().value<QDBusVariant>().variant().toString();
        o.rol = rol.arguments().first().toString();
        QList<uint> bits;
        estado.arguments().first().value<QDBusArgument>() >> bits;
        const auto tiene = [&bits](int bit) {
            // The state is an array of 32-bit words: bit 12 is bit 12 of word 0, and bit 40 would
            // be bit 8 of word 1. A word the array lacks reads as clear.
            return bits.size() > bit / 32 && (bits[bit / 32] >> (bit % 32) & 1u);
        };
        o.enfocado = tiene(Enfocado);
        o.mostrado = tiene(Mostrado);
        o.conTexto =
            interfaces.arguments().first().toStringList().contains(u"org.a11y.atspi.Text"_s);
        // Asked only of objects that offer the interface; on others the call would fail and leave
        // an error.
        if (o.conTexto)
            o.texto = Texto(o, error);
        // Added before going down, which puts a parent ahead of its children.
        objetos.append(o);
        Recorrer(suyo, camino, objetos, error);
    }
}

QString LectorAtSpi::Texto(const Objeto &objeto, QString *error)
{
    // An end of -1 stands for the end of the text. Failure also gives an empty string, so only
    // error tells it from an empty box.
    const QDBusMessage texto = Llamar(*m_accesibilidad, objeto.servicio, objeto.ruta,
                                      u"org.a11y.atspi.Text"_s, u"GetText"_s, {0, -1});
    return Fallo(texto, error) ? QString() : texto.arguments().first().toString();
}
