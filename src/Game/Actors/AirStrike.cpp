/*
 * Runs the air strike and its bombs. The constructor collects target ids, and link resolves them
 * to marks and builds one plane per band that holds a mark. Each think first polls the trigger;
 * once it holds, think moves the sweep line, drops a FallingBomb at every mark the line has passed
 * and forgets those marks. Planes only follow the sweep so they can be drawn. Each bomb is a
 * separate actor that explodes once fallTime has passed.
 */
#include "Game/Actors/AirStrike.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Game/Actors/Explosion.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Trigger.h"
#include "Game/Renderer.h"

const std::array<PropertyName, 10> AirStrike::targetNames = {
    PropertyName::LinkTarget0, PropertyName::LinkTarget1, PropertyName::LinkTarget2, PropertyName::LinkTarget3,
    PropertyName::LinkTarget4, PropertyName::LinkTarget5, PropertyName::LinkTarget6, PropertyName::LinkTarget7,
    PropertyName::LinkTarget8, PropertyName::LinkTarget9,
};

namespace {

// The speed factor of the n-th plane: 0.95 plus fifteenths in a fixed
// pattern, so the planes do not fly abreast.
float SpeedFactor(uint32_t n)
{
    // Example: n = 0 gives (0 + 123) % 15 = 3, so 0.95 + 0.2 = 1.15; n = 1 gives 124 % 15 = 4, so
    // about 1.217.
    return 0.95f + static_cast<float>((n * n + 123u) % 15u) / 15.0f;
}

} // namespace

// ============================================================ AIR STRIKE

AirStrike::AirStrike(Game& game_, const LevelData::Object& object)
    : game(game_), triggerId(object.i(PropertyName::LinkTrigger, 0))
{
    for (const PropertyName name : targetNames) {
        const int id = object.i(name, 0);
        // Ids of 0 or below count as unset keys and are skipped.
        if (id > 0) {
            targetIds.push_back(id);
        }
    }
}

void AirStrike::link(const std::unordered_map<int, Actor*>& ids)
{
    // Reset before resolving, so nothing from an earlier link survives into the new targets and
    // planes.
    trigger = nullptr;
    targets.clear();
    planes.clear();
    if (Actor* actor = Linked(ids, triggerId)) {
        trigger = actor->asTrigger();
    }
    for (const int id : targetIds) {
        Actor* actor = Linked(ids, id);
        // Only linked actors that report the Mark type and really are Mark objects become targets;
        // all other ids are silently dropped.
        if (actor != nullptr && actor->actorType() == ActorType::Mark) {
            if (Mark* mark = dynamic_cast<Mark*>(actor)) {
                targets.push_back(mark);
            }
        }
    }
    targetIds.clear();
    makePlanes();
}

void AirStrike::makePlanes()
{
    // Example: on a map 500 high the bands start at 0, 200 and 400; a mark at y = 350 puts a plane
    // at row 300.
    for (float band = 0.0f; band < game.map.size.y; band += bandHeight) {
        const bool hit = std::any_of(targets.begin(), targets.end(), [&](const Mark* mark) {
            const float y = mark->position().y;
            return y >= band && y < band + bandHeight;
        });
        if (!hit) {
            continue;
        }
        Plane plane;
        plane.row = band + bandHeight / 2.0f;
        plane.shadowScale = 2.0f + Uniform();
        plane.speedFactor = SpeedFactor(static_cast<uint32_t>(planes.size()));
        planes.push_back(plane);
    }
}

float AirStrike::sweepX() const
{
    // Example: 2 s after the start the line is at 2 * 200 - 250 = 150.
    return (game.timer.time - startTime) * sweepSpeed - sweepLead;
}

float AirStrike::think()
{
    const float now = game.timer.time;
    // A startTime of 0 means not started, so until the trigger evaluates true the strike just
    // polls it every step.
    if (startTime == 0.0f) {
        if (trigger == nullptr || !game.evaluator.eval(trigger)) {
            return 0.0f;
        }
        startTime = now;
    }
    // Removal happens in the think after the one that set finished.
    if (finished) {
        game.removeActor(this);
        return -1.0f;
    }
    const float sweep = sweepX();
    std::vector<Mark*> left;
    for (Mark* mark : targets) {
        // A mark left of the line gets a bomb and is dropped from targets, so each mark is bombed
        // once.
        if (mark->position().x < sweep) {
            game.addActor(std::make_unique<FallingBomb>(game, mark->position()));
        } else {
            left.push_back(mark);
        }
    }
    targets = std::move(left);
    for (Plane& plane : planes) {
        // Planes with a factor above 1 run ahead of the sweep line; they are only drawn and drop
        // nothing themselves.
        plane.x = plane.speedFactor * sweep;
    }
    // The sweep ends sweepLead past the right edge, just as it started sweepLead left of the map.
    if (sweep > game.map.size.x + sweepLead) {
        finished = true;
    }
    return 0.0f;
}

void AirStrike::render()
{
    if (startTime == 0.0f || finished) {
        return;
    }
    for (const Plane& plane : planes) {
        renderer.drawPlaneShadow(game.view, {plane.x, plane.row}, plane.shadowScale);
    }
}

Energy* AirStrike::getEnergy()
{
    // The shared infinite energy, so damage never ends the strike.
    return &EnergyInfinite::instance();
}

void AirStrike::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    // If the trigger is removed, trigger stays null, and a strike that has not started never
    // starts.
    if (trigger != nullptr && actor->asTrigger() == trigger) {
        trigger = nullptr;
    }
    const auto found = std::find(targets.begin(), targets.end(), actor);
    if (found != targets.end()) {
        targets.erase(found);
    }
}

// ============================================================ BOMB

FallingBomb::FallingBomb(Game& game_, Vector2 position)
    : game(game_), body(this, BodyMaterial::Prop), dropTime(game_.timer.time)
{
    body.setPosition(position);
}

float FallingBomb::think()
{
    // Polled every step until fallTime has passed since the drop.
    if (game.timer.time - dropTime < fallTime) {
        return 0.0f;
    }
    Explode(game, position(), ExplosionTypeGrenade());
    game.removeActor(this);
    return -1.0f;
}

Energy* FallingBomb::getEnergy()
{
    return &EnergyInfinite::instance();
}
