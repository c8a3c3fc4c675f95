// The atmosphere of a level: a wind the clouds drift with, clouds with
// their shadows, rain or snow over the screen, a rainbow sweeping across
// the level, and thunderstorms whose lightning flashes the screen and is
// followed by thunder. None of them touches the play.
//
// Sections: WIND AND CLOUDS | RAIN, SNOW AND RAINBOW | THUNDER | FACTORY
#pragma once

#include <memory>
#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Data/Variants.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

// ============================================================ WIND AND CLOUDS

class Wind : public Actor {
public:
    Vector2 velocity;  // units per game second

    explicit Wind(const LevelData::Object& object);

    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::Wind; }
    Energy* getEnergy() override;
};

class Cloud : public Actor {
public:
    Game& game;
    Body body;  // not in the map; holds the position
    Variant variant = Variant::None;
    float altitude = 0.0f;
    float opacity = 1.0f;
    // How far beyond the world's edge the cloud and its shadow reach.
    Vector2 wrapMargin;
    Wind* wind = nullptr;

    Cloud(Game& game_, const LevelData::Object& object);

    // The margin for a cloud of the variant at the altitude.
    static Vector2 marginOf(Variant variant, float altitude);

    Vector2 position() const { return body.getPosition(); }

    // The first wind among the level's actors.
    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Drifts with the wind; re-enters on the far side once it has left the
    // world fully. Without a wind it never thinks again.
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Cloud; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    void actorRemoved(Actor* actor) override;
};

// ============================================================ RAIN, SNOW AND RAINBOW

class WeatherEffect : public Actor {
public:
    static constexpr int rain = 0;
    static constexpr int snow = 1;

    Game& game;
    int kind = rain;
    int density = 40;

    WeatherEffect(Game& game_, int kind_) : game(game_), kind(kind_) {}

    float think() override { return -1.0f; }
    void render() override;
    ActorType actorType() const override { return ActorType::WeatherEffect; }
    Energy* getEnergy() override;
};

class Rainbow : public Actor {
public:
    Game& game;

    explicit Rainbow(Game& game_) : game(game_) {}

    // Where the rainbow stands now: it sweeps between the left and right
    // edges of the world.
    Vector2 position() const;

    float think() override { return -1.0f; }
    void render() override;
    ActorType actorType() const override { return ActorType::Rainbow; }
    Energy* getEnergy() override;
};

// ============================================================ THUNDER

// The rumble after a flash of lightning. Made at the flash (which the storm
// shows); it sounds once its delay has passed and then leaves.
class Thunder : public Actor {
public:
    Game& game;
    float delay = 0.0f;      // seconds after the flash
    float startTime = 0.0f;  // game time of the flash

    Thunder(Game& game_, float delay_);

    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::Thunder; }
    Energy* getEnergy() override;
};

class Thunderstorm : public Actor {
public:
    Game& game;
    float meanFlashInterval = 1.0f;  // seconds
    int triggerId = 0;               // LinkTrigger
    Trigger* trigger = nullptr;

    Thunderstorm(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // While the trigger holds (or without one), lightning with a chance of
    // one in (interval x 60) each step: one flash, then thunder 1 to 2 s
    // later.
    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::Thunderstorm; }
    Energy* getEnergy() override;
    void actorRemoved(Actor* actor) override;
};

// ============================================================ FACTORY

// The weather actor of a cloud, rainbow, thunderstorm, rain, snow or wind
// object; null for every other class. None of them has a place in the map.
std::unique_ptr<Actor> CreateWeather(Game& game, const LevelData::Object& object);
