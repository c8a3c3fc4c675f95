/*
 * Hosts one cutscene as a level actor. think waits for the linked trigger, if any. On starting, a
 * modal cutscene clears the controlled unit and switches the game to the cutscene state. The
 * CutscenePlayer is then stepped until it reports finished, and the actor removes itself. destroy
 * finishes the player and picks the state a modal cutscene leaves behind.
 */
#include "Game/Missions/CutscenePlaybackActor.h"

#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/TriggerBase.h"

CutscenePlaybackActor::CutscenePlaybackActor(Game& game_, const LevelData::Object& object)
    : CutscenePlaybackActor(game_, FindCutscene(object.s(PropertyName::CutsceneName)))
{
    triggerId = object.i(PropertyName::LinkTrigger, 0);
}

CutscenePlaybackActor::CutscenePlaybackActor(Game& game_, const Cutscene* cutscene_)
    : game(&game_), cutscene(cutscene_), player(&game_, cutscene_)
{
}

void CutscenePlaybackActor::link(const std::unordered_map<int, Actor*>& ids)
{
    trigger = LinkedTrigger(ids, triggerId);
}

float CutscenePlaybackActor::think()
{
    if (cutscene == nullptr) {
        game->removeActor(this);
        return -1.0f;
    }
    if (!started) {
        // With no linked trigger there is no wait.
        if (trigger != nullptr && !game->evaluator.eval(trigger)) {
            return 0.0f;
        }
        started = true;
        if (cutscene->modal) {
            game->playerController.setPlayer(nullptr);
            game->setState(GameState::Cutscene);
        }
    }
    player.update();
    if (player.finished) {
        game->removeActor(this);
    }
    return 0.0f;
}

void CutscenePlaybackActor::destroy()
{
    player.finish();
    if (cutscene == nullptr || !cutscene->modal) {
        return;
    }
    if (!cutscene->endsLevel) {
        game->setState(GameState::Playing);
    } else if (cutscene->completesMission) {
        game->setState(GameState::Completed);
    } else {
        game->setState(GameState::CutsceneCompleted);
    }
}

Energy* CutscenePlaybackActor::getEnergy()
{
    return &EnergyInfinite::instance();
}

void CutscenePlaybackActor::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    if (trigger != nullptr && actor->asTrigger() == trigger) {
        // Losing the trigger clears it, so a cutscene not yet started begins at the next think.
        trigger = nullptr;
    }
    player.actorRemoved(actor);
}
