// A recruit impostor: looks like a recruit but belongs to the story.
// Cutscenes and dialogs make it talk and look, a trigger sends it walking
// along a route of linked marks (at once when it has none), and another
// trigger hides it. It cannot be commanded, is in no squad, cannot be hurt
// and nothing stops it.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/CutsceneActor.h"
#include "Game/Body.h"
#include "Game/MapBlockingCheck.h"
#include "Game/MotionTracker.h"
#include "Game/Missions/ComicBubble.h"
#include "Game/PathFindingAgent.h"

struct Game;
class Mark;
class Trigger;

class RecruitImpostor : public Actor, public CutsceneActor {
public:
    static constexpr float boxSize = 20.0f;

    int cutsceneIdentifier = 0;  // ImpostorCutsceneId
    ComicBubble bubble;
    float talkStart = -10.0f;
    float talkDuration = 0.0f;
    Game& game;
    Body body;                    // a creature of one 20 x 20 box on a linear model
    MapBlockingCheck blockingCheck;  // no material: nothing blocks it
    std::unique_ptr<PathFindingAgent> pathAgent;
    MotionTracker motionTracker;
    bool walking = false;
    int routeId = 0;        // LinkPath: the first mark of the route
    int walkTriggerId = 0;  // LinkTrigger
    int hideTriggerId = 0;  // LinkHideTrigger
    Mark* currentMark = nullptr;  // the mark walked to
    Trigger* walkTrigger = nullptr;  // dropped once it held
    Trigger* hideTrigger = nullptr;
    bool hidden = false;
    float walkingSpeed = 0.0f;  // Speed
    float animationPhase = 0.0f;
    float facing = 0.0f;  // radians, clockwise from up
    bool looking = false;

    // Draws the animation phase.
    RecruitImpostor(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();
    void destroy() override;

    Vector2 position() const { return body.getPosition(); }
    // Moved by itself since the last think.
    bool movedByItself() const;

    // The route's first mark; without a walk trigger it sets off at once.
    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::RecruitImpostor; }
    CutsceneActor* asCutsceneActor() override { return this; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    void actorRemoved(Actor* actor) override;

    int cutsceneId() const override { return cutsceneIdentifier; }
    bool isHidden() const override { return hidden; }
    void say(std::string_view text, float seconds) override;
    void stopTalking() override;
    void lookAt(Vector2 point) override;

private:
    void walkRoute(float dt);
};
