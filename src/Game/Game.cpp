#include "Game/Game.h"

#include <algorithm>
#include <utility>

#include "Common/Realtime.h"
#include "Game/Body.h"
#include "Game/Controllable.h"
#include "Game/Engine.h"
#include "Game/Missions/Trigger.h"

Game game;

namespace {

// The first entry holding the actor, or the end.
std::vector<std::unique_ptr<Actor>>::iterator FindActor(std::vector<std::unique_ptr<Actor>>& actors, const Actor* actor)
{
    return std::find_if(actors.begin(), actors.end(),
                        [actor](const std::unique_ptr<Actor>& a) { return a.get() == actor; });
}

// The next due time from a think's result: -1 stays never, else now + r.
float NextDue(float now, float result)
{
    return result == -1.0f ? -1.0f : now + result;
}

// Deletes the actors from the last to the first. Destructors only release
// what their own actor owns; destroy is not called.
void DeleteActors(std::vector<std::unique_ptr<Actor>>& actors)
{
    while (!actors.empty()) {
        actors.pop_back();
    }
}

} // namespace

const char* GameStateName(GameState state)
{
    switch (state) {
    case GameState::Playing:
        return "Playing";
    case GameState::Cutscene:
        return "Cutscene";
    case GameState::Completed:
        return "Completed";
    case GameState::CutsceneCompleted:
        return "CutsceneCompleted";
    case GameState::Failed:
        return "Failed";
    case GameState::Cancelled:
        return "Cancelled";
    }
    return "?";
}

Game::~Game()
{
    DeleteActors(actors);
}

// ============================================================== ACTORS

Actor* Game::addActor(std::unique_ptr<Actor> actor)
{
    actors.push_back(std::move(actor));
    return actors.back().get();
}

void Game::removeActor(Actor* actor)
{
    if (actor) {
        removalQueue.push_back(actor);
    }
}

void Game::destroyActor(Actor* actor)
{
    map.remove(actor->getBody());
    actor->destroy();
}

void Game::forgetActor(Actor* actor)
{
    if (Controllable* unit = actor->asControllable(); unit && unit == playerController.player) {
        playerController.setPlayer(nullptr);
    }
    dialogDirector.actorRemoved(actor);
    if (Trigger* trigger = actor->asTrigger()) {
        // Its memoised value goes with it: a trigger made later in the step
        // at the same address must be evaluated afresh.
        std::erase_if(evaluator.results, [trigger](const TriggerEvaluator::Result& r) { return r.subject == trigger; });
        if (trigger == winTrigger) {
            winTrigger = nullptr;
        }
        if (trigger == loseTrigger) {
            loseTrigger = nullptr;
        }
    }
}

void Game::removeMarkedActors()
{
    while (!removalQueue.empty()) {
        std::vector<Actor*> batch = std::move(removalQueue);
        removalQueue.clear();
        for (size_t i = 0; i < batch.size(); ++i) {
            Actor* actor = batch[i];
            if (FindActor(actors, actor) == actors.end()) {
                continue;
            }
            destroyActor(actor);
            forgetActor(actor);
            // Read the size afresh: a notified actor may add others.
            for (size_t k = 0; k < actors.size(); ++k) {
                if (actors[k].get() != actor) {
                    actors[k]->actorRemoved(actor);
                }
            }
            // The list may have grown meanwhile: find the actor afresh.
            const auto at = FindActor(actors, actor);
            std::unique_ptr<Actor> owned = std::move(*at);
            actors.erase(at);
            // Later entries naming this actor are dropped before it is
            // freed, so a new actor that happens to get its address is
            // never mistaken for it.
            batch.erase(std::remove(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end(), actor), batch.end());
            std::erase(removalQueue, actor);
            owned.reset();
        }
    }
}

// ============================================================== STEPS

void Game::setState(GameState value)
{
    state = value;
    stateTime = Realtime::now;
    if (value == GameState::Completed) {
        hideSpeech = true;
    }
}

void Game::update()
{
    const double now = Realtime::now;
    if (clockStarted) {
        accumulator += std::min(static_cast<double>(maxCatchUpSteps) * stepSeconds, (now - lastRealTime) * speed);
    }
    lastRealTime = now;
    clockStarted = true;
    while (accumulator >= stepSeconds * 0.999999999) {
        updateStep();
        simulatedTime += stepSeconds;
        accumulator = accumulator > stepSeconds ? accumulator - stepSeconds : 0.0;
    }
}

void Game::updateStep()
{
    timer.time += timer.stepLength();
    const float t = timer.time;

    hintCaption.lines.clear();
    if (hintUntil > t) {
        hintCaption.setTextWithBreaks(hintText);
    }

    // Think pass over the actors present now; entries are read afresh, since
    // additions may move the list. Newcomers wait for the next step.
    const size_t present = actors.size();
    for (size_t i = 0; i < present; ++i) {
        Actor* actor = actors[i].get();
        if (actor->nextThinkTime != -1.0f && t >= actor->nextThinkTime) {
            actor->nextThinkTime = NextDue(t, actor->think());
        }
    }

    removeMarkedActors();

    // Energy pass; actors added during it are included.
    for (size_t i = 0; i < actors.size(); ++i) {
        Actor* actor = actors[i].get();
        if (actor->nextEnergyThinkTime != -1.0f && t > actor->nextEnergyThinkTime) {
            actor->nextEnergyThinkTime = NextDue(t, actor->energyThink());
        }
    }

    // The win trigger is asked first: a step in which both hold is won.
    if (state == GameState::Playing) {
        if (evaluator.eval(winTrigger)) {
            setState(GameState::Completed);
        } else if (evaluator.eval(loseTrigger)) {
            setState(GameState::Failed);
        }
    }

    dialogDirector.update();

    evaluator.clear();
    events.clear();
    fx.prune(static_cast<double>(t));
}

bool Game::firstKill(EnemyType type)
{
    const auto index = static_cast<size_t>(type);
    if (index >= kills.size()) {
        return false;
    }
    return ++kills[index] == 1;
}

void Game::render()
{
    for (size_t i = 0; i < actors.size(); ++i) {
        actors[i]->render();
    }
}

// ============================================================== LEVEL

void Game::initialize()
{
    winTrigger = nullptr;
    loseTrigger = nullptr;
    for (const std::unique_ptr<Actor>& actor : actors) {
        Trigger* trigger = actor->asTrigger();
        if (trigger == nullptr) {
            continue;
        }
        if (!winTrigger && trigger->triggerClass() == Class::TriggerWin) {
            winTrigger = trigger;
        } else if (!loseTrigger && trigger->triggerClass() == Class::TriggerLose) {
            loseTrigger = trigger;
        }
    }
}

void Game::showHint(std::string_view text, float seconds)
{
    hintText = text;
    hintUntil = timer.time + seconds;
}

void Game::clear()
{
    playerController.setPlayer(nullptr);
    dialogDirector.stop();
    hintCaption.lines.clear();
    hintText.clear();
    hintUntil = 0.0f;
    vehicleHintShown = false;
    initialRecruitCount = 0;
    hideSpeech = false;
    clockStarted = false;
    accumulator = 0.0;
    cameraOverride = {};
    setState(GameState::Playing);
    engine.gameSubmix.stopAllSounds();
    removalQueue.clear();
    DeleteActors(actors);
    // A destructor that queued a removal left a pointer to freed memory:
    // drop it before a new actor can reuse the address.
    removalQueue.clear();
    map.clear();
    fx.records.clear();
    events.clear();
    kills.fill(0);
    evaluator.clear();
    teamList.recruits.clear();
    winTrigger = nullptr;
    loseTrigger = nullptr;
}
