/*
 * Checks the stm_ timing calls: the clock only moves forward, differences convert to seconds and
 * milliseconds, and laptime first primes its marker and then measures the gap since the previous
 * call.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Platform/Time.h"

TEST(Time, ClockIsMonotonicAndConvertsUnits)
{
    stm_setup();
    const uint64_t a = stm_now();
    const timespec pause{0, 2000000};  // 2 ms
    nanosleep(&pause, nullptr);
    const uint64_t b = stm_now();
    EXPECT_GE(stm_ms(stm_diff(b, a)), 2.0);
    EXPECT_EQ(stm_diff(a, b), 0u);  // never negative
    // These pairs fix the tick as one nanosecond: 1500000000 ticks is 1.5 s and 2500000 ticks is
    // 2.5 ms.
    EXPECT_DOUBLE_EQ(stm_sec(1500000000), 1.5);
    EXPECT_DOUBLE_EQ(stm_ms(2500000), 2.5);
}

TEST(Time, LaptimeStartsAtZeroThenMeasuresLaps)
{
    stm_setup();
    uint64_t last = 0;
    EXPECT_EQ(stm_laptime(&last), 0u);
    EXPECT_NE(last, 0u);
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
    EXPECT_GE(stm_laptime(&last), 1000000u);
}
