/*
 * Runs one dialog at a time on a cast of actors keyed by role. play installs a dialog and its cast
 * and restarts from the first item. update, called each step, walks the items by their durations
 * and has the role's cutscene actor say each line once. The dialog stops when its items run out,
 * when any cast member's energy drops below zero, or when a cast member leaves the game.
 */
#include "Game/Missions/DialogDirector.h"

#include <utility>

#include "Game/Actor.h"
#include "Game/Actors/CutsceneActor.h"
#include "Game/Energy.h"
#include "Game/Game.h"

namespace {

// Dead means an energy below 0; an actor without an energy never dies.
bool IsDead(Actor* actor)
{
    const Energy* energy = actor->getEnergy();
    return energy != nullptr && energy->get() < 0.0f;
}

} // namespace

void DialogDirector::play(const Dialog* dialog_, Cast cast_)
{
    dialog = dialog_;
    index = 0;
    // Playing replaces any running dialog and starts its first item now.
    itemStart = game->timer.time;
    spoken = false;
    cast = std::move(cast_);
    // A null dialog leaves the director idle with an empty cast.
    if (dialog == nullptr) {
        cast.clear();
    }
}

void DialogDirector::update()
{
    if (dialog == nullptr) {
        return;
    }
    for (const auto& [role, actor] : cast) {
        if (actor != nullptr && IsDead(actor)) {
            stop();
            return;
        }
    }
    const size_t count = dialog->items.size();
    if (static_cast<size_t>(index) >= count) {
        stop();
        return;
    }
    const Dialog::Item& item = dialog->items[static_cast<size_t>(index)];
    const float now = game->timer.time;
    // An item runs while less than its duration has passed, and a line is said on the first update
    // within that span.
    if (item.duration > now - itemStart) {
        if (item.type == DialogItemType::Line && !spoken) {
            speak(item);
            spoken = true;
        }
        return;
    }
    // The last item stops the dialog once its own duration is over.
    if (static_cast<size_t>(index) + 1 >= count) {
        stop();
        return;
    }
    ++index;
    // The next item is timed from this update, not from the previous item's end, so late updates
    // push the rest of the dialog back.
    itemStart = now;
    spoken = false;
}

void DialogDirector::speak(const Dialog::Item& item)
{
    const auto found = cast.find(item.role);
    if (found == cast.end() || found->second == nullptr) {
        return;
    }
    CutsceneActor* speaker = found->second->asCutsceneActor();
    if (speaker == nullptr || speaker->isHidden()) {
        return;
    }
    speaker->say(item.text, item.duration);
}

void DialogDirector::stop()
{
    // Only a line that has been said and is still current needs its speaker silenced.
    if (dialog != nullptr && spoken && static_cast<size_t>(index) < dialog->items.size()) {
        const Dialog::Item& item = dialog->items[static_cast<size_t>(index)];
        if (item.type == DialogItemType::Line) {
            const auto found = cast.find(item.role);
            if (found != cast.end() && found->second != nullptr) {
                if (CutsceneActor* speaker = found->second->asCutsceneActor()) {
                    speaker->stopTalking();
                }
            }
        }
    }
    dialog = nullptr;
    cast.clear();
}

void DialogDirector::actorRemoved(Actor* actor)
{
    bool inCast = false;
    for (auto entry = cast.begin(); entry != cast.end();) {
        if (entry->second == actor) {
            entry = cast.erase(entry);
            inCast = true;
        } else {
            ++entry;
        }
    }
    // Losing any cast member ends the whole dialog.
    if (inCast) {
        stop();
    }
}
