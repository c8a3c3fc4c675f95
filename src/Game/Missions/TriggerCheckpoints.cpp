/*
 * Handles the checkpoint objective in one of two modes, chosen in link. In chain mode, think walks
 * a chain of marks one at a time. In count mode, eval counts the checkpoint marks left in the
 * game's actor list. actorRemoved keeps current from pointing at an actor that has left the game.
 */
#include "Game/Missions/TriggerCheckpoints.h"

#include <unordered_set>

#include "Game/Actors/MissionSubjects.h"
#include "Game/Game.h"

namespace {

CheckpointMarkLink* AsMark(Actor* actor)
{
    return SubjectOf<CheckpointMarkLink>(actor, ActorType::CheckpointMark);
}

} // namespace

TriggerCheckpoints::TriggerCheckpoints(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_), firstMarkId(object.i(PropertyName::LinkFirstCheckpoint, 0))
{
}

void TriggerCheckpoints::link(const std::unordered_map<int, Actor*>& ids)
{
    current = nullptr;
    Actor* first = LinkedActor(ids, firstMarkId);
    // Any id that names no checkpoint mark falls back to count mode, including 0 and ids that no
    // object carries.
    if (AsMark(first) == nullptr) {
        mode = 1;
        return;
    }
    current = first;
    mode = 0;
    // A chain that closes on itself is a fault of the level; the walk
    // stops where it comes back.
    std::unordered_set<Actor*> seen;
    // insert returns false for a mark already seen, and that is what ends the loop on a closed
    // chain.
    for (Actor* mark = current; mark != nullptr && seen.insert(mark).second;) {
        CheckpointMarkLink* link = AsMark(mark);
        if (link == nullptr) {
            break;
        }
        link->setWaiting(false);
        mark = link->nextMark();
    }
}

void TriggerCheckpoints::actorRemoved(Actor* actor)
{
    if (actor == current) {
        current = nullptr;
    }
}

float TriggerCheckpoints::think()
{
    if (mode != 0) {
        return -1.0f;
    }
    CheckpointMarkLink* mark = AsMark(current);
    if (mark == nullptr) {
        // A null current means the chain is used up, but returning 0 still keeps the trigger
        // thinking every step.
        return 0.0f;
    }
    if (mark->isReached()) {
        // next is read before current leaves the game, because the mark is only reached through
        // current.
        Actor* next = mark->nextMark();
        game.map.remove(current->getBody());
        game.removeActor(current);
        current = next;
        mark = AsMark(current);
        if (mark == nullptr) {
            return 0.0f;
        }
    }
    mark->setWaiting(false);
    return 0.0f;
}

bool TriggerCheckpoints::eval()
{
    if (mode == 0) {
        // This also reads true when other code removed the current mark, because actorRemoved set
        // current to null.
        return current == nullptr;
    }
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        if (actor->actorType() == ActorType::CheckpointMark) {
            return false;
        }
    }
    return true;
}
