// A soldier of the player's squads: an actor the player controller commands
// and cutscenes make speak. Squads are chains: a recruit that is not a squad
// leader follows the recruit ahead of it and wears its colour; every
// recruit that nobody controls runs a small AI of its own.
//
// Sections (the code is split over three files): CONSTRUCTION AND COMMANDS
// (Recruit.cpp) | THINKING, SQUADS, WATER AND DEATH (RecruitThink.cpp) |
// DRAWING (RecruitRender.cpp)
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Variants.h"
#include "Game/Actor.h"
#include "Game/Actors/CutsceneActor.h"
#include "Game/Actors/MachineGun.h"
#include "Game/Actors/MineDetector.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Actors/WaterState.h"
#include "Game/Body.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/MapBlockingCheck.h"
#include "Game/MotionTracker.h"
#include "Game/Missions/ComicBubble.h"
#include "Game/Missions/RecruitIdentity.h"
#include "Game/Missions/Sounds.h"
#include "Game/PathFindingAgent.h"
#include "Game/Targetting.h"
#include "Game/TeamList.h"

struct Game;
class Raft;

class Recruit : public Actor, public Controllable, public CutsceneActor, public SquadMember {
public:
    enum class Mode : int32_t {
        Follow = 0,       // follows its leader
        GoTo = 1,         // walks to a goal a teleport or a vehicle exit gave it
        Independent = 2,  // no leader
    };

    // ============================================================ TUNING
    static constexpr float boxSize = 20.0f;
    static constexpr float grenadeDistance = 25.0f;   // throws start this far in front
    static constexpr float joinRadius = 55.0f;        // squads are joined within it
    static constexpr float avoidRadius = 110.0f;      // a split-off squad is avoided within it
    static constexpr float targetRadius = 184.0f;     // independent recruits shoot within it
    static constexpr float followSlack = 80.0f;       // farther from the leader, walk up
    static constexpr float followGap = 40.0f;         // to this short of the leader
    static constexpr float closeToLeaderRange = 120.0f;
    static constexpr float removalDelay = 2.6f;       // game seconds from death to removal
    static constexpr float waterRadius = 20.0f;       // for blood, graves and bubbles
    static constexpr float boardingWindow = 0.5f;    // seconds a boarding request lasts

    // ============================================================ STATE
    float boardingRequestTime = -1.0f;
    Game& game;
    Body body;  // a 20 x 20 box on a linear motion model
    EnergyReplenishing energy{1.0f, 0.0f, 0.1f, 1.0f};
    EnergyMonitor energyMonitor;
    MapBlockingCheck blockingCheck;
    std::unique_ptr<PathFindingAgent> pathAgent;  // smart while AI, sliding while controlled
    TargetFilterRecruit targetFilter;
    MotionTracker motionTracker;
    WaterState waterState;
    RecruitIdentity identity;  // its rank is the recruit's rank
    int cutsceneIdentifier = 0;
    bool blue = false;  // drawn with the blue recruit picture
    Mode mode = Mode::Independent;
    Recruit* leader = nullptr;  // the recruit followed; null for none
    TeamColor teamColor = TeamColor::None;
    // While set, this recruit joins no squad of that recruit's colour.
    Recruit* avoidedRecruit = nullptr;
    MachineGun gun;
    MineDetector mineDetector;  // on while controlled in a level that grants it
    Variant carriedItem = Variant::None;
    float carryTime = 0.0f;  // animation time of the carried-item icon
    RecruitRank shownRank = RecruitRank::Private;
    double rankChangeTime = 0.0;  // Realtime::now when the render saw a new rank; 0 for never
    Raft* ridingRaft = nullptr;  // the raft this recruit is a passenger of
    float facing = 0.0f;          // radians, clockwise from up
    bool looking = false;         // a look-at point holds the facing while it stands
    bool controlled = false;
    bool hidden = false;
    float deathTime = 0.0f;       // 0 while alive
    float aiDecisionTime = 0.0f;
    float animationPhase = 0.0f;
    float talkStart = -10.0f;
    float talkDuration = 0.0f;
    ComicBubble bubble;
    float bubbleInterval = 0.0f;  // seconds between air-bubble puffs while swimming
    float lastBubbles = 0.0f;
    SoundHandle stepSound;

    // Draws animation phase, bubble interval and AI decision time, in that
    // order, and takes a colour no other recruit has.
    Recruit(Game& game_, Vector2 position, int cutsceneId_, RecruitIdentity identity_, bool blue_);
    ~Recruit() override;

    // ============================================================ CONSTRUCTION AND COMMANDS
    // Enters the body in the map and the recruit in the team list.
    void place();
    void destroy() override;
    void setLeader(Recruit* newLeader, TeamColor wish);
    void actorRemoved(Actor* actor) override;

    ActorType actorType() const override { return ActorType::Recruit; }
    BloodColor bloodColor() const override { return BloodColor::Red; }
    Controllable* asControllable() override { return this; }
    CutsceneActor* asCutsceneActor() override { return this; }
    TeamColor squadColor() const override { return teamColor; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &blockingCheck; }
    MotionTracker* getMotionTracker() override { return &motionTracker; }

    void goTo(Vector2 p) override;
    void aimAt(Vector2 p) override;
    void lookAt(Vector2 p) override;
    void startShooting() override;
    void stopShooting() override;
    bool isShooting() const override { return gun.shooting; }
    void throwGrenade() override;
    bool isControlled() const override { return controlled; }
    bool onClick() override;
    std::vector<Controllable*> getControlGroup() override;
    std::vector<Recruit*> getGroup() const;
    void startControlling() override;
    void stopControlling() override;
    void requestBoarding() override;
    bool wantsToBoard(float now) const;
    void splitSquad() override;
    bool carry(Pickup* pickup) override;
    bool carrying(Variant v) const override;
    bool drop(Variant v, bool leavePickup) override;
    void playPickupSound(PickupSoundType type) override;

    void hide();
    void show();
    bool isHidden() const override { return hidden; }
    int cutsceneId() const override { return cutsceneIdentifier; }
    void say(std::string_view text, float seconds) override;
    void stopTalking() override;

    // Some recruit up the leader chain is controlled (a loop ends the walk).
    bool isControlledIndirectly() const;
    // Raft riding: follows the water state's raft and kicks it while firing.
    void updateRaft();
    void leaveRaft();
    // What a shot fired from a raft pushes onto it: the unit vector from the
    // aim point to the recruit over the firing interval.
    Vector2 raftRecoil() const;

    // ============================================================ THINKING
    float think() override;
    // Moved by itself since the last think: not where it was plus what a
    // raft carried.
    bool movedByItself() const;
    void updateStepSounds();
    void updateAI();
    void followLeader();
    bool closeToLeader() const;
    void shootWithLeader();
    void shootIndependently();
    void findNewLeader();
    bool shouldBleed();
    void updateFacing();
    void die();

    // ============================================================ DRAWING
    void render() override;
    bool shouldRender() const;
    bool shouldRenderRank();
    void renderRank() const;
    // Whether the rank badge pulses now, or starts to at the next render (a
    // rank it has not shown yet): the recruit's picture changes by itself.
    bool rankBadgePulses() const;

private:
    float walkSpeed() const;
};
