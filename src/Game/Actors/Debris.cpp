// Sections: MAKERS | PIECE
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
// Each maker reads its uniform values in field order, one statement a
// field: base scale, arc divisor, speed, lifetime, height, flight time.
// Constants draw nothing.

DebrisType DebrisTypeAlien()
{
    // With Uniform() at 0.5 this gives base scale 0.85, divisor 1.5, speed 275, lifetime 2.5 s,
    // height 40 and flight time 0.8 s.
    DebrisType t;
    t.baseScale = 0.75f + Uniform() / 5.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 250.0f + 50.0f * Uniform();
    t.lifetime = 2.0f + Uniform();
    t.height = 30.0f + 20.0f * Uniform();
    t.flightTime = 0.7f + Uniform() / 5.0f;
    t.kind = DebrisKind::Alien;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeBrain()
{
    // The same draws as the alien maker, with a smaller base scale (from 0.5) and a faster speed
    // (from 300).
    DebrisType t;
    t.baseScale = 0.5f + Uniform() / 5.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 300.0f + 50.0f * Uniform();
    t.lifetime = 2.0f + Uniform();
    t.height = 30.0f + 20.0f * Uniform();
    t.flightTime = 0.7f + Uniform() / 5.0f;
    t.kind = DebrisKind::Brain;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeSheep()
{
    // Like the brain, except that the height adds up to 60 units to its 30 instead of up to 20.
    DebrisType t;
    t.baseScale = 0.5f + Uniform() / 5.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 300.0f + 50.0f * Uniform();
    t.lifetime = 2.0f + Uniform();
    t.height = 30.0f + 60.0f * Uniform();
    t.flightTime = 0.7f + Uniform() / 5.0f;
    t.kind = DebrisKind::Sheep;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeFurBall()
{
    // The fixed base scale takes no draw, so this maker draws five values. Its flight time starts
    // at 1.4 s, twice the alien's 0.7.
    DebrisType t;
    t.baseScale = 1.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 200.0f + 50.0f * Uniform();
    t.lifetime = 2.0f + Uniform();
    t.height = 50.0f + 30.0f * Uniform();
    t.flightTime = 1.4f + Uniform() / 5.0f;
    t.kind = DebrisKind::FurBall;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeBuilding()
{
    // A divisor from 0.35 to 0.85 makes the arc add more than 1 to the scale and lift the piece
    // above its 20-unit height: at divisor 0.5 the top of the arc adds 2 to the scale and lifts 40
    // units. The lifetime, 0.7 s plus at most 0.5 s, ends no later than the fixed 1.2 s flight, so
    // think removes the piece before it marks it landed.
    DebrisType t;
    t.baseScale = 0.8f + Uniform() / 5.0f;
    t.arcDivisor = 0.35f + 0.5f * Uniform();
    t.speed = 500.0f + 50.0f * Uniform();
    t.lifetime = 0.7f + 0.5f * Uniform();
    t.height = 20.0f;
    t.flightTime = 1.2f;
    t.kind = DebrisKind::Building;
    t.layer = Layer::Objects;
    return t;
}

DebrisType DebrisTypeCar()
{
    // Cars share the fastest launch with saucers, from 600 units a second.
    DebrisType t;
    t.baseScale = 1.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 600.0f + 50.0f * Uniform();
    t.lifetime = 2.0f + Uniform();
    t.height = 50.0f + 30.0f * Uniform();
    t.flightTime = 0.7f + Uniform() / 5.0f;
    t.kind = DebrisKind::Car;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeTank()
{
    // Like the car, but slower (from 400) and lasting longer (from 3 s).
    DebrisType t;
    t.baseScale = 1.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 400.0f + 50.0f * Uniform();
    t.lifetime = 3.0f + Uniform();
    t.height = 50.0f + 30.0f * Uniform();
    t.flightTime = 0.7f + Uniform() / 5.0f;
    t.kind = DebrisKind::Tank;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeRobot()
{
    // Robots last longest, from 5 s, and rise 80 to 100 units over a flight of 1 to 1.5 s.
    DebrisType t;
    t.baseScale = 1.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 400.0f + 50.0f * Uniform();
    t.lifetime = 5.0f + Uniform();
    t.height = 80.0f + 20.0f * Uniform();
    t.flightTime = 1.0f + 0.5f * Uniform();
    t.kind = DebrisKind::Robot;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeSaucer(bool golden)
{
    // The golden flag only picks the kind. Both saucers get the same draws and numbers and settle
    // on the Objects layer.
    DebrisType t;
    t.baseScale = 0.5f + Uniform() / 5.0f;
    t.arcDivisor = 1.0f + Uniform();
    t.speed = 600.0f + 50.0f * Uniform();
    t.lifetime = 3.0f + Uniform();
    t.height = 80.0f + 60.0f * Uniform();
    t.flightTime = 1.0f + Uniform() / 5.0f;
    t.kind = golden ? DebrisKind::SaucerGold : DebrisKind::Saucer;
    t.layer = Layer::Objects;
    return t;
}

DebrisType DebrisTypeLaserTurret()
{
    // The height is fixed at 15 and the divisor stays between 0.35 and about 0.52, so the top of
    // the arc lifts the piece about 29 to 43 units.
    DebrisType t;
    t.baseScale = 0.6f + Uniform() / 5.0f;
    t.arcDivisor = 0.35f + Uniform() / 6.0f;
    t.speed = 500.0f + 50.0f * Uniform();
    t.lifetime = 0.7f + 0.5f * Uniform();
    t.height = 15.0f;
    t.flightTime = 1.0f;
    t.kind = DebrisKind::LaserTurret;
    t.layer = Layer::Objects;
    return t;
}

DebrisType DebrisTypeTerrain(TerrainType terrain)
{
    // The numbers match the building maker's; only the kind and the Debris layer differ.
    DebrisType t;
    t.baseScale = 0.8f + Uniform() / 5.0f;
    t.arcDivisor = 0.35f + 0.5f * Uniform();
    t.speed = 500.0f + 50.0f * Uniform();
    t.lifetime = 0.7f + 0.5f * Uniform();
    t.height = 20.0f;
    t.flightTime = 1.2f;
    // Any terrain other than snow and sand throws grass clods.
    t.kind = terrain == TerrainType::Snow   ? DebrisKind::TerrainSnow
             : terrain == TerrainType::Sand ? DebrisKind::TerrainSand
                                            : DebrisKind::TerrainGrass;
    t.layer = Layer::Debris;
    return t;
}

DebrisType DebrisTypeWater()
{
    // The same numbers as the terrain maker, with the water kind.
    DebrisType t;
    t.baseScale = 0.8f + Uniform() / 5.0f;
    t.arcDivisor = 0.35f + 0.5f * Uniform();
    t.speed = 500.0f + 50.0f * Uniform();
    t.lifetime = 0.7f + 0.5f * Uniform();
    t.height = 20.0f;
    t.flightTime = 1.2f;
    t.kind = DebrisKind::Water;
    t.layer = Layer::Debris;
    return t;
}

// ============================================================== PIECE

Debris::Debris(Game& game_, Vector2 p, const DebrisType& type_)
    : game(game_), body(this, BodyMaterial::None), type(type_), position(p), startTime(game_.timer.time)
{
    // think reads the launch point back from the body each time, so the body must keep it
    // unchanged.
    body.setPosition(p);
    // Each axis is drawn on its own and the vector is not normalised, so the ground speed varies:
    // direction (0.5, 0.5) covers about 0.71 × speed units a second, and (0.1, 0) only 0.1 ×
    // speed.
    const float dx = 0.5f - Uniform();
    const float dy = 0.5f - Uniform();
    direction = {dx, dy};
    fadeTime = 0.1f + 0.2f * Uniform();
    frame = DrawModulo(renderer.debrisFrameCount(type.kind));
}

float Debris::think()
{
    const float t = game.timer.time - startTime;
    // Once its age passes the lifetime the piece leaves the game and returns -1, so it is not
    // thought again. Otherwise it returns 0 and is thought every step.
    if (t > type.lifetime) {
        game.removeActor(this);
        return -1.0f;
    }
    // The offset grows only during the flight and then holds. With speed 300, direction (0.2,
    // -0.4) and t = 0.5 s, the piece sits at the launch point minus (30, -60); after the flight
    // time it stays where it landed.
    position = body.getPosition() - std::min(t, type.flightTime) * type.speed * direction;
    // The water under the landing point is checked once, on the first think after the flight ends;
    // render uses the stored result to sink the piece.
    if (!landed && t > type.flightTime) {
        water = WaterCheck::at(game.map, position);
        landed = true;
    }
    return 0.0f;
}

void Debris::render()
{
    const float t = game.timer.time - startTime;
    // The arc is a half sine over the flight: 0 at launch, 1 at half the flight time, and 0 at
    // landing and after. A zero flight time gives no arc rather than a division by zero.
    const float arc =
        type.flightTime > 0.0f ? std::sin(std::numbers::pi_v<float> * std::min(t, type.flightTime) / type.flightTime)
                               : 0.0f;
    const float left = type.lifetime - t;
    float alpha = 1.0f;
    // Alpha falls linearly over the last fade time: with a fade time of 0.2 s and 0.05 s left it
    // is 0.25, and past the lifetime it is 0, not negative.
    if (left < fadeTime) {
        alpha = left > 0.0f ? left / fadeTime : 0.0f;
    }

    Layer layer = type.layer;
    bool shadow = true;
    // In the air the piece draws on the flying layer, whatever its type's layer. After landing it
    // takes its type's layer, unless the stored water result says it sank. The landed test matters
    // because render can run between the end of the flight and the think that checks the water.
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
    // Lift and extra scale both follow the arc over the divisor. With height 40, divisor 2 and
    // base scale 0.85, the top of the arc puts the piece 20 units lower in y than its ground
    // point, at scale 1.35.
    const Vector2 lifted{position.x, position.y - type.height * arc / type.arcDivisor};
    renderer.drawDebris(game.view, lifted, type.kind, frame, type.baseScale + arc / type.arcDivisor, layer, alpha);
}

Energy* Debris::getEnergy()
{
    // Every piece hands out the same shared EnergyInfinite instance.
    return &EnergyInfinite::instance();
}

void SpawnDebris(Game& game, Vector2 p, DebrisType (*maker)(), int count)
{
    // The maker runs once per piece, so each piece gets its own draws; a count of 0 or less adds
    // nothing.
    for (int i = 0; i < count; ++i) {
        const DebrisType type = maker();
        game.addActor(std::make_unique<Debris>(game, p, type));
    }
}
