// Sections: STEPPING | ITEMS | CASTING | REPLAYS AND CAMERA
#include "Game/Missions/CutscenePlayer.h"

#include <algorithm>
#include <memory>

#include "Data/Dialogs.h"
#include "Game/Actor.h"
#include "Game/Actors/CutsceneActor.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"

namespace {

// Recruits this close to the speaker may take the other roles, whatever
// their squad.
constexpr float castingRange = 200.0f;

// Only actors with a body have a position to compare against castingRange.
bool HasPosition(Actor* actor)
{
    return actor->getBody() != nullptr;
}

// The squad colour of a recruit; None for one that does not tell.
TeamColor SquadColor(Actor* actor)
{
    const SquadMember* member = SubjectOf<SquadMember>(actor, ActorType::Recruit);
    return member != nullptr ? member->squadColor() : TeamColor::None;
}

// The recruits that may speak a dialog of picked speakers: the controlled
// recruit first, then every other recruit of its squad or near it, in list
// order; with no controlled recruit, every recruit in list order.
std::vector<Actor*> Candidates(Game& game)
{
    // All recruits are collected in list order, and the first one that is the player controller's
    // unit becomes the main speaker.
    std::vector<Actor*> recruits;
    Actor* speaker = nullptr;
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        if (actor->actorType() != ActorType::Recruit) {
            continue;
        }
        recruits.push_back(actor.get());
        const Controllable* unit = actor->asControllable();
        if (speaker == nullptr && unit != nullptr && unit == game.playerController.player) {
            speaker = actor.get();
        }
    }
    if (speaker == nullptr) {
        return recruits;
    }
    std::vector<Actor*> candidates{speaker};
    const TeamColor color = SquadColor(speaker);
    for (Actor* recruit : recruits) {
        if (recruit == speaker) {
            continue;
        }
        // A recruit joins if it shares the speaker's known squad colour or stands within
        // castingRange of it. The checks are independent, so a recruit without a body can still
        // join by colour.
        const bool squad = color != TeamColor::None && SquadColor(recruit) == color;
        const bool near = HasPosition(speaker) && HasPosition(recruit) &&
                          GameGeometry::WithinRange(PositionOf(recruit), PositionOf(speaker), castingRange);
        if (squad || near) {
            candidates.push_back(recruit);
        }
    }
    return candidates;
}

} // namespace

// ============================================================== STEPPING

void CutscenePlayer::update()
{
    // Without a cutscene the player reports finished at once.
    if (cutscene == nullptr) {
        finish();
        return;
    }
    const float now = game->timer.time;
    // Time zero marks "not started", so the first update fixes the start and every item is timed
    // from it.
    if (start == 0.0f) {
        start = now;
    }
    const float t = now - start;

    if (static_cast<size_t>(next) < cutscene->items.size()) {
        const Cutscene::Item& item = cutscene->items[static_cast<size_t>(next)];
        // At most one item plays per update, and only once t strictly passes its time; two items
        // due together play on consecutive updates.
        if (t > item.time) {
            ++next;
            play(item);
        }
    } else if (!finished && (t > cutscene->length || game->state >= GameState::Completed)) {
        finish();
    }

    updateReplays();
    updateCamera();

    // A caption lasts captionDuration from its item's time, not from when it played; while it
    // lasts, it is written into the hint caption on every update.
    if (caption != nullptr) {
        if (t > caption->time + caption->captionDuration) {
            caption = nullptr;
        } else {
            game->hintCaption.setTextWithBreaks(caption->caption);
        }
    }
}

void CutscenePlayer::finish()
{
    if (finished) {
        return;
    }
    finished = true;
    caption = nullptr;
}

// ============================================================== ITEMS

void CutscenePlayer::play(const Cutscene::Item& item)
{
    switch (item.type) {
    case CutsceneItemType::Dialog:
        playDialog(item);
        break;
    case CutsceneItemType::Caption:
        // A later caption item replaces the one on show.
        caption = &item;
        break;
    case CutsceneItemType::Camera:
        playCamera(item);
        break;
    case CutsceneItemType::Replay:
        playReplay(item);
        break;
    default:
        break;  // carried in the data, nothing to play
    }
}

void CutscenePlayer::playCamera(const Cutscene::Item& item)
{
    // A camera item that does not ask for the override leaves an earlier request in place.
    if (item.cameraOverride) {
        cameraOverride = true;
        cameraTarget = item.cameraTarget;
    }
}

void CutscenePlayer::playReplay(const Cutscene::Item& item)
{
    const Replay* replay = FindReplay(item.replay);
    if (replay == nullptr) {
        return;
    }
    // A replay whose data or performer is not found is dropped without effect.
    Actor* actor = findActor(item.replayActor);
    if (actor == nullptr) {
        return;
    }
    // The replay's events are timed from the game time it starts, beginning with its first event.
    playbacks.push_back({replay, actor, game->timer.time, 0});
}

// ============================================================== CASTING

void CutscenePlayer::playDialog(const Cutscene::Item& item)
{
    const Dialog* dialog = FindDialog(item.dialog);
    if (dialog == nullptr) {
        return;
    }
    DialogDirector::Cast cast;
    // With an actor map, each role goes to the cutscene actor with that id; otherwise the roles
    // are filled from Candidates.
    if (item.useActorMap) {
        for (const Cutscene::Item::ActorMap& pair : item.actorMap) {
            if (Actor* actor = findActor(pair.cutsceneId)) {
                cast[pair.role] = actor;
            }
        }
    } else {
        const std::vector<Actor*> candidates = Candidates(*game);
        if (candidates.size() < item.actorMap.size()) {
            return;
        }
        std::vector<int> roles;
        for (const Cutscene::Item::ActorMap& pair : item.actorMap) {
            roles.push_back(pair.role);
        }
        // Roles are sorted and filled in order: roles {2, 0} with candidates [A, B, C] give role 0
        // to A and role 2 to B.
        std::sort(roles.begin(), roles.end());
        for (size_t i = 0; i < roles.size(); ++i) {
            cast[roles[i]] = candidates[i];
        }
    }
    // The dialog plays only when every role got an actor. A missing id, or a role listed twice,
    // leaves the cast smaller than the map, and then nothing plays.
    if (cast.size() >= item.actorMap.size()) {
        game->dialogDirector.play(dialog, std::move(cast));
    }
}

Actor* CutscenePlayer::findActor(int cutsceneId) const
{
    for (const std::unique_ptr<Actor>& actor : game->actors) {
        const CutsceneActor* performer = actor->asCutsceneActor();
        if (performer != nullptr && performer->cutsceneId() == cutsceneId) {
            return actor.get();
        }
    }
    return nullptr;
}

// ============================================================== REPLAYS AND CAMERA

void CutscenePlayer::updateReplays()
{
    const float now = game->timer.time;
    for (Playback& playback : playbacks) {
        // A playback whose actor is not a cutscene actor stays in the list but never advances.
        CutsceneActor* performer = playback.actor->asCutsceneActor();
        if (performer == nullptr) {
            continue;
        }
        const std::vector<Replay::Event>& events = playback.replay->events;
        // Every event that is due plays in this update, so a late step catches up; only LookAt has
        // an effect, and other events are passed over.
        while (static_cast<size_t>(playback.next) < events.size() &&
               playback.start + events[static_cast<size_t>(playback.next)].time <= now) {
            const Replay::Event& event = events[static_cast<size_t>(playback.next)];
            if (event.type == ReplayEventType::LookAt) {
                performer->lookAt(event.position);
            }
            ++playback.next;
        }
    }
}

void CutscenePlayer::updateCamera()
{
    // Only a cutscene that asked for the camera writes the request, so one
    // that never did cannot take it from another.
    if (cameraOverride) {
        // Written on every update while set, so the game keeps this target for as long as the
        // player is updated.
        game->cameraOverride.position = cameraTarget;
        game->cameraOverride.active = true;
    }
}

void CutscenePlayer::actorRemoved(Actor* actor)
{
    // Removes every playback on the actor, so none keeps a pointer to it.
    std::erase_if(playbacks, [actor](const Playback& playback) { return playback.actor == actor; });
}
