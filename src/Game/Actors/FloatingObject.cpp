/*
 * Moves flotsam each step by the sum of every river's stream at its position, with no speed of its
 * own. Rivers are gathered at link time and dropped as they leave the game. The scrap check runs
 * before the drift, so a step that scraps or respawns the object does not move it.
 */
#include "Game/Actors/FloatingObject.h"

#include <algorithm>

#include "Game/Actors/River.h"
#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

FloatingObject::FloatingObject(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::FloatingObject), variant(object.variant)
{
    body.setPosition(object.position);
    for (const Box& box : VariantBoxes(variant)) {
        body.addBox(box);
    }
    // The tracker starts with both positions at the spawn point, so the object shows no motion
    // before its first step.
    motionTracker.body = &body;
    motionTracker.previous = object.position;
    motionTracker.current = object.position;
    scale = 1.0f + 2.0f * Uniform();
    persistent = object.b(PropertyName::Persistent);
}

void FloatingObject::place()
{
    game.map.add(&body);
}

void FloatingObject::link(const std::unordered_map<int, Actor*>& ids)
{
    // Cleared first so that linking again does not list a river twice; every river among the ids
    // is kept, whether or not the object lies in it.
    rivers.clear();
    for (const auto& [id, actor] : ids) {
        if (actor->actorType() == ActorType::River) {
            rivers.push_back(static_cast<River*>(actor));
        }
    }
}

float FloatingObject::think()
{
    const Vector2 p = body.getPosition();
    if (checkScrapAreas(p)) {
        return 0.0f;
    }
    // Example: two rivers each giving (10, 0) at p sum to (20, 0), and the object moves 20 times
    // the step length along x this step.
    Vector2 stream{0.0f, 0.0f};
    for (const River* river : rivers) {
        stream = stream + river->getStreamVector(p);
    }
    motionTracker.current = p;
    body.setPosition(p + stream * game.timer.stepLength());
    motionTracker.previous = motionTracker.current;
    // The tracker's carried offset is zeroed on every step.
    motionTracker.carried = {0.0f, 0.0f};
    return 0.0f;
}

bool FloatingObject::checkScrapAreas(Vector2 p)
{
    for (const River* river : rivers) {
        if (!river->scrapArea || !BodyUtil::pointInBody(river->scrapArea->body, p)) {
            continue;
        }
        const RiverArea* respawn = river->respawnArea;
        // Respawn needs all three: the persistent flag, a respawn area, and at least one box in
        // that area. Otherwise the object leaves the map and the game.
        if (persistent && respawn && !respawn->body.boxes.empty()) {
            const Box& box = respawn->body.boxes.front();
            const float u1 = Uniform();
            const float u2 = Uniform();
            // A uniform point in the area's first box only. Example: box (0, 0, 100, 40) with
            // draws 0.5 and 0.25 lands at the area's position plus (50, 10).
            body.setPosition(respawn->body.getPosition() + Vector2{box.x, box.y} + Vector2{box.w * u1, box.h * u2});
        } else {
            game.map.remove(&body);
            game.removeActor(this);
        }
        // The first river whose scrap area holds the point decides the outcome; later rivers are
        // not checked.
        return true;
    }
    return false;
}

void FloatingObject::render()
{
    renderer.drawVariantSprite(game.view, body.getPosition(), variant, Layer::Floating, scale, alpha);
}

Energy* FloatingObject::getEnergy()
{
    return &EnergyInfinite::instance();
}

void FloatingObject::actorRemoved(Actor* actor)
{
    // Drops a river that leaves the game so that think never follows its pointer.
    std::erase_if(rivers, [actor](const River* river) { return static_cast<const Actor*>(river) == actor; });
}
