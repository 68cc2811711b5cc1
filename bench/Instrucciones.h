#pragma once

// Callgrind's client requests when its header is installed, nothing
// otherwise; outside valgrind they cost a few instructions.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(nombre)
#define RUNNING_ON_VALGRIND 0
#endif
