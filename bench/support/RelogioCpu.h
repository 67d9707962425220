#pragma once
// The process's CPU time, for the benchmarks that report it beside the wall clock.

#include <ctime>

inline double SegundosCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
