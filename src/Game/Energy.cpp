/*
 * Applies damage above a threshold and reports each change to an energy's monitors. Replenishing
 * energy regains value over game time, and one infinite energy is shared by every caller.
 */
#include "Game/Energy.h"

#include <algorithm>

#include "Game/GameTimer.h"

void EnergyMonitor::onEnergyChange(float change)
{
    // Without a timer, every recorded time is 0.
    const float now = timer ? timer->time : 0.0f;
    totalChange += change;
    lastChangeTime = now;
    // A change of exactly 0 still adds to the total and moves lastChangeTime, but sets neither the
    // hit time nor the heal time.
    if (change > 0.0f) {
        lastHealTime = now;
    } else if (change < 0.0f) {
        lastDamageTime = now;
    }
}

void Energy::monitorDamage(float change)
{
    for (EnergyMonitor* monitor : monitors) {
        monitor->onEnergyChange(change);
    }
}

void Energy::monitorIgnore(float, float amount)
{
    for (EnergyMonitor* monitor : monitors) {
        monitor->ignoredDamage += amount;
    }
}

void EnergyNormal::damage(float amount)
{
    // With threshold 5, damage of 5 is only counted as ignored, while 5.1 lowers the value.
    if (amount > damageThreshold) {
        monitorDamage(-amount);
        value -= amount;
    } else {
        monitorIgnore(value, amount);
    }
}

float EnergyReplenishing::think(const GameTimer& timer)
{
    const float t = timer.time;
    float v = value;
    if (v > 0.0f) {
        // For a change seen at t=10, the first regeneration comes after t=14, then at most one per
        // second after it.
        if (v != lastValue) {
            lastChangeTime = t;
            lastRegenerationTime = 0.0f;
        } else if (t > lastChangeTime + 4.0f && (lastRegenerationTime == 0.0f || t > lastRegenerationTime + 1.0f)) {
            // Limited to the maximum: a value set above it comes down to it.
            v = std::min(v + regeneration, maximum);
            value = v;
            lastRegenerationTime = t;
        }
    }
    // Storing the value after regeneration keeps that gain from looking like a change on the next
    // call.
    lastValue = v;
    return 0.0f;
}

EnergyInfinite& EnergyInfinite::instance()
{
    // Built on the first call and shared from then on.
    static EnergyInfinite shared;
    return shared;
}
