#pragma once

#include <functional>

// Who must know when a statement may keep the thread waiting on the database
// (a server's answer, a file another program holds locked): the window, whose
// event loop the wait holds, then paints its product area empty at once. A
// statement answered at once tells nobody, so it costs no paint.
// One is heard at a time, the latest; each is told at most once.
class AvisoEspera
{
public:
    explicit AvisoEspera(std::function<void()> alEsperar);
    ~AvisoEspera();
    AvisoEspera(const AvisoEspera &) = delete;
    AvisoEspera &operator=(const AvisoEspera &) = delete;

private:
    std::function<void()> m_alEsperar;
    AvisoEspera *m_anterior;
    friend void AvisarEspera();
};

// The statements' side: a wait may begin. Statements that cross the network,
// or cannot tell, call it before they run; SQLite's own when it finds the
// file locked.
void AvisarEspera();
