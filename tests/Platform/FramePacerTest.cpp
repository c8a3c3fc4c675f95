#include <gtest/gtest.h>

#include "Platform/FramePacer.h"

#include <vector>

namespace {

// Frames that each take `work` seconds to draw and swap, paced: the times
// at which they end, waits included.
std::vector<double> PacedEnds(FramePacer& pacer, const std::vector<double>& work) {
    std::vector<double> ends;
    double now = 10.0;
    for (const double seconds : work) {
        now += seconds;
        now = pacer.frameEnded(now);  // the loop sleeps until then
        ends.push_back(now);
    }
    return ends;
}

}  // namespace

TEST(FramePacer, SwapsThatDoNotWaitAreHeldToTheRefreshRate) {
    FramePacer pacer;
    pacer.setRefreshRate(0.0);  // unknown: 60 Hz
    const std::vector<double> ends = PacedEnds(pacer, std::vector<double>(120, 0.001));
    for (size_t i = 1; i < ends.size(); ++i)
        EXPECT_NEAR(ends[i] - ends[i - 1], 1.0 / 60.0, 1e-9) << i;
}

TEST(FramePacer, FollowsTheDisplaysRate) {
    FramePacer pacer;
    pacer.setRefreshRate(144.0);
    const std::vector<double> ends = PacedEnds(pacer, {0.001, 0.001, 0.001});
    EXPECT_NEAR(ends[2] - ends[1], 1.0 / 144.0, 1e-9);
}

TEST(FramePacer, SwapsThatWaitForTheDisplayAreNotHeldBack) {
    // With vsync every frame already ends one refresh after the last.
    FramePacer pacer;
    pacer.setRefreshRate(60.0);
    double now = 5.0;
    for (int i = 0; i < 100; ++i) {
        now += 1.0 / 59.9;  // a display a little slower than it says
        EXPECT_EQ(pacer.frameEnded(now), now) << i;
    }
}

TEST(FramePacer, ALateFrameStartsTheCountAfreshInsteadOfHurrying) {
    FramePacer pacer;
    const std::vector<double> ends = PacedEnds(pacer, {0.001, 0.1, 0.001, 0.001});
    // The slow frame ends when it ends; the next one still waits a whole
    // refresh after it, not less to make up for lost time.
    EXPECT_NEAR(ends[2] - ends[1], 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(ends[3] - ends[2], 1.0 / 60.0, 1e-9);
}
