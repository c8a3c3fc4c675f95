// Pickups: the collectables lying in a level. One is taken when a unit the
// player commands touches it, and each kind decides whether that unit may
// take it: a crate of grenades, a hint, money, an item a recruit carries, a
// rank boost for everyone, and two time pills. A pickup may wait for a
// trigger before it shows, and a persistent one stays, inactive and
// invisible, after it was taken, so that a carried item can come back when
// it is dropped. PickupTimeReset ends a time pill's effect.
//
// Sections: BASE | KINDS | TIME RESET | FACTORY
#pragma once

#include <memory>
#include <unordered_map>

#include "Data/Slice.h"
#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"

class Controllable;
struct Game;

// ============================================================== BASE

class Pickup : public Actor, public CollectableRecord {
public:
    Game& game;
    Body body;  // blocks nothing; the variant's boxes or 32 x 32
    const Slice* slice = nullptr;  // folded; null for a carried item
    float scale = 1.0f;
    Variant variant = Variant::None;
    int triggerId = 0;            // LinkTrigger; 0 for none
    Trigger* trigger = nullptr;   // must hold before the pickup shows
    float collectionTime = -1.0f; // game time it was taken; -1 until then
    bool active = false;          // collectable and visible
    bool persistent = false;      // stays, inactive, once taken
    bool inMap = false;           // the body is filed in the map

    Pickup(Game& game_, const LevelData::Object& object, const Slice* slice_, float scale_);

    // Without a trigger the pickup shows at once.
    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Files the body in the map (once), makes it collectable and clears the
    // collection time.
    void activate(bool flag);
    // Of the units touching the pickup, the controlled one, else the last
    // one found; null for none.
    Controllable* getCollector();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Pickup; }
    float timeCollected() const override { return collectionTime; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    void actorRemoved(Actor* actor) override;

    // Whether the unit takes the pickup; what taking it does.
    virtual bool pickup(Controllable& unit) = 0;
};

// ============================================================== KINDS

// Three grenades for the controlled unit.
class PickupGrenades : public Pickup {
public:
    static constexpr int grenades = 3;
    PickupGrenades(Game& game_, const LevelData::Object& object);
    bool pickup(Controllable& unit) override;
};

// Only a sound; what the hint says comes from the level's own triggers.
class PickupHint : public Pickup {
public:
    PickupHint(Game& game_, const LevelData::Object& object);
    bool pickup(Controllable& unit) override;
};

class PickupMoney : public Pickup {
public:
    int amount = 0;  // Amount; 0 when absent
    PickupMoney(Game& game_, const LevelData::Object& object);
    bool pickup(Controllable& unit) override;
};

// An item a unit carries (the car battery), drawn as its variant.
class PickupPortable : public Pickup {
public:
    explicit PickupPortable(Game& game_, const LevelData::Object& object);
    bool pickup(Controllable& unit) override;
    void render() override;

    // Brings a dropped item back at the point. A persistent pickup of the
    // variant that was taken comes back itself, moved there, so that no
    // taken copy stays behind in the map; otherwise a new pickup is made.
    static Pickup& dropAt(Game& game, Vector2 p, Variant v);
};

// Every living recruit rises one rank.
class PickupRankBoost : public Pickup {
public:
    static constexpr float hintSeconds = 2.5f;
    PickupRankBoost(Game& game_, const LevelData::Object& object);
    bool pickup(Controllable& unit) override;
};

// Game time runs at the factor's scale for 600 steps.
class PickupTime : public Pickup {
public:
    float factor = 1.0f;  // 3 slows the game down, 0.3 speeds it up
    PickupTime(Game& game_, const LevelData::Object& object, float factor_);
    bool pickup(Controllable& unit) override;
};

// ============================================================== TIME RESET

// Sets the time scale back to 1 once its duration has passed.
class PickupTimeReset : public Actor {
public:
    Game& game;
    float startTime = 0.0f;  // game seconds
    float duration = 0.0f;   // game seconds

    PickupTimeReset(Game& game_, float startTime_, float duration_)
        : game(game_), startTime(startTime_), duration(duration_)
    {
    }

    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::PickupTimeReset; }
    Energy* getEnergy() override;
};

// ============================================================== FACTORY

// The pickup of a level object's class (26 to 32), its body not yet in the
// map; null for any other class.
std::unique_ptr<Actor> CreatePickup(Game& game, const LevelData::Object& object);
