/*
 * Marks where a shot ended, using one picked frame of its type's pictures. The constructor draws a
 * lifetime, fade time and frame. think removes the hole once its lifetime is spent, and render
 * fades it over its final fadeTime seconds, timed from the same start.
 */
#include "Game/Actors/BulletHole.h"

#include <algorithm>

#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

BulletHole::BulletHole(Game& game_, BulletHoleType type_, Vector2 p)
    : game(game_), body(this, BodyMaterial::None), type(type_), startTime(game_.timer.time)
{
    body.setPosition(p);
    lifetime = type == BulletHoleType::None ? 0.0f : 6.0f + 4.0f * Uniform();
    fadeTime = 0.5f + 0.5f * Uniform();
    // A type without pictures keeps frame 0 rather than dividing by zero.
    frame = DrawModulo(renderer.bulletHoleFrames(type));
}

float BulletHole::think()
{
    const float remaining = lifetime - (game.timer.time - startTime);
    if (remaining <= 0.0f) {
        game.removeActor(this);
        return -1.0f;
    }
    return remaining;
}

void BulletHole::render()
{
    const float remaining = lifetime - (game.timer.time - startTime);
    // With fadeTime 0.8 and 0.2 s left, the hole is drawn at alpha 0.25.
    const float alpha = fadeTime <= remaining ? 1.0f : std::max(0.0f, remaining / fadeTime);
    renderer.drawBulletHole(game.view, body.getPosition(), type, frame, alpha);
}

Energy* BulletHole::getEnergy()
{
    return &EnergyInfinite::instance();
}
