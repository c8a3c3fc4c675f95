// Cutscenes: short timed scripts played inside a level: dialogs, captions,
// a camera hold and recorded actor tracks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"

enum class CutsceneItemType : int32_t {
    Dialog = 0,   // plays the dialog with its cast
    Caption = 1,  // shows the caption for its duration
    Camera = 2,   // holds the camera on the target for the rest of the cutscene
    Replay = 3,   // plays the replay on one actor
    Type4 = 4,    // carried in the data, ignored by the player
    Type5 = 5,    // carried in the data, ignored by the player
    Type7 = 7,    // carried in the data, ignored by the player
    Type8 = 8,    // carried in the data, ignored by the player
};

struct Cutscene {
    struct Item {
        // The actor whose cutscene id equals cutsceneId speaks the role.
        struct ActorMap {
            int32_t role = 0;
            int32_t cutsceneId = 0;
        };

        CutsceneItemType type = CutsceneItemType::Dialog;
        // Seconds after the cutscene's start; the item starts in the first
        // step whose elapsed time exceeds it, at most one item per step.
        float time = 0.0f;
        std::string_view dialog;
        // Cast the dialog's roles from actorMap instead of picking speakers
        // among the nearby recruits.
        bool useActorMap = false;
        std::vector<ActorMap> actorMap;
        std::string_view caption;  // "|" breaks lines
        float captionDuration = 0.0f;  // seconds
        Vector2 cameraTarget;
        bool cameraOverride = false;  // a camera item acts only when set
        std::string_view replay;
        int32_t replayActor = 0;  // cutscene id of the actor that plays the replay
        // The values of the ignored kinds 4 (two integers) and 5 (a float).
        int32_t type4First = 0;
        int32_t type4Second = 0;
        float type5Value = 0.0f;
    };

    std::string_view name;
    float length = 0.0f;  // it ends once every item has started and this much time has passed
    // The next two act only for a modal cutscene: when it ends, the level
    // ends too, as completed with completesMission, else as a finished cutscene.
    bool endsLevel = false;
    bool completesMission = false;
    // Puts the game into the cutscene state and takes the controls away.
    bool modal = false;
    // Played as a campaign scene, it offers the skip prompt.
    bool skippable = false;
    std::vector<Item> items;  // in time order
};

// Every cutscene, in stored order; built by static initialisation.
extern const std::vector<Cutscene> cutsceneData;

// The first cutscene whose name equals the text byte for byte, or null.
const Cutscene* FindCutscene(std::string_view name);
