#include "Game/Actors/Debris.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

// ============================================================== MAKERS
// Every row reads its uniform values in field order: base scale, arc
// divisor, speed, lifetime, height, flight time. Constants draw nothing.

namespace {

// A piece of a creature or a vehicle: everything but the scale drawn; the
// flight adds a draw over its divisor.
DebrisType Gib(float scale, float speedBase, float lifetimeBase, float heightBase, float heightRange,
               float flightBase, float flightDivisor, DebrisKind kind, Layer layer)
{
    DebrisType t;
    t.baseScale = scale;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = speedBase + 50.0f * Uniform();
    t.lifetime = lifetimeBase + Uniform();
    t.height = heightBase + heightRange * Uniform();
    t.flightTime = flightBase + Uniform() / flightDivisor;
    t.kind = kind;
    t.layer = layer;
    return t;
}

// A piece that fades in the air: a drawn scale, an arc divisor of a base
// plus a draw over its divisor, fixed height and flight.
DebrisType Chip(float scaleBase, float divisorBase, float divisorDivisor, float height, float flight, DebrisKind kind,
                Layer layer)
{
    DebrisType t;
    t.baseScale = scaleBase + Uniform() / 5.0f;
    t.arcDivisor = divisorBase + Uniform() / divisorDivisor;
    t.speed = 500.0f + 50.0f * Uniform();
    t.lifetime = 0.7f + 0.5f * Uniform();
    t.height = height;
    t.flightTime = flight;
    t.kind = kind;
    t.layer = layer;
    return t;
}

// A gib whose scale is drawn too (the scale's draw comes first).
DebrisType ScaledGib(float scaleBase, float speedBase, float lifetimeBase, float heightBase, float heightRange,
                     float flightBase, float flightDivisor, DebrisKind kind, Layer layer)
{
    const float scale = scaleBase + Uniform() / 5.0f;
    return Gib(scale, speedBase, lifetimeBase, heightBase, heightRange, flightBase, flightDivisor, kind, layer);
}

} // namespace

DebrisType DebrisTypeAlien()
{
    return ScaledGib(0.75f, 250.0f, 2.0f, 30.0f, 20.0f, 0.7f, 5.0f, DebrisKind::Alien, Layer::Debris);
}

DebrisType DebrisTypeBrain()
{
    return ScaledGib(0.5f, 300.0f, 2.0f, 30.0f, 20.0f, 0.7f, 5.0f, DebrisKind::Brain, Layer::Debris);
}

DebrisType DebrisTypeSheep()
{
    return ScaledGib(0.5f, 300.0f, 2.0f, 30.0f, 60.0f, 0.7f, 5.0f, DebrisKind::Sheep, Layer::Debris);
}

DebrisType DebrisTypeFurBall()
{
    return Gib(1.0f, 200.0f, 2.0f, 50.0f, 30.0f, 1.4f, 5.0f, DebrisKind::FurBall, Layer::Debris);
}

DebrisType DebrisTypeBuilding()
{
    return Chip(0.8f, 0.35f, 2.0f, 20.0f, 1.2f, DebrisKind::Building, Layer::Objects);
}

DebrisType DebrisTypeCar()
{
    return Gib(1.0f, 600.0f, 2.0f, 50.0f, 30.0f, 0.7f, 5.0f, DebrisKind::Car, Layer::Debris);
}

DebrisType DebrisTypeTank()
{
    return Gib(1.0f, 400.0f, 3.0f, 50.0f, 30.0f, 0.7f, 5.0f, DebrisKind::Tank, Layer::Debris);
}

DebrisType DebrisTypeRobot()
{
    return Gib(1.0f, 400.0f, 5.0f, 80.0f, 20.0f, 1.0f, 2.0f, DebrisKind::Robot, Layer::Debris);
}

DebrisType DebrisTypeSaucer(bool golden)
{
    return ScaledGib(0.5f, 600.0f, 3.0f, 80.0f, 60.0f, 1.0f, 5.0f,
                     golden ? DebrisKind::SaucerGold : DebrisKind::Saucer, Layer::Objects);
}

DebrisType DebrisTypeLaserTurret()
{
    return Chip(0.6f, 0.35f, 6.0f, 15.0f, 1.0f, DebrisKind::LaserTurret, Layer::Objects);
}

DebrisType DebrisTypeTerrain(TerrainType terrain)
{
    const DebrisKind kind = terrain == TerrainType::Snow   ? DebrisKind::TerrainSnow
                            : terrain == TerrainType::Sand ? DebrisKind::TerrainSand
                                                           : DebrisKind::TerrainGrass;
    return Chip(0.8f, 0.35f, 2.0f, 20.0f, 1.2f, kind, Layer::Debris);
}

DebrisType DebrisTypeWater()
{
    return Chip(0.8f, 0.35f, 2.0f, 20.0f, 1.2f, DebrisKind::Water, Layer::Debris);
}

// ============================================================== PIECE

Debris::Debris(Game& game_, Vector2 p, const DebrisType& type_)
    : game(game_), body(this, BodyMaterial::None), type(type_), position(p), startTime(game_.timer.time)
{
    body.setPosition(p);
    const float dx = 0.5f - Uniform();
    const float dy = 0.5f - Uniform();
    direction = {dx, dy};
    fadeTime = 0.1f + 0.2f * Uniform();
    frame = DrawModulo(renderer.debrisFrameCount(type.kind));
}

float Debris::think()
{
    const float t = game.timer.time - startTime;
    if (t > type.lifetime) {
        game.removeActor(this);
        return -1.0f;
    }
    position = body.getPosition() - std::min(t, type.flightTime) * type.speed * direction;
    if (!landed && t > type.flightTime) {
        water = WaterCheck::at(game.map, position);
        landed = true;
    }
    return 0.0f;
}

void Debris::render()
{
    const float t = game.timer.time - startTime;
    const float arc =
        type.flightTime > 0.0f ? std::sin(std::numbers::pi_v<float> * std::min(t, type.flightTime) / type.flightTime)
                               : 0.0f;
    const float left = type.lifetime - t;
    float alpha = 1.0f;
    if (left < fadeTime) {
        alpha = left > 0.0f ? left / fadeTime : 0.0f;
    }

    Layer layer = type.layer;
    bool shadow = true;
    if (t <= type.flightTime) {
        layer = Layer::FlyingDebris;
    } else if (landed && water != WaterCheck::Result::Dry) {
        layer = Layer::Sunken;
        alpha *= 0.25f;
        shadow = false;
    }
    if (shadow) {
        renderer.drawShadowBlob(game.view, position, renderer.blobDebris, alpha, 1.0f, Layer::Shadows);
    }
    const Vector2 lifted{position.x, position.y - type.height * arc / type.arcDivisor};
    renderer.drawDebris(game.view, lifted, type.kind, frame, type.baseScale + arc / type.arcDivisor, layer, alpha);
}

Energy* Debris::getEnergy()
{
    return &EnergyInfinite::instance();
}

void SpawnDebris(Game& game, Vector2 p, DebrisType (*maker)(), int count)
{
    for (int i = 0; i < count; ++i) {
        const DebrisType type = maker();
        game.addActor(std::make_unique<Debris>(game, p, type));
    }
}
