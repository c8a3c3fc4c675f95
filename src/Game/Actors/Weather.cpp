/*
 * Ambient weather actors, made by CreateWeather from a level object's class. Wind only holds a
 * velocity. Clouds drift with the first wind found at linking and wrap around the map. Rain, snow
 * and a sweeping rainbow only draw. A thunderstorm flashes at random while its linked trigger
 * holds and spawns a Thunder that plays the rumble after a delay and then removes itself. Clouds
 * and storms drop their links in actorRemoved.
 */
#include "Game/Actors/Weather.h"

#include <algorithm>
#include <cmath>

#include "Common/Random.h"
#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Sounds.h"
#include "Game/Missions/Trigger.h"
#include "Game/Renderer.h"

namespace {

// The shadow is drawn 13 times its picture and shifted by the altitude;
// the cloud 5 times its picture.
constexpr float shadowScale = 13.0f;
constexpr float cloudScale = 5.0f;
constexpr Vector2 shadowShiftPerAltitude{250.0f, 400.0f};

// A missing slice counts as size zero, so it adds nothing to the margin beyond the altitude shift.
Vector2 SliceSize(const Slice* slice)
{
    return slice != nullptr ? Vector2{static_cast<float>(slice->width), static_cast<float>(slice->height)}
                            : Vector2{};
}

// One axis of the wrap: out beyond the far edge moving on, back in before
// the near edge.
float Wrap(float position, float velocity, float world, float margin)
{
    // For example, moving right on a 1000-wide map with margin 100, x 1101 jumps to -100; moving
    // left, x -101 jumps to 1100. Zero velocity takes the second branch.
    if (velocity > 0.0f) {
        return position - margin > world ? -margin : position;
    }
    return position + margin < 0.0f ? world + margin : position;
}

} // namespace

// ============================================================ WIND AND CLOUDS

Wind::Wind(const LevelData::Object& object)
    : velocity{object.f(PropertyName::WindX, 0.0f), object.f(PropertyName::WindY, 0.0f)}
{
}

Energy* Wind::getEnergy()
{
    return &EnergyInfinite::instance();
}

Cloud::Cloud(Game& game_, const LevelData::Object& object)
    : game(game_),
      body(this, BodyMaterial::None),
      variant(object.variant),
      altitude(object.f(PropertyName::Altitude, 0.0f)),
      opacity(object.f(PropertyName::Alpha, 1.0f)),
      wrapMargin(marginOf(variant, altitude))
{
    body.setPosition(object.position);
}

Vector2 Cloud::marginOf(Variant variant, float altitude)
{
    // On each axis the margin is the larger of the shadow's reach, including its altitude shift,
    // and the cloud's own scaled size.
    const Vector2 shadow = SliceSize(renderer.cloudSlice(variant, true));
    const Vector2 cloud = SliceSize(renderer.cloudSlice(variant, false));
    return {std::max(shadow.x * shadowScale + altitude * shadowShiftPerAltitude.x, cloud.x * cloudScale),
            std::max(shadow.y * shadowScale + altitude * shadowShiftPerAltitude.y, cloud.y * cloudScale)};
}

void Cloud::link(const std::unordered_map<int, Actor*>& ids)
{
    wind = nullptr;
    // The first Wind actor met is taken. The unordered map has no order, so with several winds any
    // one of them may be picked.
    for (const auto& [id, actor] : ids) {
        if (actor != nullptr && actor->actorType() == ActorType::Wind) {
            wind = static_cast<Wind*>(actor);
            return;
        }
    }
}

float Cloud::think()
{
    // Without a wind the cloud does not move and returns -1.
    if (wind == nullptr) {
        return -1.0f;
    }
    const Vector2 velocity = wind->velocity;
    Vector2 p = position() + velocity * game.timer.stepLength();
    const Vector2 world = game.map.size;
    p.x = Wrap(p.x, velocity.x, world.x, wrapMargin.x);
    p.y = Wrap(p.y, velocity.y, world.y, wrapMargin.y);
    body.setPosition(p);
    return 0.0f;
}

void Cloud::render()
{
    renderer.drawCloud(game.view, position(), variant, altitude, opacity);
}

Energy* Cloud::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Cloud::actorRemoved(Actor* actor)
{
    if (actor != nullptr && actor == wind) {
        wind = nullptr;
    }
}

// ============================================================ RAIN, SNOW AND RAINBOW

void WeatherEffect::render()
{
    renderer.drawWeather(game, kind == rain, density);
}

Energy* WeatherEffect::getEnergy()
{
    return &EnergyInfinite::instance();
}

Vector2 Rainbow::position() const
{
    const float w = game.map.size.x;
    if (w == 0.0f) {
        return {};
    }
    // x swings between 0 and w with a period of 2π·w/200 seconds, about 31 s on a 1000-wide map. A
    // zero width keeps the rainbow at the origin.
    return {std::sin(game.timer.time / (w / 200.0f)) * w / 2.0f + w / 2.0f, 0.0f};
}

void Rainbow::render()
{
    renderer.drawRainbow(game.view, position(), game.map.size.y);
}

Energy* Rainbow::getEnergy()
{
    return &EnergyInfinite::instance();
}

// ============================================================ THUNDER

Thunder::Thunder(Game& game_, float delay_)
    : game(game_), delay(delay_), startTime(game_.timer.time)
{
}

float Thunder::think()
{
    // Waits until delay seconds of game time have passed since construction, then plays the sound
    // once and removes itself.
    if (delay > game.timer.time - startTime) {
        return 0.0f;
    }
    PlaySound(Sounds::Thunder(), 1.0f);
    game.removeActor(this);
    return -1.0f;
}

Energy* Thunder::getEnergy()
{
    return &EnergyInfinite::instance();
}

Thunderstorm::Thunderstorm(Game& game_, const LevelData::Object& object)
    : game(game_),
      meanFlashInterval(object.f(PropertyName::FlashInterval, 1.0f)),
      triggerId(object.i(PropertyName::LinkTrigger, 0))
{
}

void Thunderstorm::link(const std::unordered_map<int, Actor*>& ids)
{
    Actor* actor = Linked(ids, triggerId);
    trigger = actor != nullptr ? actor->asTrigger() : nullptr;
}

float Thunderstorm::think()
{
    // With no linked trigger the storm is always on; with one, it runs only while the trigger
    // evaluates true.
    if (trigger != nullptr && !game.evaluator.eval(trigger)) {
        return 0.0f;
    }
    // Each think flashes with chance 1/n, so an interval of 2 gives n 120. An interval below 1/60
    // gives n 0 and no flashes at all.
    const int n = static_cast<int>(meanFlashInterval * 60.0f);
    if (n <= 0 || Random::xorshift128() % static_cast<uint32_t>(n) != 0) {
        return 0.0f;
    }
    // One flash per stroke: the storm shows it, the thunder only rumbles.
    const float delay = 1.0f + Uniform();
    // The thunder follows the flash after one second plus Uniform().
    auto thunder = std::make_unique<Thunder>(game, delay);
    game.fx.flash(game.timer.time);
    game.addActor(std::move(thunder));
    return 0.0f;
}

Energy* Thunderstorm::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Thunderstorm::actorRemoved(Actor* actor)
{
    // Triggers are compared through asTrigger, so the storm's link clears only when its own
    // trigger's actor goes.
    if (actor != nullptr && trigger != nullptr && actor->asTrigger() == trigger) {
        trigger = nullptr;
    }
}

// ============================================================ FACTORY

std::unique_ptr<Actor> CreateWeather(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::Cloud:
        return std::make_unique<Cloud>(game, object);
    case Class::Rainbow:
        return std::make_unique<Rainbow>(game);
    case Class::Thunderstorm:
        return std::make_unique<Thunderstorm>(game, object);
    case Class::WeatherEffectRain:
        return std::make_unique<WeatherEffect>(game, WeatherEffect::rain);
    case Class::WeatherEffectSnow:
        return std::make_unique<WeatherEffect>(game, WeatherEffect::snow);
    case Class::Wind:
        return std::make_unique<Wind>(object);
    default:
        // Any other class yields null.
        return nullptr;
    }
}
