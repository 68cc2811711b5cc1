/*
 * Checks its two arguments, has Catalogo::Generar write a shop of that many articles and prints
 * the time taken; status 2 means wrong usage and 1 an exception while writing.
 */
#include "bench/Catalogo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

// velto_catalogo FILE ARTICLES: writes the benchmark shop.
int main(int argc, char **argv)
{
    // atoll gives 0 for text that is no number, so such a count is refused too.
    if (argc != 3 || std::atoll(argv[2]) < 1) {
        std::fprintf(stderr, "usage: %s FILE ARTICLES\n", argv[0]);
        return 2;
    }
    const auto inicio = std::chrono::steady_clock::now();
    try {
        Catalogo::Generar(argv[1], std::atoll(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    std::printf("%s: %s articles in %.1f s\n", argv[1], argv[2], s.count());
    return 0;
}
