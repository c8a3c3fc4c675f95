/*
 * Shows one muzzle-flash frame, picked at construction by DrawModulo, for 0.06 s of game time.
 * Each think it moves to the owner's position plus the offset. Once the owner is removed,
 * actorRemoved nulls it and the flash stays at its last position.
 */
#include "Game/Actors/MuzzleFlash.h"

#include "Game/Actors/Uniform.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

MuzzleFlash::MuzzleFlash(Game& game_, Actor* owner_, Vector2 offset_)
    : game(game_), owner(owner_), offset(offset_), startTime(game_.timer.time)
{
    position = ownerPoint();
    frame = DrawModulo(static_cast<int>(renderer.muzzleFlashFrames.size()));
}

Vector2 MuzzleFlash::ownerPoint() const
{
    const Body* body = owner ? owner->getBody() : nullptr;
    // Without a body, the offset alone is used as the position.
    return body ? body->getPosition() + offset : offset;
}

float MuzzleFlash::think()
{
    if (owner) {
        position = ownerPoint();
    }
    if (game.timer.time > startTime + 0.06f) {
        game.removeActor(this);
        return -1.0f;
    }
    return 0.0f;
}

void MuzzleFlash::render()
{
    const auto& frames = renderer.muzzleFlashFrames;
    if (frames.empty()) {
        return;
    }
    // A negative or too large frame index falls back to frame 0.
    const size_t index = static_cast<size_t>(frame) < frames.size() ? static_cast<size_t>(frame) : 0;
    renderer.drawStaticSprite(game.view, position, frames[index], Layer::Objects, 1.2f, 1.0f, {0.0f, 0.0f});
}

Energy* MuzzleFlash::getEnergy()
{
    return &EnergyInfinite::instance();
}

void MuzzleFlash::actorRemoved(Actor* actor)
{
    if (actor == owner) {
        owner = nullptr;
    }
}
