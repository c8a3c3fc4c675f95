// The scripted player on rafts: it steps onto a raft and drives it the only
// way a raft is driven, by the kick of the squad's guns fired from it, aimed
// away from where it should go.
#include <algorithm>

#include "Game/Actors/Raft.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ActorQueries.h"
#include "Playthrough/ScriptedPlayer.h"

using namespace ActorQueries;

namespace {

constexpr float raftMiddle = 30.0f;     // the raft's box hangs below its position
constexpr float boardNear = 8.0f;       // walked to this close to the raft's middle
constexpr float raftArrived = 90.0f;    // the raft's middle this close to the point: there
constexpr float raftTopSpeed = 75.0f;
constexpr float kickAim = 150.0f;       // the pointer this far behind the shooter
constexpr float aground = 4.0f;         // slower than this, units per second, the raft lies still
constexpr float agroundTime = 1.5f;     // game seconds lying still, once under way, before it counts

Vector2 RaftMiddle(Actor& raft)
{
    return PositionOf(raft) + Vector2{0.0f, raftMiddle};
}

} // namespace

bool ScriptedPlayer::ride(Recruit& unit, Vector2 at)
{
    Actor* raft = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Raft) continue;
        const float distance = Length(RaftMiddle(*actor) - PositionOf(unit));
        if (raft == nullptr || distance < best) {
            best = distance;
            raft = actor.get();
        }
    }
    if (raft == nullptr || Length(RaftMiddle(*raft) - at) < raftArrived) return false;
    if (!unit.waterState.onRaft) {
        raftMovedAt = game.timer.time;
        if (!walkTo(unit, RaftMiddle(*raft), boardNear)) stopWalking();
        return true;
    }
    stopWalking();
    // Run aground on the far side: the rest is on foot.
    const auto last = lastPositions.find(raft);
    const Vector2 velocity =
        last != lastPositions.end() ? (PositionOf(*raft) - last->second) / float(game.stepSeconds) : Vector2{};
    if (Length(velocity) > aground) raftMovedAt = game.timer.time;
    if (game.timer.time > raftMovedAt + agroundTime) return false;
    // Steer: the kick goes against the shot, so the shots go against the
    // change of velocity wanted.
    const Vector2 toward = at - RaftMiddle(*raft);
    const Vector2 wanted = toward / Length(toward) * raftTopSpeed;
    Vector2 push = wanted - velocity;
    if (Length(push) < 1.0f) push = toward;
    aimAt(PositionOf(unit) - push / Length(push) * kickAim);
    button(MouseButtons::Left, true);
    goalFiring = true;
    return true;
}
