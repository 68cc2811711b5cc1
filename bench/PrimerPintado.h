#pragma once

#include <QObject>
#include <QString>

// Writes "<name> <ns>" (CLOCK_MONOTONIC) to standard output, so a parent can
// time the phases of the whole process's start-up.
void MarcarTiempo(const char *nombre);

// Ends the program once the window of the given class or object name has
// painted its first frame, marking that moment as "pintado".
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
