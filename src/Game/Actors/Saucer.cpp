/*
 * A saucer takes its energy from its level object and is filed in the map's static index. Each
 * think checks that energy. The first time it is empty, explode raises the kill, puts a wreck
 * barrier and a smoke source in its place, and removes the saucer.
 */
#include "Game/Actors/Saucer.h"

#include <memory>

#include "Data/Variants.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/SmokeGenerator.h"
#include "Game/Actors/StaticProp.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

namespace {

// The wreck's smoke rises from its back.
constexpr Vector2 smokeOffset{0.0f, 40.0f};

} // namespace

Saucer::Saucer(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Saucer), golden(object.b(PropertyName::Golden))
{
    body.setPosition(object.position);
    for (const Box& box : VariantBoxes(golden ? Variant::SaucerGold : Variant::Saucer)) {
        body.addBox(box);
    }
    // Without an Energy property it starts at 0 and explodes on its first think.
    energy.set(object.f(PropertyName::Energy, 0.0f));
    energy.damageThreshold = damageThreshold;
}

void Saucer::place()
{
    game.map.addStatic(&body);
}

float Saucer::think()
{
    // exploded limits this to one explosion.
    if (energy.get() <= 0.0f && !exploded) {
        explode();
    }
    return 0.0f;
}

void Saucer::explode()
{
    exploded = true;
    game.events.push_back({GameEvent::Kind::EnemyKilled, 0, EnemyType::Saucer, game.firstKill(EnemyType::Saucer)});

    Explode(game, position(), ExplosionTypeSaucer(golden));

    auto wreck = std::make_unique<Barrier>(game, position(), golden ? Variant::SaucerGoldWreck : Variant::SaucerWreck);
    wreck->place();
    game.addActor(std::move(wreck));

    game.addActor(std::make_unique<SmokeGenerator>(game, position() + smokeOffset, wreckSmokeGaps));

    game.map.remove(&body);
    game.removeActor(this);
}

void Saucer::render()
{
    renderer.drawSaucer(game.view, position(), golden, false);
}
