// Sections: CONSTRUCTION | SPEECH AND LOOKS | THINKING | DRAWING
#include "Game/Actors/RecruitImpostor.h"

#include <cmath>

#include "Data/Animations.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Trigger.h"
#include "Game/MotionModel.h"
#include "Game/Renderer.h"

namespace {

Trigger* TriggerOf(Actor* actor)
{
    // Null maps to null, so a link id that names nothing leaves the trigger unset.
    return actor != nullptr ? actor->asTrigger() : nullptr;
}

} // namespace

// ============================================================== CONSTRUCTION

RecruitImpostor::RecruitImpostor(Game& game_, const LevelData::Object& object)
    : cutsceneIdentifier(object.i(PropertyName::ImpostorCutsceneId, 0)),
      game(game_),
      body(this, BodyMaterial::Creature,
           std::make_unique<MotionModelLinear>(object.position, object.f(PropertyName::Speed, 0.0f))),
      blockingCheck(&game_.map),
      routeId(object.i(PropertyName::LinkPath, 0)),
      walkTriggerId(object.i(PropertyName::LinkTrigger, 0)),
      hideTriggerId(object.i(PropertyName::LinkHideTrigger, 0)),
      walkingSpeed(object.f(PropertyName::Speed, 0.0f))
{
    body.addBox(boxSize, boxSize);
    // The direct agent is stopped so the impostor stands idle until link or a walk trigger gives
    // it a goal. Its blocking check has no materials added.
    auto agent = std::make_unique<PathFindingAgentDirect>(&body, &blockingCheck);
    agent->stop();
    pathAgent = std::move(agent);
    // Previous and current both start at the spawn point, so movedByItself is false until it
    // walks.
    motionTracker = {&body, object.position, object.position, {0.0f, 0.0f}};
    animationPhase = Uniform();
}

void RecruitImpostor::place()
{
    game.map.add(&body);
}

void RecruitImpostor::destroy()
{
    game.map.remove(&body);
}

void RecruitImpostor::link(const std::unordered_map<int, Actor*>& ids)
{
    Actor* route = Linked(ids, routeId);
    // The route has to start at a Mark. An id naming any other actor type leaves the impostor with
    // no route at all.
    currentMark = route != nullptr && route->actorType() == ActorType::Mark ? static_cast<Mark*>(route) : nullptr;
    walkTrigger = TriggerOf(Linked(ids, walkTriggerId));
    hideTrigger = TriggerOf(Linked(ids, hideTriggerId));
    // It sets off at link time only when it has a route and no walk trigger. With a walk trigger,
    // think starts the walk once the trigger holds.
    walking = currentMark != nullptr && walkTrigger == nullptr;
    if (walking) {
        pathAgent->setGoal(currentMark->position());
    }
}

Energy* RecruitImpostor::getEnergy()
{
    // The impostor shares one infinite energy, so nothing can hurt it.
    return &EnergyInfinite::instance();
}

void RecruitImpostor::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    if (actor == currentMark) {
        currentMark = nullptr;
    }
    // Triggers are stored as Trigger pointers, so the removed actor is compared through asTrigger.
    Trigger* trigger = actor->asTrigger();
    if (trigger != nullptr && trigger == walkTrigger) {
        walkTrigger = nullptr;
    }
    if (trigger != nullptr && trigger == hideTrigger) {
        hideTrigger = nullptr;
    }
}

// ============================================================== SPEECH AND LOOKS

void RecruitImpostor::say(std::string_view text, float seconds)
{
    bubble.setTextWithBreaks(text);
    talkStart = game.timer.time;
    talkDuration = seconds;
}

void RecruitImpostor::stopTalking()
{
    talkDuration = 0.0f;
}

void RecruitImpostor::lookAt(Vector2 point)
{
    const Vector2 d = point - position();
    // A zero offset leaves the facing as it was. As a worked case, a point straight to the right,
    // d = (1,0), gives atan2(1,-0), which is pi/2; a point straight up, d = (0,-1), gives 0.
    if (d.x != 0.0f || d.y != 0.0f) {
        facing = std::atan2(d.x, -d.y);
        looking = true;
    }
}

// ============================================================== THINKING

bool RecruitImpostor::movedByItself() const
{
    const Vector2 expected = motionTracker.previous + motionTracker.carried;
    const Vector2 p = position();
    return p.x != expected.x || p.y != expected.y;
}

// One step along the route; at a mark it heads for the next at once.
void RecruitImpostor::walkRoute(float dt)
{
    pathAgent->move(dt);
    switch (pathAgent->getState()) {
    // A blocked walk ends. think can restart walking only through the walk trigger, and by now
    // that is null, because either it already fired or the walk began in link without one.
    case PathFindingAgent::State::Blocked:
        walking = false;
        break;
    case PathFindingAgent::State::Idle: {
        const auto* linked = dynamic_cast<const LinkedMark*>(currentMark);
        // Only a LinkedMark has a next mark, so reaching a plain Mark ends the route.
        currentMark = linked != nullptr ? linked->next : nullptr;
        if (currentMark != nullptr) {
            pathAgent->setGoal(currentMark->position());
            // It moves again in the same step toward the new mark, so it does not stand still for
            // a frame at each mark.
            pathAgent->move(dt);
        } else {
            walking = false;  // the end of the route, for good
        }
        break;
    }
    default:
        break;
    }
}

float RecruitImpostor::think()
{
    const float dt = game.timer.stepLength();
    // This is the position before the walk step; it becomes previous at the end of think.
    motionTracker.current = position();

    if (walking) {
        walkRoute(dt);
    } else if (currentMark != nullptr && walkTrigger != nullptr && game.evaluator.eval(walkTrigger)) {
        walkTrigger = nullptr;  // it starts the walk once
        pathAgent->setGoal(currentMark->position());
        walking = true;
    }
    // Hiding is worked out again on every step, so it follows the trigger both ways. Without a
    // hide trigger the impostor is never hidden.
    hidden = hideTrigger != nullptr && game.evaluator.eval(hideTrigger);

    // Its own movement turns it to face the way it went, and this cancels any look set by lookAt.
    if (movedByItself()) {
        const Vector2 d = position() - (motionTracker.previous + motionTracker.carried);
        facing = std::atan2(d.x, -d.y);
        looking = false;
    }
    motionTracker.previous = motionTracker.current;
    // Each step drops the carried offset, so movedByItself only counts what was carried since the
    // last think.
    motionTracker.carried = {0.0f, 0.0f};
    return 0.0f;
}

// ============================================================== DRAWING

void RecruitImpostor::render()
{
    // A hidden impostor draws nothing, not even its speech bubble.
    if (hidden) {
        return;
    }
    const float now = game.timer.time;
    const Vector2 p = position();
    const bool moving = movedByItself();

    // Story speech shows even while the recruits' bubbles are hidden.
    const float t = now - talkStart;
    if (!bubble.lines.empty() && t >= 0.0f && t < talkDuration) {
        bubble.render(renderer, game.view, p, 1.0f, ComicBubble::talkOpacity(t, talkDuration));
    }

    const Animation& animation = Renderer::pickPlayerAnimation(false, false, moving, 0.0f);
    // With no sequences, fps is 0, so the animation time stays at 0 and a single frame shows.
    const float fps = animation.sequences.empty() ? 0.0f : static_cast<float>(animation.sequences[0].fps);
    // animationPhase shifts the impostor's animation clock in seconds, so impostors spawned
    // together do not step in unison.
    renderer.renderRecruit(game.view, 1.0f, now,
                           Renderer::Recruit{p, false, false, false, moving, facing, fps * (animationPhase + now)});
}
