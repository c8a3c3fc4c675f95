// The real-time clock: monotonic seconds for frame timing and screen
// animations, wall-clock seconds and sleeping.
#pragma once

#include <cstdint>

struct Realtime {
    static double now; // clock seconds at the last update, 0 before the first
    static double dt;  // seconds between the last two updates

    // Sets up the monotonic clock; once, before any other use.
    static void init();
    // Reads the clock into now and dt; first thing in every frame.
    static void update();
    // The clock's current seconds, without storing them.
    static double realtime();
    // Seconds since the Unix epoch.
    static int64_t unix();
    // Blocks for the whole time, also when a signal interrupts the sleep.
    static void sleep(uint32_t milliseconds);
};
