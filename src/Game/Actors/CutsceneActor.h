// CutsceneActor: what cutscenes and dialogs ask of the actors they drive
// (recruits and recruit impostors), reached through Actor::asCutsceneActor.
#pragma once

#include <string_view>

#include "Common/Vector2.h"

class CutsceneActor {
public:
    virtual ~CutsceneActor() = default;

    // Matched against the actor maps of cutscenes and the replay actor.
    virtual int cutsceneId() const = 0;
    // A hidden actor (inside a vehicle, say) is not asked to speak.
    virtual bool isHidden() const = 0;
    // Shows the text, split at "|", in the actor's speech bubble for that
    // many seconds of game time.
    virtual void say(std::string_view text, float seconds) = 0;
    // Removes the bubble at once.
    virtual void stopTalking() = 0;
    // Turns the actor toward a point in world units.
    virtual void lookAt(Vector2 point) = 0;
};
