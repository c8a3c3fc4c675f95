/*
 * A boom draws its random timings once, when it is made. Each step, think deals the damage once
 * after the delay, and after the lifetime it removes both the body and the actor. Render grows and
 * fades the ring from the same elapsed time.
 */
#include "Game/Actors/SonicBoom.h"

#include <algorithm>

#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Sounds.h"
#include "Game/Renderer.h"
#include "Game/WaterCheck.h"

SonicBoom::SonicBoom(Game& game_, Vector2 p) : game(game_), body(this, BodyMaterial::None), startTime(game_.timer.time)
{
    body.setPosition(p);
    body.addBox(280.0f, 280.0f);
    lifetime = 1.4f + 0.5f * Uniform();
    damageDelay = 0.2f + 0.125f * Uniform();
    growTime = 0.1f + 0.15f * Uniform();
    fadeTime = 0.1f + 0.2f * Uniform();
    PlaySound(Sounds::SonicBoom(), p, 1.0f);
    game.fx.flash(startTime);
}

void SonicBoom::place()
{
    game.map.add(&body);
}

void SonicBoom::inflictDamage()
{
    // Every body in the radius whose owner has energy takes 0.6, and bodies without an owner are
    // skipped.
    for (Body* hit : game.map.getInRadius(body.getPosition(), radius)) {
        Energy* energy = hit->owner ? hit->owner->getEnergy() : nullptr;
        if (energy) {
            energy->damage(damage);
        }
    }
}

float SonicBoom::think()
{
    const float t = game.timer.time - startTime;
    // The flag limits the hit to a single step, since think runs every step.
    if (!damaged && t > damageDelay) {
        inflictDamage();
        damaged = true;
    }
    if (t > lifetime) {
        const Vector2 p = body.getPosition();
        // Deep water at the spot leaves bubbles as the boom ends.
        if (WaterCheck::inRadius(game.map, p, 30.0f) == WaterCheck::Result::Deep) {
            game.fx.bubbles(game.timer.time, p, 30.0f);
        }
        game.map.remove(&body);
        game.removeActor(this);
    }
    return 0.0f;
}

void SonicBoom::render()
{
    const float t = game.timer.time - startTime;
    if (t > lifetime) {
        return;
    }
    // Example: with growTime 0.2, t 0.1 gives size 0.5 and size stays 1 from t 0.2 on; with
    // fadeTime 0.2 and 0.1 s left, alpha is 0.5.
    const float grown = growTime > 0.0f ? t / growTime : 2.0f;
    const float size = grown <= 1.0f ? grown : 1.0f;
    const float left = lifetime - t;
    const float alpha = fadeTime <= left ? 1.0f : std::max(0.0f, left / fadeTime);
    renderer.drawSonicBoom(game.view, body.getPosition(), size, alpha);
}

Energy* SonicBoom::getEnergy()
{
    return &EnergyInfinite::instance();
}
