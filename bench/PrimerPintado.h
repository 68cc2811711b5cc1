#pragma once

#include <QObject>
#include <QString>

// Ends the program once the window of the given class or object name has
// painted its first frame, and writes "pintado <ns>" (CLOCK_MONOTONIC) to
// standard output, so a parent can time the start-up of the whole process.
class PrimerPintado : public QObject
{
public:
    explicit PrimerPintado(QString ventana, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString m_ventana;
    bool m_pintado = false;
};
