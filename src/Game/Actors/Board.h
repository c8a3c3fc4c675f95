// Picture boards: a billboard or screen standing in a level that shows one
// of the renderer's board pictures, and the playback actor that runs a
// board through its pattern ("pic 0, delay 4, pic 1, ...") once its
// trigger holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

class Board : public Actor {
public:
    Game& game;
    Body body;        // one 288 x 160 box; blocks nothing
    int picture = 0;  // index into the renderer's board pictures

    Board(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();
    // Shows the picture when it is one of the board pictures.
    void setPicture(int index);
    // The number of board pictures there are.
    static int pictureCount();

    Vector2 position() const { return body.getPosition(); }

    float think() override { return -1.0f; }
    void render() override;
    void destroy() override;
    ActorType actorType() const override { return ActorType::Board; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};

// One step of a board pattern.
struct BoardInstruction {
    enum Kind : int32_t {
        Pic = 0,
        Delay = 1,
        Restart = 2,
    };
    int32_t kind = Pic;
    int32_t picture = 0;  // for Pic
    float delay = 0.0f;   // game seconds, for Delay

    bool operator==(const BoardInstruction&) const = default;
};

// The steps of a pattern: command words "pic N", "delay S" and "restart",
// separated by any runs of commas and blanks. A command without its
// argument ends the text; unknown commands are skipped with theirs.
std::vector<BoardInstruction> ParseBoardPattern(std::string_view text);

class BoardPlaybackActor : public Actor {
public:
    Game& game;
    std::vector<BoardInstruction> instructions;
    int nextStep = 0;
    float lastStepTime = 0.0f;  // game time the last step ran
    float currentDelay = 0.0f;  // seconds the next step waits after it
    bool started = false;
    bool finished = false;
    int triggerId = 0;          // LinkTrigger
    int boardId = 0;            // LinkBoard
    Trigger* trigger = nullptr;
    Board* board = nullptr;

    BoardPlaybackActor(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Runs the due steps: at most one pass over the list in one think, so
    // a pattern that restarts without any positive delay cannot hold the
    // step forever; it goes on at the next think.
    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::BoardPlaybackActor; }
    Energy* getEnergy() override;
    void actorRemoved(Actor* actor) override;

private:
    // Runs one instruction (or finishes past the last); false once finished.
    bool runStep();
};
