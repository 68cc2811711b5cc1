#include "app/GuardiaSistema.h"
#include "base/Bitacora.h"
#include "gui/screen/FondoKiosco.h"
#include "platform/process/PeticionTerminar.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <new>

using namespace Qt::StringLiterals;

namespace
{
std::function<void(const ErrorSistema &)> g_interceptor;

bool hayPantallaVisible()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != u"offscreen"_s && plataforma != u"minimal"_s;
}

[[noreturn]] void terminar(const ErrorSistema &error)
{
    Bitacora::EscribirLinea(error.texto().toStdString());
    // A shutdown while the box waits ends the program with the error's status.
    TerminarAlPedirloCon(GuardiaSistema::EstadoError);
    if (hayPantallaVisible()) {
        const QString texto =
            u"Error %1 (%2)\n\n%3"_s.arg(error.numero())
                .arg(QString::number(quint32(error.numero()), 16).toUpper(), error.descripcion());
        QMessageBox caja(QMessageBox::Critical, u"VeltoEP"_s, texto, QMessageBox::Ok);
        // An unattended station (the kiosk session) closes the box itself after
        // VELTOEP_CIERRE_ERROR seconds, so it ends and its session starts it again.
        if (const int segundos = qEnvironmentVariableIntValue("VELTOEP_CIERRE_ERROR"); segundos > 0)
            QTimer::singleShot(segundos * 1000, &caja, &QMessageBox::accept);
        // Under the kiosk compositor a window of its own sits in the screen's
        // top-left corner; over the backdrop it is centred, as the station's is.
        if (qEnvironmentVariableIsSet("VELTOEP_KIOSCO"))
            PonerSobreFondo(&caja);
        caja.exec();
    }
    // Nothing is undone at the end: the connection goes with the process.
    std::fflush(stdout);
    std::_Exit(GuardiaSistema::EstadoError);
}
} // namespace

ErrorSistema GuardiaSistema::ErrorDe(std::exception_ptr excepcion)
{
    try {
        std::rethrow_exception(excepcion);
    } catch (const ErrorSistema &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return ErrorSistema(7, u"Memoria insuficiente"_s);
    } catch (const std::exception &e) {
        return ErrorSistema(NumeroError::ErrorProveedor, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return ErrorSistema(NumeroError::ErrorProveedor, u"Error no especificado"_s);
    }
}

void GuardiaSistema::Ejecutar(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (...) {
        const ErrorSistema error = ErrorDe(std::current_exception());
        if (g_interceptor)
            g_interceptor(error);
        else
            terminar(error);
    }
}

AplicacionGuardada::AplicacionGuardada(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool AplicacionGuardada::notify(QObject *receptor, QEvent *evento)
{
    bool resultado = false;
    GuardiaSistema::Ejecutar([&] { resultado = QApplication::notify(receptor, evento); });
    return resultado;
}

void PruebaGuardia::Interceptar(std::function<void(const ErrorSistema &)> interceptor)
{
    g_interceptor = std::move(interceptor);
}
