// Actors for the running-level tests: a probe that records what the game
// asks of it and can act back through hooks, a trigger whose value the test
// sets, and actors that always reuse one address.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Game/Actor.h"
#include "Game/Game.h"
#include "Game/Missions/TriggerBase.h"

// Records thinks, energy thinks, renders, destroys and the removals it is
// told of; think and energyThink return the set results.
class Probe : public Actor {
public:
    float thinkResult = 0.0f;
    float energyResult = -1.0f;
    int thinks = 0;
    int energyThinks = 0;
    int renders = 0;
    int destroys = 0;
    std::vector<Actor*> told;
    std::function<void()> onThink;
    std::function<void()> onEnergyThink;
    std::function<void()> onDestroy;
    std::function<void()> onDelete;

    ~Probe() override
    {
        if (onDelete) {
            onDelete();
        }
    }

    float think() override
    {
        ++thinks;
        if (onThink) {
            onThink();
        }
        return thinkResult;
    }
    float energyThink() override
    {
        ++energyThinks;
        if (onEnergyThink) {
            onEnergyThink();
        }
        return energyResult;
    }
    void render() override { ++renders; }
    void destroy() override
    {
        ++destroys;
        if (onDestroy) {
            onDestroy();
        }
    }
    void actorRemoved(Actor* actor) override { told.push_back(actor); }
};

// A probe that lives in one slot of memory while the slot is free, so the
// next one made after a deletion gets the deleted one's address.
class RecycledProbe : public Probe {
public:
    static void* operator new(std::size_t size)
    {
        if (!slotUsed && size <= sizeof(slot)) {
            slotUsed = true;
            return slot;
        }
        return ::operator new(size);
    }
    static void operator delete(void* p)
    {
        if (p == slot) {
            slotUsed = false;
            return;
        }
        ::operator delete(p);
    }

private:
    alignas(std::max_align_t) static inline unsigned char slot[512];
    static inline bool slotUsed = false;
};

// A trigger of a chosen class whose value the test sets.
class FixedTrigger : public TriggerBase {
public:
    bool holds = false;
    int evals = 0;

    FixedTrigger(Game& game_, Class type) : TriggerBase(game_) { objectClass = type; }

    bool eval() override
    {
        ++evals;
        return holds;
    }
    std::string text() const override { return {}; }
    bool isObjective() const override { return false; }
};

// A trigger that lives in one slot of memory, as RecycledProbe.
class RecycledTrigger : public FixedTrigger {
public:
    using FixedTrigger::FixedTrigger;

    static void* operator new(std::size_t size)
    {
        if (!slotUsed && size <= sizeof(slot)) {
            slotUsed = true;
            return slot;
        }
        return ::operator new(size);
    }
    static void operator delete(void* p)
    {
        if (p == slot) {
            slotUsed = false;
            return;
        }
        ::operator delete(p);
    }

private:
    alignas(std::max_align_t) static inline unsigned char slot[512];
    static inline bool slotUsed = false;
};

template <typename T = Probe, typename... Args>
T& Spawn(Game& game, Args&&... args)
{
    return *static_cast<T*>(game.addActor(std::make_unique<T>(std::forward<Args>(args)...)));
}

inline bool Alive(const Game& game, const void* actor)
{
    for (const auto& a : game.actors) {
        if (a.get() == actor) {
            return true;
        }
    }
    return false;
}
