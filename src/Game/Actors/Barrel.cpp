/*
 * Polls its energy every thinkInterval; the first time the energy drops below 0, it explodes,
 * leaves a scorch mark, and removes its body and itself.
 */
#include "Game/Actors/Barrel.h"

#include <memory>

#include "Game/Actors/Explosion.h"
#include "Game/Actors/ExplosionSmudge.h"
#include "Game/Game.h"

Barrel::Barrel(Game& game_, const LevelData::Object& object)
    : StaticProp(game_, object, BodyMaterial::Barrel, Layer::Objects)
{
}

float Barrel::think()
{
    if (exploded || energy.get() >= 0.0f) {
        return thinkInterval;
    }
    exploded = true;
    Explode(game, position(), ExplosionTypeGrenade());
    ExplosionSmudge::create(game, position(), smudgeScale, smudgeOpacity);
    game.map.remove(&body);
    game.removeActor(this);
    return -1.0f;
}
