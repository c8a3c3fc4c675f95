// Keeps the frame loop from drawing more often than the display refreshes.
// Where the swap waits for the display (vsync), frames already come at its
// rate and the pacer hardly ever has anything to wait for; where it does not
// (a software renderer, vsync turned off), the loop would otherwise redraw
// as fast as it can and burn a core on frames nobody sees.
#pragma once

struct FramePacer {
    static constexpr double defaultRefreshRate = 60.0; // Hz, when the display does not say

    double period = 1.0 / defaultRefreshRate; // seconds from one refresh to the next
    double earliest = 0.0;                    // when the next frame may end; 0 before the first

    // The display's refresh rate in Hz; 0 or less (unknown) means 60 Hz.
    void setRefreshRate(double hz);
    // Called when a frame has been swapped, with the clock's seconds: the
    // time until which the loop waits before the next frame (now itself
    // when it need not wait).
    double frameEnded(double now);
};
