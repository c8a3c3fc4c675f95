/*
 * Wraps a monotonic clock that update samples once per frame into now and dt, plus wall-clock time
 * and a sleep. Before the first update now is 0, so the first dt equals the clock's whole reading.
 */
#include "Common/Realtime.h"

#include "Platform/Time.h"

#include <cerrno>
#include <ctime>

double Realtime::now = 0.0;
double Realtime::dt = 0.0;

void Realtime::init()
{
    stm_setup();
}

void Realtime::update()
{
    const double seconds = realtime();
    dt = seconds - now;
    now = seconds;
}

double Realtime::realtime()
{
    return stm_sec(stm_now());
}

int64_t Realtime::unix()
{
    return static_cast<int64_t>(time(nullptr));
}

void Realtime::sleep(uint32_t milliseconds)
{
    timespec request{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
    timespec remaining{};
    // When a signal interrupts it, nanosleep writes the unslept time into remaining, and the loop
    // sleeps again for that remainder.
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}
