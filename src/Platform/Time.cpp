// The monotonic clock over clock_gettime(CLOCK_MONOTONIC), in nanoseconds.
#include "Platform/Time.h"

#include <ctime>

namespace {

uint64_t startTicks = 0;

uint64_t MonotonicNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

} // namespace

void stm_setup() { startTicks = MonotonicNanoseconds(); }

uint64_t stm_now() { return MonotonicNanoseconds() - startTicks; }

uint64_t stm_diff(uint64_t new_ticks, uint64_t old_ticks)
{
    return new_ticks > old_ticks ? new_ticks - old_ticks : 0;
}

uint64_t stm_since(uint64_t start_ticks) { return stm_diff(stm_now(), start_ticks); }

uint64_t stm_laptime(uint64_t* last_time)
{
    const uint64_t now = stm_now();
    uint64_t dt = 0;
    if (*last_time != 0) dt = stm_diff(now, *last_time);
    *last_time = now;
    return dt;
}

double stm_sec(uint64_t ticks) { return double(ticks) / 1e9; }
double stm_ms(uint64_t ticks) { return double(ticks) / 1e6; }
double stm_us(uint64_t ticks) { return double(ticks) / 1e3; }
double stm_ns(uint64_t ticks) { return double(ticks); }
