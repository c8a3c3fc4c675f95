// Sections: CONSTRUCTION | COMMANDS | SQUADS | CARRYING | SPEECH | RAFTS
#include "Game/Actors/Recruit.h"

#include <cmath>
#include <memory>

#include "Game/Actors/Aiming.h"
#include "Game/Actors/Grenade.h"
#include "Game/Actors/Pickup.h"
#include "Game/Actors/Raft.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"

// ============================================================== CONSTRUCTION

Recruit::Recruit(Game& game_, Vector2 position, int cutsceneId_, RecruitIdentity identity_, bool blue_)
    : game(game_), body(this, BodyMaterial::Recruit, std::make_unique<MotionModelLinear>(position, 0.0f)),
      blockingCheck(&game_.map), targetFilter(&body, &blockingCheck), identity(std::move(identity_)),
      cutsceneIdentifier(cutsceneId_), blue(blue_), gun(game_, *this)
{
    // Each step resets this monitor's totalChange and ignoredDamage at the end of think, so once
    // it is registered with the energy it only ever sees the changes of a single step.
    body.addBox(boxSize, boxSize);
    energyMonitor.timer = &game.timer;
    energy.monitors.push_back(&energyMonitor);
    // Only these seven materials stop the recruit. BodyMaterial::Recruit is not among them, so the
    // check added here never counts other recruits as blocking.
    for (const BodyMaterial material :
         {BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Building, BodyMaterial::LaserTurret,
          BodyMaterial::Vehicle, BodyMaterial::Saucer, BodyMaterial::Border}) {
        blockingCheck.addBlockingMaterial(material);
    }
    // The recruit starts on the smart agent, which is the AI's. startControlling swaps it for a
    // sliding agent, and stopControlling builds a new smart one.
    pathAgent = std::make_unique<PathFindingAgentSmart>(&body, &game.map, &blockingCheck);
    // Previous and current both start at the spawn point with nothing carried, so movedByItself is
    // false until the body actually moves.
    motionTracker = {&body, position, position, {0.0f, 0.0f}};
    // Starting equal to the rank means render sees no change, so no badge pulse plays at spawn.
    shownRank = identity.rank;

    animationPhase = Uniform();
    bubbleInterval = 1.5f + 1.3f * Uniform();
    // A nonzero start time staggers recruits: updateAI acts only once the time passes
    // aiDecisionTime plus the rank's reaction interval. As an example, if Uniform gives 0.5 here,
    // bubbleInterval above would be 1.5 + 0.65 = 2.15 seconds.
    aiDecisionTime = Uniform();

    // With no wish, any colour no other recruit holds is taken, so each new recruit starts as its
    // own squad.
    teamColor = game.teamList.getUnusedColor(this, TeamColor::None);
}

Recruit::~Recruit()
{
    // A level being cleared deletes its actors without destroy: make sure
    // the team list never keeps a pointer to this recruit.
    game.teamList.removeRecruit(this);
}

void Recruit::place()
{
    // Both the map and the team list must hold the recruit. Without the map entry it neither
    // collides nor is found by radius searches, and without the team list it is never in a group.
    game.map.add(&body);
    game.teamList.addRecruit(this);
}

void Recruit::destroy()
{
    // The step sound is tracked and looping, so it is stopped here or it would keep playing after
    // the recruit is gone.
    game.teamList.removeRecruit(this);
    stepSound.stop();
}

void Recruit::setLeader(Recruit* newLeader, TeamColor wish)
{
    // With a leader, the recruit switches to Follow and wears the leader's colour. With null, it
    // gets a fresh colour (the wish is preferred) and its mode stays as it was.
    leader = newLeader;
    if (leader) {
        mode = Mode::Follow;
        teamColor = leader->teamColor;
    } else {
        teamColor = game.teamList.getUnusedColor(this, wish);
    }
}

// Every pointer this recruit keeps to other actors is cleared here. Losing the leader also puts it
// back to Independent, so the next AI decision looks for a new squad.
void Recruit::actorRemoved(Actor* actor)
{
    if (actor == leader) {
        leader = nullptr;
        mode = Mode::Independent;
    }
    if (actor == avoidedRecruit) {
        avoidedRecruit = nullptr;
    }
    if (actor == ridingRaft) {
        ridingRaft = nullptr;
    }
    mineDetector.actorRemoved(actor);
    // onRaft is cleared together with the pointer, so updateRaft never casts a removed raft.
    if (actor == waterState.raft) {
        waterState.raft = nullptr;
        waterState.onRaft = false;
    }
}

// ============================================================== COMMANDS

void Recruit::goTo(Vector2 p)
{
    // Only the path goal changes here; the AI mode is left untouched.
    pathAgent->setGoal(p);
}

void Recruit::aimAt(Vector2 p)
{
    gun.aimPoint = p;
}

void Recruit::lookAt(Vector2 p)
{
    // Unlike aimAt, this also sets looking, so updateFacing turns a standing recruit toward the
    // point until it walks again.
    gun.aimPoint = p;
    looking = true;
}

void Recruit::startShooting()
{
    // A recruit in deep water cannot start firing. think also stops any fire already going once
    // the water turns deep.
    if (!waterState.deep) {
        gun.shooting = true;
    }
}

void Recruit::stopShooting()
{
    gun.shooting = false;
}

void Recruit::throwGrenade()
{
    const Vector2 position = body.getPosition();
    // With no grenades left and none free, only the empty sound plays, and the count stays as it
    // was.
    if (game.grenades <= 0 && !game.freeGrenades) {
        PlaySound(Sounds::UseNothing(), position, 1.0f);
        return;
    }
    const Vector2 origin = SafeFiringOrigin::getFireOrigin(position, gun.aimPoint, grenadeDistance);
    // The landing point is scattered from the aim point by the rank's grenadeInaccuracy, while the
    // start point lies grenadeDistance out toward the aim.
    const Vector2 target = AccuracyAim(gun.aimPoint, Skills(identity.rank).grenadeInaccuracy);
    auto grenade = std::make_unique<Grenade>(game, origin, target);
    grenade->place();
    game.addActor(std::move(grenade));
    PlaySound(Sounds::GrenadeThrow(), position, 1.0f);
    // The count drops only when grenades are not free. The early return above means this path
    // never takes it below zero.
    if (!game.freeGrenades) {
        --game.grenades;
    }
}

bool Recruit::onClick()
{
    // A click on a recruit whose own squad is already under control is refused and returns false,
    // so the caller can handle it.
    if (controlled || isControlledIndirectly()) {
        return false;
    }
    // Control goes to the head of the clicked recruit's colour, not to the clicked recruit. Null
    // is passed when the team list finds no leader for that colour.
    Recruit* squadLeader = game.teamList.getLeader(teamColor);
    game.playerController.setPlayer(squadLeader ? static_cast<Controllable*>(squadLeader) : nullptr);
    return true;
}

std::vector<Recruit*> Recruit::getGroup() const
{
    std::vector<Recruit*> group;
    for (Recruit* recruit : game.teamList.recruits) {
        // Dead members are left out. The order is the team list's, and this recruit is included
        // while it lives.
        if (recruit->teamColor == teamColor && recruit->energy.get() > 0.0f) {
            group.push_back(recruit);
        }
    }
    return group;
}

std::vector<Controllable*> Recruit::getControlGroup()
{
    std::vector<Controllable*> group;
    for (Recruit* recruit : getGroup()) {
        group.push_back(recruit);
    }
    return group;
}

void Recruit::startControlling()
{
    controlled = true;
    leader = nullptr;
    // The controlled recruit leaves its leader and takes a fresh colour. Recruits following it
    // keep their leader pointer and copy the new colour at their next AI update.
    teamColor = game.teamList.getUnusedColor(this, TeamColor::None);
    stopShooting();
    // If the smart agent was on a waypoint path, the recruit stops where it stands; otherwise the
    // old goal is kept. The new sliding agent is stopped first and then given that goal.
    const Vector2 goal = pathAgent->getState() == PathFindingAgent::State::FollowingWaypoints ? body.getPosition()
                                                                                               : pathAgent->getGoal();
    auto sliding = std::make_unique<PathFindingAgentSliding>(&body, &blockingCheck);
    sliding->stop();
    pathAgent = std::move(sliding);
    pathAgent->setGoal(goal);
    // The detector turns on only in levels that grant it, and stopControlling turns it off again.
    if (game.mineDetector) {
        mineDetector.enabled = true;
    }
}

void Recruit::stopControlling()
{
    controlled = false;
    // The new smart agent does not inherit the sliding agent's goal.
    pathAgent = std::make_unique<PathFindingAgentSmart>(&body, &game.map, &blockingCheck);
    mineDetector.enabled = false;
}

void Recruit::requestBoarding()
{
    // A request lasts boardingWindow seconds. For example, a request at time 10.0 makes
    // wantsToBoard true at 10.4 and false from 10.5. The initial -1 means there was never a
    // request.
    boardingRequestTime = game.timer.time;
}

bool Recruit::wantsToBoard(float now) const
{
    return boardingRequestTime >= 0.0f && now - boardingRequestTime < boardingWindow;
}

void Recruit::hide()
{
    // The body leaves the map, so the hidden recruit neither collides nor shows up in radius
    // searches. think returns at once while hidden.
    hidden = true;
    stopShooting();
    game.map.remove(&body);
}

void Recruit::show()
{
    // The body is re-added only when it was hidden, so a second show does not add it to the map
    // twice.
    if (hidden) {
        game.map.add(&body);
    }
    hidden = false;
}

// ============================================================== SQUADS

void Recruit::splitSquad()
{
    // Only the first recruit found following this one is released. The recruits behind it keep
    // following it and take its new colour at their next AI update.
    for (Recruit* recruit : game.teamList.recruits) {
        if (recruit->leader == this) {
            recruit->leader = nullptr;
            recruit->teamColor = game.teamList.getUnusedColor(recruit, TeamColor::None);
            recruit->mode = Mode::Independent;
            // The released recruit avoids this recruit's colour, so findNewLeader will not rejoin
            // this squad until it is farther than avoidRadius away.
            recruit->avoidedRecruit = this;
            return;
        }
    }
}

bool Recruit::isControlledIndirectly() const
{
    return game.teamList.findInLeaderChain(this, [](const Recruit& r) { return r.controlled; }) != nullptr;
}

// ============================================================== CARRYING

bool Recruit::carry(Pickup* pickup)
{
    // A recruit holds one item at most. A null pickup, a second item, or an actor that is not a
    // pickup is refused.
    if (!pickup || carriedItem != Variant::None || pickup->actorType() != ActorType::Pickup) {
        return false;
    }
    carriedItem = pickup->variant;
    carryTime = 0.0f;
    return true;
}

bool Recruit::carrying(Variant v) const
{
    // Asking about None always answers false, even when nothing is carried.
    return v != Variant::None && v == carriedItem;
}

bool Recruit::drop(Variant v, bool leavePickup)
{
    // drop(None) lets go of whatever is carried, while a named variant only drops a matching item.
    // Either way it returns false when nothing is carried.
    if (carriedItem == Variant::None || (v != Variant::None && v != carriedItem)) {
        return false;
    }
    const Variant dropped = carriedItem;
    carriedItem = Variant::None;
    if (leavePickup) {
        // The portable pickup is placed 40 units up the screen (negative y) from the recruit.
        PickupPortable::dropAt(game, body.getPosition() + Vector2{0.0f, -40.0f}, dropped);
    }
    return true;
}

void Recruit::playPickupSound(PickupSoundType type)
{
    SoundSet set;
    switch (type) {
    case PickupSoundType::Ammo: set = Sounds::PickupAmmo(); break;
    case PickupSoundType::Money: set = Sounds::PickupMoney(); break;
    case PickupSoundType::Hint: set = Sounds::PickupHint(); break;
    case PickupSoundType::Portable: set = Sounds::PickupPortable(); break;
    case PickupSoundType::RankBoost: set = Sounds::PickupRankBoost(); break;
    case PickupSoundType::TimeFast: set = Sounds::PickupTimeFast(); break;
    case PickupSoundType::TimeSlow: set = Sounds::PickupTimeSlow(); break;
    // Types with no sound listed here play nothing.
    default: return;
    }
    PlaySound(set, body.getPosition(), 1.0f);
}

// ============================================================== SPEECH

void Recruit::say(std::string_view text, float seconds)
{
    bubble.setTextWithBreaks(text);
    talkStart = game.timer.time;
    // The bubble shows while the time since talkStart is at least 0 and below this duration, so
    // stopTalking hides it by setting the duration to zero.
    talkDuration = seconds;
}

void Recruit::stopTalking()
{
    talkDuration = 0.0f;
}

// ============================================================== RAFTS

Vector2 Recruit::raftRecoil() const
{
    const Vector2 away = body.getPosition() - gun.aimPoint;
    // A zero vector is passed through unchanged rather than divided by a zero length. For example,
    // with the recruit at (0,0) and the aim at (30,40), away is (-30,-40) with length 50, which
    // gives the unit vector (-0.6,-0.8).
    const Vector2 unit = Length(away) > 0.0f ? away / Length(away) : away;
    return unit / gun.getFiringRate();
}

void Recruit::updateRaft()
{
    // The raft counts only while the recruit stands on it and it is a Raft. Otherwise null is
    // passed and SwitchRaft gets no raft.
    Raft* standingOn = waterState.onRaft ? dynamic_cast<Raft*>(waterState.raft) : nullptr;
    SwitchRaft(ridingRaft, standingOn, this);
    // Every think spent shooting adds another push, so sustained fire keeps driving the raft away
    // from the aim point.
    if (ridingRaft && gun.shooting) {
        ridingRaft->pushRecoil(raftRecoil());
    }
}

void Recruit::leaveRaft()
{
    LeaveRaft(ridingRaft, this);
}
