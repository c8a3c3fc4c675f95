/*
 * Checks three Energy kinds. A normal value applies only damage above its threshold and reports
 * applied changes, stamped with game time, to attached monitors. A shared infinite value ignores
 * every change. A replenishing value regains in steps once it has been left alone long enough.
 * Watched attaches a monitor that reads its own timer.
 */
#include <gtest/gtest.h>

#include "Game/Energy.h"
#include "Game/GameTimer.h"

namespace {

struct Watched {
    GameTimer timer;
    EnergyMonitor monitor;

    // Sets the monitor's timer before attaching it, so damage times come from w.timer.
    void watch(Energy& energy)
    {
        monitor.timer = &timer;
        energy.monitors.push_back(&monitor);
    }
};

} // namespace

TEST(WorldEnergy, DamageAboveTheThresholdIsToldToMonitors)
{
    Watched w;
    w.timer.time = 7.0f;
    // Value 1 with damage threshold 0.
    EnergyNormal energy(1.0f, 0.0f);
    w.watch(energy);
    energy.damage(0.5f);
    EXPECT_FLOAT_EQ(energy.get(), 0.5f);
    EXPECT_FLOAT_EQ(w.monitor.totalChange, -0.5f);
    EXPECT_EQ(w.monitor.lastDamageTime, 7.0f);
    EXPECT_EQ(w.monitor.lastChangeTime, 7.0f);
    EXPECT_EQ(w.monitor.lastHealTime, 0.0f);

    // set changes the value without telling monitors.
    energy.set(-3.0f);  // monitors are not told
    EXPECT_EQ(energy.get(), -3.0f);
    EXPECT_FLOAT_EQ(w.monitor.totalChange, -0.5f);
}

TEST(WorldEnergy, DamageAtOrBelowTheThresholdIsOnlyCounted)
{
    Watched w;
    EnergyNormal recruit(1.0f, 0.0f);
    w.watch(recruit);
    // Damage of 0 is not above threshold 0, so it is ignored and adds 0 to the ignored total.
    recruit.damage(0.0f);
    EXPECT_EQ(recruit.get(), 1.0f);
    EXPECT_EQ(w.monitor.ignoredDamage, 0.0f);
    EXPECT_EQ(w.monitor.totalChange, 0.0f);

    Watched tough;
    EnergyNormal furBall(1.0f, 0.7f);
    tough.watch(furBall);
    // Both 0.5 and 0.7 are at or below 0.7, so the ignored total is 1.2; then 0.8 exceeds it: 1.0
    // - 0.8 = 0.2.
    furBall.damage(0.5f);
    furBall.damage(0.7f);
    EXPECT_EQ(furBall.get(), 1.0f);
    EXPECT_FLOAT_EQ(tough.monitor.ignoredDamage, 1.2f);
    furBall.damage(0.8f);
    EXPECT_FLOAT_EQ(furBall.get(), 0.2f);
}

TEST(WorldEnergy, NegativeDamageHealsOnlyBelowTheThreshold)
{
    Watched w;
    w.timer.time = 3.0f;
    EnergyNormal normal(1.0f, 0.0f);
    w.watch(normal);
    // Against threshold 0, -0.25 is only counted as ignored.
    normal.damage(-0.25f);
    EXPECT_EQ(normal.get(), 1.0f);
    EXPECT_FLOAT_EQ(w.monitor.ignoredDamage, -0.25f);

    Watched healed;
    healed.timer.time = 3.0f;
    EnergyNormal healable(1.0f, -1.0f);
    healed.watch(healable);
    // Against threshold -1, -0.25 is applied: 1 + 0.25 = 1.25, stamped as a heal, not damage.
    healable.damage(-0.25f);
    EXPECT_FLOAT_EQ(healable.get(), 1.25f);
    EXPECT_EQ(healed.monitor.lastHealTime, 3.0f);
    EXPECT_EQ(healed.monitor.lastDamageTime, 0.0f);
    EXPECT_FLOAT_EQ(healed.monitor.totalChange, 0.25f);
}

TEST(WorldEnergy, InfiniteEnergyIsSharedAndUnhurt)
{
    EnergyInfinite& energy = EnergyInfinite::instance();
    EXPECT_EQ(&energy, &EnergyInfinite::instance());
    energy.damage(1000.0f);
    energy.set(-5.0f);
    EXPECT_EQ(energy.get(), 1.0f);
    // think returns -1 for the infinite kind.
    EXPECT_EQ(energy.think(GameTimer{}), -1.0f);
}

TEST(WorldEnergy, ReplenishingRegainsOncePerSecondAfterFourQuietSeconds)
{
    GameTimer timer;
    // Losing 0.5 and needing five regains to reach 1.0 means 0.1 per regain.
    EnergyReplenishing energy(1.0f, 0.0f, 0.1f, 1.0f);
    std::vector<float> regainedAt;
    float last = energy.get();
    // Twelve seconds of 1/60 s steps; step 60 lands at t = 1.
    for (int step = 1; step <= 60 * 12; ++step) {
        timer.time += timer.stepLength();
        if (step == 60) {
            energy.damage(0.5f);  // at t = 1
        }
        EXPECT_EQ(energy.think(timer), 0.0f);
        if (energy.get() > last) {
            regainedAt.push_back(timer.time);
        }
        last = energy.get();
    }
    // The change is seen at t = 1; regeneration starts in the first step
    // more than four seconds later and repeats in the first step more than a
    // second after the last, up to the maximum.
    ASSERT_EQ(regainedAt.size(), 5u);
    EXPECT_GT(regainedAt[0], 5.0f);
    // The first regain falls within 1.5 steps after t = 5.
    EXPECT_LT(regainedAt[0], 5.0f + 1.5f / 60);
    for (size_t i = 1; i < regainedAt.size(); ++i) {
        EXPECT_GT(regainedAt[i] - regainedAt[i - 1], 1.0f);
        EXPECT_LT(regainedAt[i] - regainedAt[i - 1], 1.0f + 1.5f / 60);
    }
    EXPECT_FLOAT_EQ(energy.get(), 1.0f);
}

TEST(WorldEnergy, ReplenishingBringsAValueAboveTheMaximumDownToIt)
{
    GameTimer timer;
    EnergyReplenishing energy(1.0f, 0.0f, 0.1f, 1.0f);
    energy.set(1.5f);
    float before = energy.get();
    // The loop stops in the first step in which the value leaves 1.5.
    for (int step = 1; step <= 60 * 6 && energy.get() == 1.5f; ++step) {
        before = energy.get();
        timer.time += timer.stepLength();
        energy.think(timer);
    }
    // The change is seen in the first step; the first regeneration tick,
    // four quiet seconds later, limits the value to the maximum.
    const float seen = timer.stepLength();
    EXPECT_EQ(before, 1.5f);
    EXPECT_EQ(energy.get(), 1.0f);
    EXPECT_GT(timer.time, seen + 4.0f);
    EXPECT_LT(timer.time, seen + 4.0f + 1.5f / 60);
}

TEST(WorldEnergy, ReplenishingNeverRegainsFromZeroOrBelow)
{
    GameTimer timer;
    // From 0 or below, ten seconds of thinking leave the value unchanged.
    for (float start : {0.0f, -0.5f}) {
        EnergyReplenishing energy(start, 0.0f, 0.1f, 1.0f);
        for (int step = 0; step < 60 * 10; ++step) {
            timer.time += timer.stepLength();
            energy.think(timer);
        }
        EXPECT_EQ(energy.get(), start);
    }
}
