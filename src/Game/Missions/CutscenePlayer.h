// The cutscene player: runs one cutscene against a running game. Each step
// it plays the next item whose time has come (dialogs with their cast,
// captions, camera holds, replays that turn an actor), keeps the story
// caption and the camera request up to date, and tells when it is over.
#pragma once

#include <vector>

#include "Common/Vector2.h"
#include "Data/Cutscenes.h"
#include "Data/Replays.h"

class Actor;
struct Game;

class CutscenePlayer {
public:
    // One replay running on one actor.
    struct Playback {
        const Replay* replay = nullptr;
        Actor* actor = nullptr;  // dropped with its playback when it leaves the game
        float start = 0.0f;      // game time it started
        int next = 0;            // the next event
    };

    Game* game = nullptr;
    const Cutscene* cutscene = nullptr;
    int next = 0;                      // the next item to play
    float start = 0.0f;                // game time of the first update; 0 before it
    bool finished = false;
    const Cutscene::Item* caption = nullptr;  // the caption on show
    std::vector<Playback> playbacks;
    // The camera request: set by a camera item that asks for it; never cleared.
    bool cameraOverride = false;
    Vector2 cameraTarget;

    CutscenePlayer(Game* game_, const Cutscene* cutscene_) : game(game_), cutscene(cutscene_) {}

    // One step of the cutscene: at most one item, the replays' due events,
    // the camera request and the caption.
    void update();
    // Plays one item by its kind; unknown kinds play nothing.
    void play(const Cutscene::Item& item);
    void playDialog(const Cutscene::Item& item);
    void playCamera(const Cutscene::Item& item);
    void playReplay(const Cutscene::Item& item);
    // Marks the cutscene over and drops its caption; once.
    void finish();
    // The first actor in the game's list whose cutscene id is the one given.
    Actor* findActor(int cutsceneId) const;
    void updateReplays();
    void updateCamera();
    // An actor left the game: the replays it played end with it.
    void actorRemoved(Actor* actor);
};
