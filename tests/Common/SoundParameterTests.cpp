/*
 * Checks how the three sound parameters ramp toward their targets: SoundParameter moves linearly
 * at a given number of seconds per unit, GainParameter moves in decibels per second with -60 dB as
 * silence, and FrequencyParameter moves in octaves per second and stays within 20 Hz to 20 kHz.
 * StepFor feeds a parameter in small slices so each ramp is advanced in many short steps, and
 * every expected value follows from the rate and the elapsed time.
 */
#include "Common/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 128 sample frames at 44.1 kHz, about 2.9 ms per step.
constexpr double chunk = 128.0 / 44100.0;
constexpr float infinity = std::numeric_limits<float>::infinity();

// Steps until the total time reaches seconds, in mixer-sized chunks.
template <typename Parameter>
void StepFor(Parameter& parameter, double seconds)
{
    // The 1e-12 slack stops rounding in t from adding one more near-zero step, and min shortens
    // the last step so the total is exactly seconds; 0.5 s is 172 full chunks plus about 0.0008 s.
    for (double t = 0.0; t < seconds - 1e-12; t += chunk)
        parameter.step(std::min(chunk, seconds - t));
}

} // namespace

TEST(SoundParameter, MovesLinearlyAndNeverPassesTheTarget)
{
    // Arguments are current, target, seconds per unit: 0.5 s moves 0.25 units, 1 s more reaches
    // 0.75, and 10 s would overshoot, so the value must land exactly on 1 (EXPECT_EQ, not a
    // tolerance).
    SoundParameter pan{0.0f, 1.0f, 2.0f}; // 2 s per unit
    pan.step(0.5);
    EXPECT_FLOAT_EQ(pan.current, 0.25f);
    pan.step(1.0);
    EXPECT_FLOAT_EQ(pan.current, 0.75f);
    pan.step(10.0);
    EXPECT_EQ(pan.current, 1.0f);

    // At 0.5 s per unit, 0.25 s moves half a unit, from 1 down to 0.5.
    SoundParameter down{1.0f, -1.0f, 0.5f};
    down.step(0.25);
    EXPECT_FLOAT_EQ(down.current, 0.5f);
    down.step(5.0);
    EXPECT_EQ(down.current, -1.0f);
}

TEST(SoundParameter, ZeroOrNegativeSecondsPerUnitJumps)
{
    // A rate of zero or below makes even a zero-length step jump straight to the target.
    for (const float rate : {0.0f, -1.0f}) {
        SoundParameter pitch{1.0f, 2.0f, rate};
        pitch.step(0.0);
        EXPECT_EQ(pitch.current, 2.0f) << rate;
    }
}

TEST(GainParameter, LinearFactorIsZeroAtSilenceAndPowerOfTenAbove)
{
    struct Case {
        float db;
        float linear;
    };
    // Above -60 dB the factor is 10^(dB/20), so -20 gives 0.1 and -59.9 gives about 0.00101; at or
    // below -60 it is exactly 0.
    const Case cases[] = {{-60.0f, 0.0f}, {-75.0f, 0.0f}, {-59.9f, 0.0010116f}, {0.0f, 1.0f},
                          {-6.0f, 0.5011872f}, {6.0f, 1.9952623f}, {-20.0f, 0.1f}};
    for (const Case& c : cases) {
        const GainParameter gain{c.db, c.db, 60.0f};
        EXPECT_NEAR(gain.linear(), c.linear, 1e-6f) << c.db;
    }
    // The factor follows current, not target: current -60 stays silent though the target is 0 dB.
    EXPECT_EQ(GainParameter({-60.0f, 0.0f, 1.0f}).linear(), 0.0f);
}

TEST(GainParameter, SixtyDecibelsPerSecondTakesOneSecondFromSilence)
{
    // At 60 dB per second, half a second covers 30 dB, from -60 to -30.
    GainParameter gain{-60.0f, 0.0f, 60.0f};
    StepFor(gain, 0.5);
    EXPECT_NEAR(gain.current, -30.0f, 1e-3f);
    StepFor(gain, 0.5);
    EXPECT_NEAR(gain.current, 0.0f, 1e-3f);
    StepFor(gain, 0.1);
    // Once the target is reached, further steps leave it exactly there.
    EXPECT_EQ(gain.current, 0.0f);
    StepFor(gain, 1.0);
    EXPECT_EQ(gain.current, 0.0f);
}

TEST(GainParameter, InfiniteRateJumpsAndNegativeRateStays)
{
    GainParameter jump{-60.0f, -3.0f, infinity};
    jump.step(0.0);
    EXPECT_EQ(jump.current, -3.0f);

    // A negative rate holds a gain where it is; a SoundParameter with a negative rate jumps
    // instead.
    GainParameter stuck{-10.0f, 0.0f, -5.0f};
    stuck.step(1.0);
    EXPECT_EQ(stuck.current, -10.0f);
}

TEST(FrequencyParameter, TargetsOutsideTheAudibleRangeSettleOnItsEdges)
{
    // Targets beyond 20000 or below 20 end on that limit after enough time, here ten octaves'
    // worth.
    FrequencyParameter up{1000.0f, 50000.0f, 100.0f};
    StepFor(up, 1.0);
    EXPECT_EQ(up.current, 20000.0f);

    FrequencyParameter down{1000.0f, 10.0f, 100.0f};
    StepFor(down, 1.0);
    EXPECT_EQ(down.current, 20.0f);
}

TEST(FrequencyParameter, MovesInOctavesPerSecond)
{
    FrequencyParameter cutoff{1000.0f, 8000.0f, 1.0f};
    // step returns the new value: 1 octave per second doubles 1000 to 2000, 1.5 s more gives 2000
    // × 2^1.5 ≈ 5657, and another second would reach about 11314 but stops at the 8000 target.
    EXPECT_NEAR(cutoff.step(1.0), 2000.0f, 0.05f);
    EXPECT_NEAR(cutoff.step(1.5), 5656.854f, 0.2f);
    EXPECT_EQ(cutoff.step(1.0), 8000.0f);
}

TEST(FrequencyParameter, FullRangeSweepAtOneOctavePerSecondTakesAboutTenSeconds)
{
    // 20000 down to 20 is log2(1000) ≈ 9.97 octaves, so about 9.97 s at one octave per second; the
    // 20 s cap ends the loop if the value never lands on 20.
    FrequencyParameter cutoff{20000.0f, 20.0f, 1.0f};
    double seconds = 0.0;
    while (cutoff.current != 20.0f && seconds < 20.0) {
        cutoff.step(chunk);
        seconds += chunk;
    }
    EXPECT_EQ(cutoff.current, 20.0f);
    EXPECT_NEAR(seconds, std::log2(1000.0), 0.01);
}

TEST(FrequencyParameter, InfiniteRateJumpsAndUnknownTargetKeepsTheValue)
{
    FrequencyParameter jump{20000.0f, 440.0f, infinity};
    EXPECT_EQ(jump.step(0.0), 440.0f);

    // A NaN target leaves the value where it is.
    FrequencyParameter unknown{440.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f};
    EXPECT_EQ(unknown.step(1.0), 440.0f);
}
