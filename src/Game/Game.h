// The running level: the world index, the tile map, the effects, the game
// clock, the actors it owns and their deferred removal, the dialog director,
// the hint caption, the team list, the player's controller, the win and lose
// triggers, the level's counters and the fixed-step clock.
//
// The played level is the global `game`; the menu background owns a second
// Game of its own. Actors reach the world, the clock and the effects through
// the Game they belong to; the missions read and set its state and counters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Affine2.h"
#include "Common/Vector2.h"
#include "Data/Tileset.h"
#include "Game/Actor.h"
#include "Game/FXList.h"
#include "Game/GameEvent.h"
#include "Game/GameTimer.h"
#include "Game/Map.h"
#include "Game/Missions/ComicCaption.h"
#include "Game/Missions/DialogDirector.h"
#include "Game/Missions/TriggerEvaluator.h"
#include "Game/PlayerController.h"
#include "Game/TeamList.h"
#include "Game/Tilemap.h"

class Trigger;

// The level's state. Only the win and lose triggers and the cutscenes move
// it; once it is no longer Playing the frame loop ends the level.
enum class GameState : uint8_t {
    Playing = 0,
    Cutscene = 1,           // a modal cutscene runs
    Completed = 2,          // won (or a cutscene completed the mission)
    CutsceneCompleted = 3,  // a cutscene ended the level without a mission
    Failed = 4,
    Cancelled = 5,          // set by nothing; read like Failed
};

// "Playing", "Cutscene", "Completed", "CutsceneCompleted", "Failed",
// "Cancelled"; "?" for any other value.
const char* GameStateName(GameState state);

struct Game {
    // A camera shake for the frame loop to start; it clears the request.
    struct ShakeRequest {
        bool active = false;
        float amplitude = 0.0f;
        float frequency = 0.0f;
        float duration = 0.0f;
    };

    // A cutscene's camera position; while active the level frame's camera
    // goes there.
    struct CameraOverride {
        bool active = false;
        Vector2 position;
    };

    bool vehicleHintShown = false;  // the vehicle hint was shown once in this level
    int initialRecruitCount = 0;    // recruits at the end of loading
    float levelStartTime = 0.0f;    // the timer's time when the level was loaded
    Map map;
    Tilemap tilemap{tileset1};
    FXList fx;
    GameTimer timer;
    // Every actor in creation order: the think, render and notification order.
    std::vector<std::unique_ptr<Actor>> actors;
    // Actors queued by removeActor, removed after the step's think pass.
    std::vector<Actor*> removalQueue;
    DialogDirector dialogDirector{this};
    ComicCaption hintCaption;       // refilled every step while the hint lasts
    std::string hintText;
    float hintUntil = 0.0f;         // game seconds until which the hint shows
    TeamList teamList;
    PlayerController playerController;
    bool freeGrenades = false;      // throws do not use up `grenades` (soak run)
    int money = 0;
    int grenades = 0;
    bool mineDetector = false;      // controlled recruits carry a working mine detector
    TriggerEvaluator evaluator;
    Trigger* winTrigger = nullptr;  // the first trigger of Class::TriggerWin
    Trigger* loseTrigger = nullptr; // the first trigger of Class::TriggerLose
    Affine2 view;                   // canvas to screen, of the last drawn frame
    ShakeRequest shakeRequest;
    CameraOverride cameraOverride;
    Vector2 cameraPosition;         // the current camera's, copied every frame
    std::vector<GameEvent> events;  // this step's only
    std::array<int, EnemyTypeCount> kills{};  // by EnemyType, since the level was loaded
    int levelIndex = 0;             // of the loaded built-in level
    int unhandledGenerators = 0;    // enemy generators the loader made no actor for
    GameState state = GameState::Playing;
    double stateTime = 0.0;         // Realtime::now of the last change of state
    bool hideSpeech = false;        // speech bubbles are hidden

    // The fixed-step clock.
    double stepSeconds = 1.0 / 60.0;
    double simulatedTime = 0.0;     // the sum of the steps update ran
    double accumulator = 0.0;       // real seconds x speed not yet simulated
    // Real seconds are scaled by this before they feed the fixed steps: the
    // single-precision 1.35, widened, unless "--speed" gives another.
    double speed = static_cast<double>(1.35f);
    int maxCatchUpSteps = 8;        // most steps' worth of time one update adds
    bool clockStarted = false;      // update has a last real time
    double lastRealTime = 0.0;      // Realtime::now at the last update

    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Deletes the actors from the last to the first, without destroy.
    ~Game();

    // Appends the actor; its pointer stays valid until its removal is
    // processed. Actors added during a think pass first think in the next
    // step.
    Actor* addActor(std::unique_ptr<Actor> actor);
    // Queues the actor for removal after the current step's think pass;
    // queueing it twice is harmless.
    void removeActor(Actor* actor);
    // Removes the queued actors (and those queued meanwhile): each leaves the
    // map, runs destroy, is let go by the controller, the dialog director and
    // the triggers, is reported to every other actor, and is deleted.
    void removeMarkedActors();
    // The body leaves the map, then destroy runs.
    void destroyActor(Actor* actor);
    // The controller, the dialog director and the win and lose triggers let
    // go of the actor.
    void forgetActor(Actor* actor);

    // The state and the real time of its change; Completed also hides speech.
    void setState(GameState value);
    // Runs the fixed steps the real time since the last call allows (at most
    // maxCatchUpSteps' worth of time; nothing on the first call after the
    // clock was restarted).
    void update();
    // One fixed step of the simulation.
    void updateStep();
    // Counts a kill; true when it is the first of its kind since loading.
    bool firstKill(EnemyType type);
    // Every actor draws itself, in list order.
    void render();
    // Finds the win and lose triggers; the loader calls it after linking.
    void initialize();
    // Shows the text (lines split at "|") from the next step for that many
    // seconds of game time.
    void showHint(std::string_view text, float seconds);
    // Empties the game for the next level. Keeps the game time, the clock's
    // settings, the player's supplies and the camera's last position.
    void clear();
};

extern Game game;
