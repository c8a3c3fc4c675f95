/*
 * Keeps two successive readings of the mines around a position and beeps when the newer reading
 * holds a mine the older one lacked. update reads at most once the lock-out after the last beep
 * has passed. render marks every mine of the last reading, fading with distance and flashing on
 * the mine that beeped. actorRemoved purges a removed mine from both lists and latest.
 */
#include "Game/Actors/MineDetector.h"

#include <algorithm>

#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Game/Missions/Sounds.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

void MineDetector::read(Game& game, Vector2 position)
{
    previous = current;
    current.clear();
    for (Body* body : game.map.getInRadius(position, range)) {
        if (body->owner && body->owner->actorType() == ActorType::Mine) {
            current.push_back(body->owner);
        }
    }
}

void MineDetector::update(Game& game, Vector2 position)
{
    const float now = game.timer.time;
    // No reading is taken during the lock-out, so both lists keep their contents until it ends.
    // Because lastBeepTime starts at 0, nothing is read before game time 0.342 either.
    if (!enabled || now <= lastBeepTime + lockOut) {
        return;
    }
    read(game, position);
    if (current.empty()) {
        return;
    }
    // Cleared on every non-empty reading, so a reading with no new mine ends the previous flash.
    latest = nullptr;
    // Only the first new mine in reading order beeps. Other mines new in the same reading get no
    // beep and count as known at the next reading.
    const auto fresh = std::find_if(current.begin(), current.end(), [this](Actor* mine) {
        return std::find(previous.begin(), previous.end(), mine) == previous.end();
    });
    if (fresh == current.end()) {
        return;
    }
    latest = *fresh;
    PlaySound(Sounds::MineBeep(), position, 1.0f);
    lastBeepTime = now;
}

float MineDetector::markerAlpha(float d)
{
    if (d >= range) {
        return 0.0f;
    }
    if (d < nearRange) {
        return 0.5f;
    }
    // Fades linearly from 0.5 at 120 to 0 at 160: at 140 this gives 0.5 * (1 - 20/40) = 0.25.
    return 0.5f * (1.0f - (d - nearRange) / (range - nearRange));
}

void MineDetector::render(Game& game, Vector2 position) const
{
    if (!enabled) {
        return;
    }
    const float now = game.timer.time;
    for (Actor* mine : current) {
        const Vector2 p = mine->getBody()->getPosition();
        float alpha = markerAlpha(Length(p - position));
        const float t = now - lastBeepTime;
        if (mine == latest && t < flash) {
            // The flash adds up to 1 and fades over 0.3 s; the sum is capped at 1 when drawn.
            alpha += 1.0f - t / flash;
        }
        renderer.drawStaticSprite(game.view, p, renderer.folded(&Slices::legacy::mine_indicator_frame_0),
                                  Layer::Objects, 1.0f, std::min(1.0f, alpha), {0.0f, 0.0f});
    }
}

void MineDetector::actorRemoved(Actor* actor)
{
    std::erase(current, actor);
    std::erase(previous, actor);
    if (latest == actor) {
        latest = nullptr;
    }
}
