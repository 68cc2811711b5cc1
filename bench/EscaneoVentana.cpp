#include "bench/EscaneoVentana.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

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

Escaneos Escanear(QWidget &ventana, const std::function<QString()> &textoCodigo,
                  const std::vector<std::string> &codigos,
                  const std::function<void(const std::string &)> &despues)
{
    Escaneos r;
    ventana.show();
    ventana.activateWindow();
    QWindow *ventanaQt = ventana.windowHandle();
    if (!ventanaQt || !QTest::qWaitForWindowActive(ventanaQt)) {
        r.error = "the window does not become active";
        return r;
    }
    r.atendido.reserve(codigos.size());
    r.pintado.reserve(codigos.size());
    for (const auto &codigo : codigos) {
        for (const char c : codigo)
            QTest::keyClick(ventanaQt, c);
        if (textoCodigo() != QLatin1StringView(codigo)) {
            r.error = "typed codes do not reach the code box";
            return r;
        }
        // The key path QTest uses, without the event processing it adds, so
        // handling and painting can be timed apart.
        const auto inicio = std::chrono::steady_clock::now();
        qt_handleKeyEvent(ventanaQt, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        const auto atendido = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const auto pintado = std::chrono::steady_clock::now();
        if (!textoCodigo().isEmpty()) {
            r.error = "the code box is not emptied by Enter";
            return r;
        }
        r.atendido.push_back(Micros(inicio, atendido));
        r.pintado.push_back(Micros(inicio, pintado));
        QTest::keyRelease(ventanaQt, Qt::Key_Return);
        if (despues)
            despues(codigo);
    }
    return r;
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
    return Escanear(
        ventana, [caja] { return caja->text(); }, codigos);
}
