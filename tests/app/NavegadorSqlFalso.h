#pragma once

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>

// A SQL Server Browser on UDP port 1434 of a loopback address of its own.
// It answers every instance query with the TCP port given, so a client that
// resolves HOST\INSTANCE goes on at once instead of waiting out its retries.
// With no port (0) it takes the queries and never answers.
class NavegadorSqlFalso
{
public:
    NavegadorSqlFalso(const char *direccion, int puertoTcp);
    ~NavegadorSqlFalso();

    bool escuchando() const { return m_socket >= 0; }
    // The instance name of the first query received, empty when none came.
    QByteArray instancia() const;

private:
    void atender();

    int m_socket = -1;
    int m_puertoTcp;
    std::atomic<bool> m_fin = false;
    QByteArray m_instancia;
    mutable std::mutex m_mutex;
    std::thread m_hilo;
};
