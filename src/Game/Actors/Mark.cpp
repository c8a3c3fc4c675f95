/*
 * Builds the level's marks and runs the one kind with behaviour, the checkpoint. Every mark is a
 * 20 by 20 marker box that place enters into the map. Linked and checkpoint marks resolve their
 * ids in link and drop those pointers in actorRemoved. A checkpoint moves from waiting on its
 * trigger, to shown, to reached, and it is removed on the think after it is reached. CreateMark
 * picks the class from the object and returns null for any other class.
 */
#include "Game/Actors/Mark.h"

#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/Sounds.h"
#include "Game/Missions/Trigger.h"
#include "Game/Renderer.h"

namespace {

// The count behind the player starts without an id, kept for the whole run.
int playerStartCount = 0;

} // namespace

// ============================================================ MARKS

Mark::Mark(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Marker)
{
    body.setPosition(object.position);
    body.addBox(size, size);
}

void Mark::place()
{
    game.map.add(&body);
}

Energy* Mark::getEnergy()
{
    return &EnergyInfinite::instance();
}

LinkedMark::LinkedMark(Game& game_, const LevelData::Object& object)
    : Mark(game_, object), nextId(object.i(PropertyName::LinkNext, 0))
{
}

void LinkedMark::link(const std::unordered_map<int, Actor*>& ids)
{
    Actor* actor = Linked(ids, nextId);
    // Because of the type check, a LinkNext that names a checkpoint mark leaves next null, since a
    // checkpoint reports another actorType. A river mark is built as a LinkedMark and reports
    // Mark, so it qualifies.
    next = actor != nullptr && actor->actorType() == ActorType::Mark ? dynamic_cast<Mark*>(actor) : nullptr;
}

void LinkedMark::actorRemoved(Actor* actor)
{
    if (actor != nullptr && actor == next) {
        next = nullptr;
    }
}

PlayerStartMark::PlayerStartMark(Game& game_, const LevelData::Object& object)
    : Mark(game_, object),
      recruitCutsceneId(object.i(PropertyName::RecruitCutsceneId, 0)),
      blue(object.b(PropertyName::Blue))
{
    // Only starts without their own id draw from the count, so two levels with two such starts
    // each give them 1, 2, 3, 4. An explicit id leaves the count untouched and may equal a counted
    // one.
    if (recruitCutsceneId == 0) {
        recruitCutsceneId = ++playerStartCount;
    }
}

int PlayerStartMark::nextCutsceneId()
{
    // Reads the count without advancing it: after three counted starts this returns 4 and the
    // count stays 3.
    return playerStartCount + 1;
}

// ============================================================ CHECKPOINT

CheckpointMark::CheckpointMark(Game& game_, const LevelData::Object& object)
    : Mark(game_, object),
      nextId(object.i(PropertyName::LinkNext, 0)),
      triggerId(object.i(PropertyName::LinkTrigger, 0))
{
}

void CheckpointMark::link(const std::unordered_map<int, Actor*>& ids)
{
    Actor* following = Linked(ids, nextId);
    next = following != nullptr && following->actorType() == ActorType::CheckpointMark
               ? dynamic_cast<CheckpointMark*>(following)
               : nullptr;
    Actor* gate = Linked(ids, triggerId);
    trigger = gate != nullptr ? gate->asTrigger() : nullptr;
    if (trigger != nullptr) {
        // The mark waits only if a trigger was found; without one it is shown and collectable from
        // the first think.
        waiting = true;
    }
}

float CheckpointMark::think()
{
    if (waiting) {
        if (trigger == nullptr || game.evaluator.eval(trigger)) {
            waiting = false;
        }
        return 0.0f;
    }
    // The think that detects reaching plays the sound and returns; removal comes on the next
    // think, and render hides the mark in between.
    if (reached) {
        game.map.remove(&body);
        game.removeActor(this);
        return -1.0f;
    }
    Controllable* unit = game.playerController.player;
    const Body* unitBody = unit != nullptr ? unit->getBody() : nullptr;
    // Only the current controlled unit counts; with no unit, or a unit without a body, nothing is
    // reached.
    if (unitBody != nullptr && GameGeometry::WithinRange(unitBody->getPosition(), position(), reach)) {
        reached = true;
        PlaySound(Sounds::Checkpoint(), position(), 1.0f);
    }
    return 0.0f;
}

void CheckpointMark::render()
{
    if (waiting || reached) {
        return;
    }
    // Frames run at 15 a second of game time and wrap every 14: at time 2.0, 30 % 14 gives frame
    // 2.
    const int frame = static_cast<int>(game.timer.time * framesPerSecond) % frames;
    renderer.drawCheckpointMark(game.view, position(), frame);
}

void CheckpointMark::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    if (actor == next) {
        next = nullptr;
    }
    // The comparison goes through asTrigger, because the trigger is stored as that pointer rather
    // than as the actor.
    if (trigger != nullptr && actor->asTrigger() == trigger) {
        trigger = nullptr;
    }
}

// ============================================================ FACTORY

std::unique_ptr<Actor> CreateMark(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::CheckpointMark:
        return MakePlaced<CheckpointMark>(game, object);
    case Class::LinkedMark:
    case Class::RiverMark:
        return MakePlaced<LinkedMark>(game, object);
    case Class::Mark:
        return MakePlaced<Mark>(game, object);
    case Class::PlayerStartMark:
        return MakePlaced<PlayerStartMark>(game, object);
    case Class::SheepPenMark:
        return MakePlaced<SheepPenMark>(game, object);
    default:
        return nullptr;
    }
}
