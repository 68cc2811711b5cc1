#pragma once

struct sqlite3_stmt;

// One read of the shop's file for the statements of a lookup. While one
// lives, a statement on SQLite of which only the first row is read
// (EjecutarPrimera) is left open on that row, and the statements after it
// read in its read transaction: the file is locked and its header checked
// once for them all, not once a statement. The statement is closed when
// the LecturaConjunta ends, or at Terminar(), before the lookup waits on
// anyone: an open read keeps other programs from writing the file.
// Elsewhere nothing changes. On the statements' thread only.
class LecturaConjunta
{
public:
    LecturaConjunta();
    ~LecturaConjunta();
    LecturaConjunta(const LecturaConjunta &) = delete;
    LecturaConjunta &operator=(const LecturaConjunta &) = delete;

    void Terminar();

    // The statements' side. Dejar leaves `s` open on its row and is false
    // when no LecturaConjunta lives or another statement is open already;
    // Soltar closes `s` if it is the open one (before it runs again or is
    // freed).
    static bool Dejar(sqlite3_stmt *s);
    static void Soltar(sqlite3_stmt *s);

private:
    bool m_viva = true;
};
