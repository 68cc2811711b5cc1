#pragma once

#include <QString>

#include <thread>

// A listener on a loopback address (127.0.0.1 unless told) that takes one TDS 7.0 login and reads
// what the client sent in it. It never answers: it closes at once, or, when `mudo`, keeps the
// connection open until the client gives up.
class ServidorTdsFalso
{
public:
    explicit ServidorTdsFalso(bool mudo = false, const char *direccion = "127.0.0.1");
    ~ServidorTdsFalso();

    int puerto() const { return m_puerto; }
    // Waits for the login (or for the client to go) and returns true when one came.
    bool esperarLogin();

    QString usuario, clave, servidor, idioma, baseDatos;

private:
    void atender();

    int m_escucha = -1;
    int m_puerto = 0;
    bool m_mudo;
    bool m_login = false;
    std::thread m_hilo;
};
