// The scripted player on rafts and at things that go off: it steps onto a
// raft and drives it the only way a raft is driven, by the kick of the
// squad's guns fired from it, aimed away from where it should go; and it
// shoots at a barrel or the like from beyond its blast.
#include <algorithm>

#include "Game/Actors/Raft.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ActorReads.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float raftMiddle = 30.0f;     // the raft's box hangs below its position
constexpr float boardNear = 8.0f;       // walked to this close to the raft's middle
constexpr float raftArrived = 90.0f;    // the raft's middle this close to the point: there
constexpr float raftTopSpeed = 75.0f;
constexpr float kickAim = 150.0f;       // the pointer this far behind the shooter
constexpr float aground = 4.0f;         // slower than this, units per second, the raft lies still
constexpr float agroundTime = 1.5f;     // game seconds lying still, once under way, before it counts
constexpr float blastRadius = 100.0f;   // a barrel goes off like a grenade
constexpr float blastMargin = 30.0f;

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
        raftMovedAt = Now();
        if (!walkTo(unit, RaftMiddle(*raft), boardNear)) stopWalking();
        return true;
    }
    stopWalking();
    // Run aground on the far side: the rest is on foot.
    const auto last = lastPositions.find(raft);
    const Vector2 velocity =
        last != lastPositions.end() ? (PositionOf(*raft) - last->second) / float(game.stepSeconds) : Vector2{};
    if (Length(velocity) > aground) raftMovedAt = Now();
    if (Now() > raftMovedAt + agroundTime) return false;
    // Steer: the kick goes against the shot, so the shots go against the
    // change of velocity wanted.
    const Vector2 toward = at - RaftMiddle(*raft);
    const Vector2 wanted = toward / Length(toward) * raftTopSpeed;
    Vector2 push = wanted - velocity;
    if (Length(push) < 1.0f) push = toward;
    aimAt(PositionOf(unit) - push / Length(push) * kickAim);
    button(MouseButtons::Left, true);
    holdFire = true;
    return true;
}

bool ScriptedPlayer::shootAt(Recruit& unit, Vector2 at)
{
    Actor* target = nullptr;
    float best = 64.0f;
    for (const auto& actor : game.actors) {
        if (actor->getBody() == nullptr || !Alive(*actor) || actor.get() == &unit) continue;
        if (actor->actorType() == ActorType::Recruit) continue;
        const float distance = Length(PositionOf(*actor) - at);
        if (distance < best) {
            best = distance;
            target = actor.get();
        }
    }
    if (target == nullptr) return false;
    const Vector2 position = PositionOf(unit);
    const Vector2 p = PositionOf(*target);
    const float distance = Length(p - position);
    const float range = unit.gun.getRange() * 0.9f;
    const float safe = blastRadius + blastMargin;
    if (distance < safe) {
        walkTo(unit, p + (position - p) / std::max(distance, 1.0f) * (safe + 10.0f), 4.0f);
        button(MouseButtons::Left, false);
        return true;
    }
    // Up to the edge of its own body, which stops the bullets it should.
    const Box box = target->getBody()->getBoundingBox();
    const Vector2 edge = {std::clamp(position.x, box.x, box.x + box.w), std::clamp(position.y, box.y, box.y + box.h)};
    const Vector2 shortOfEdge = edge + (position - edge) / std::max(Length(position - edge), 1.0f) * 4.0f;
    if (distance > range || unit.blockingCheck.isLineBlocked(position, shortOfEdge)) {
        walkTo(unit, p, (safe + range) * 0.5f);
        return true;
    }
    stopWalking();
    aimAt(p);
    button(MouseButtons::Left, true);
    holdFire = true;
    return true;
}
