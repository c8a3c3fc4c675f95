// Energy: an actor's health. Finite, replenishing and one shared infinite
// kind; monitors learn of every change and keep the times of hits and heals.
#pragma once

#include <vector>

struct GameTimer;

// Watches an energy; its owner appends its address to the energy's monitors.
struct EnergyMonitor {
    float totalChange = 0.0f;    // sum of reported changes, negative for damage
    float ignoredDamage = 0.0f;  // damage at or below the threshold
    float lastChangeTime = 0.0f;
    float lastDamageTime = 0.0f;
    float lastHealTime = 0.0f;
    const GameTimer* timer = nullptr;  // the times come from here; 0 without

    // Records a change (negative for damage) at the timer's time.
    void onEnergyChange(float change);
};

class Energy {
public:
    std::vector<EnergyMonitor*> monitors;  // not owned, in the order attached

    virtual ~Energy() = default;
    virtual void damage(float amount) = 0;
    virtual void set(float value) = 0;
    virtual float get() const = 0;
    // Seconds until the next call, 0 for the next step, -1 for never.
    virtual float think(const GameTimer& timer) = 0;

    // Tells every monitor of a change.
    void monitorDamage(float change);
    // Adds the amount to every monitor's ignored damage.
    void monitorIgnore(float, float amount);
};

class EnergyNormal : public Energy {
public:
    float value = 0.0f;
    // Damage not above it changes nothing and only counts as ignored.
    float damageThreshold = 0.0f;

    EnergyNormal(float value_, float damageThreshold_) : value(value_), damageThreshold(damageThreshold_) {}

    void damage(float amount) override;
    void set(float v) override { value = v; }
    float get() const override { return value; }
    float think(const GameTimer&) override { return -1.0f; }
};

// Regains strength a tick per second once the value has not changed for
// four seconds, up to a maximum; never from 0 or below.
class EnergyReplenishing : public EnergyNormal {
public:
    float regeneration = 0.0f;         // amount per regeneration tick
    float lastValue = 0.0f;            // the value the previous think saw
    float lastChangeTime = 0.0f;       // game time the value was seen to change
    float lastRegenerationTime = 0.0f; // 0 = none since the last change
    float maximum = 0.0f;

    EnergyReplenishing(float value_, float damageThreshold_, float regeneration_, float maximum_)
        : EnergyNormal(value_, damageThreshold_), regeneration(regeneration_), lastValue(value_), maximum(maximum_) {}

    // Meant for a call once per step; always 0.
    float think(const GameTimer& timer) override;
};

// The one energy of everything that cannot be hurt: always 1.
class EnergyInfinite : public Energy {
public:
    static EnergyInfinite& instance();

    void damage(float) override {}
    void set(float) override {}
    float get() const override { return 1.0f; }
    float think(const GameTimer&) override { return -1.0f; }
};
