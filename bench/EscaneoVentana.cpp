/*
 * Types codes into a live Qt window and times the Enter that ends each one, first until the key
 * handler returns and then until the pending events, repaints among them, are processed. A window
 * must be active before codes are typed into it, and EscanearPorTurnos does both steps for several
 * windows in rotating turns. The first failure is kept in escaneos.error; from then on Activar and
 * Escanear return false at once and that window gathers no more times.
 */
#include "bench/EscaneoVentana.h"

#include "bench/Instrucciones.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace
{

double Micros(std::chrono::steady_clock::time_point desde,
              std::chrono::steady_clock::time_point hasta)
{
    return std::chrono::duration<double, std::micro>(hasta - desde).count();
}

} // namespace

Escaner::Escaner(QWidget &ventana, std::function<QString()> textoCodigo,
                 std::function<void(const std::string &)> despues)
    : m_ventana(ventana), m_textoCodigo(std::move(textoCodigo)), m_despues(std::move(despues))
{
}

bool Escaner::Activar()
{
    if (!escaneos.error.empty())
        return false;
    m_ventana.show();
    m_ventana.activateWindow();
    QWindow *ventana = m_ventana.windowHandle();
    if (!ventana || !QTest::qWaitForWindowActive(ventana)) {
        escaneos.error = "the window does not become active";
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

bool Escaner::Escanear(const std::string &codigo, Recuento recuento)
{
    if (!escaneos.error.empty())
        return false;
    QWindow *ventana = m_ventana.windowHandle();
    for (const char c : codigo)
        QTest::keyClick(ventana, c);
    // Checked before the clock starts, so lost focus or text left in the box ends in an error and
    // not in a time for some other code.
    if (m_textoCodigo() != QLatin1StringView(codigo)) {
        escaneos.error = "typed codes do not reach the code box";
        return false;
    }
    // The key path QTest uses, without the event processing it adds, so
    // handling and painting can be timed apart.
    if (recuento != Recuento::Nada)
        CALLGRIND_TOGGLE_COLLECT;
    const auto inicio = std::chrono::steady_clock::now();
    // Slots connected to the Enter run inside this call, so their work counts as handling;
    // repaints they request wait for processEvents below.
    qt_handleKeyEvent(ventana, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    const auto atendido = std::chrono::steady_clock::now();
    // Each toggle flips collection, so a counted scan must flip it back exactly once, here or
    // after painting, and before the error return below.
    if (recuento == Recuento::Atendido)
        CALLGRIND_TOGGLE_COLLECT;
    QCoreApplication::processEvents();
    const auto pintado = std::chrono::steady_clock::now();
    if (recuento == Recuento::Pintado)
        CALLGRIND_TOGGLE_COLLECT;
    if (!m_textoCodigo().isEmpty()) {
        escaneos.error = "the code box is not emptied by Enter";
        return false;
    }
    escaneos.atendido.push_back(Micros(inicio, atendido));
    escaneos.pintado.push_back(Micros(inicio, pintado));
    // Sent after both times are taken, since keyRelease processes events of its own.
    QTest::keyRelease(ventana, Qt::Key_Return);
    if (m_despues)
        m_despues(codigo);
    return true;
}

void EscanearPorTurnos(const std::vector<Escaner *> &ventanas,
                       const std::vector<std::string> &codigos, int turno)
{
    // A turn below 1 would leave `desde` standing still and the loop endless.
    const std::size_t paso = std::size_t(std::max(turno, 1));
    for (std::size_t desde = 0, ronda = 0; desde < codigos.size(); desde += paso, ++ronda) {
        const std::size_t hasta = std::min(codigos.size(), desde + paso);
        for (std::size_t i = 0; i < ventanas.size(); ++i) {
            // With three windows, round 0 goes 0, 1, 2 and round 1 goes 1, 2, 0.
            Escaner &e = *ventanas[(i + ronda) % ventanas.size()];
            if (!e.Activar())
                continue;
            for (std::size_t c = desde; c < hasta && e.Escanear(codigos[c]);)
                ++c;
        }
    }
}

Escaneos EscanearCajaSimple(const std::vector<std::string> &codigos)
{
    QWidget ventana(nullptr, Qt::FramelessWindowHint);
    ventana.resize(800, 600);
    auto *caja = new QLineEdit(&ventana);
    caja->setGeometry(40, 40, 300, 30);
    caja->setFrame(false); // like the station's boxes: a styled frame alone costs ~100 us a paint
    QObject::connect(caja, &QLineEdit::returnPressed, caja, [caja] { caja->clear(); });
    caja->setFocus();
    Escaner escaner(ventana, [caja] { return caja->text(); });
    EscanearPorTurnos({&escaner}, codigos, int(codigos.size()));
    return escaner.escaneos;
}
