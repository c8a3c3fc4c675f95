/*
 * Runs a short-lived blood decal. BloodVariant turns a colour and size into a stain picture. The
 * constructor draws a random lifetime and fade time. think removes the stain once its lifetime is
 * spent, and render grows and fades it from the same start time.
 */
#include "Game/Actors/BloodStain.h"

#include <algorithm>

#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

Variant BloodVariant(BloodColor color, bool large)
{
    // A colour not listed, like None, falls through to the Variant::None return below.
    switch (color) {
    case BloodColor::Red: return large ? Variant::BloodRed3 : Variant::BloodRed1;
    case BloodColor::Green: return large ? Variant::BloodGreen3 : Variant::BloodGreen1;
    case BloodColor::Pink: return large ? Variant::BloodPink3 : Variant::BloodPink1;
    case BloodColor::None: break;
    }
    return Variant::None;
}

BloodStain::BloodStain(Game& game_, Vector2 p, Variant v)
    : game(game_), body(this, BodyMaterial::None), variant(v), startTime(game_.timer.time)
{
    body.setPosition(p);
    lifetime = 20.0f + 5.0f * Uniform();
    fadeTime = 2.0f + 2.0f * Uniform();
}

float BloodStain::think()
{
    const float remaining = lifetime - (game.timer.time - startTime);
    if (remaining <= 0.0f) {
        game.removeActor(this);
        return -1.0f;
    }
    return remaining;
}

void BloodStain::render()
{
    const float age = game.timer.time - startTime;
    const float remaining = lifetime - age;
    // grow rises linearly from 0 to 1 over the first 0.075 s, then stays at 1: an age of 0.03 s
    // gives 0.4.
    const float grow = std::min(age, 0.075f) / 0.075f;
    // Opacity is full until the last fadeTime seconds, then falls linearly and is clamped at 0:
    // fadeTime 3 with 1.5 s left gives 0.5.
    const float alpha = fadeTime <= remaining ? 1.0f : std::max(0.0f, remaining / fadeTime);
    renderer.drawVariantSprite(game.view, body.getPosition(), variant, Layer::Blood, grow, alpha);
}

Energy* BloodStain::getEnergy()
{
    return &EnergyInfinite::instance();
}
