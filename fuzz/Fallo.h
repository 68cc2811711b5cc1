#pragma once

#include <cstdio>
#include <cstdlib>

// A property that failed: said on standard error, then an abort, which
// libFuzzer reports as a crash and keeps the input of.
[[noreturn]] inline void Fallo(const char *propiedad)
{
    std::fprintf(stderr, "property broken: %s\n", propiedad);
    std::abort();
}
