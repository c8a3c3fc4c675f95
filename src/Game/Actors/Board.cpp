/*
 * Puts picture boards in the map and plays patterns on them. Board owns one prop body and the
 * index of the board picture it draws over its frame. ParseBoardPattern turns pattern text into
 * Pic, Delay and Restart steps. BoardPlaybackActor resolves its trigger and board in link, then
 * waits in think until the trigger holds. After that it runs due steps through runStep, which sets
 * pictures and waits and removes the actor once the list runs out.
 */
#include "Game/Actors/Board.h"

#include <cstdlib>
#include <string>

#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Trigger.h"
#include "Game/Renderer.h"

namespace {

// The board's one box, relative to its position.
constexpr Box boardBox{-203.0f, -52.0f, 288.0f, 160.0f};

// The word is copied so strtof gets a null-terminated string; text that is not a number reads as
// 0.
float ReadDelay(std::string_view word)
{
    const std::string copy(word);
    return std::strtof(copy.c_str(), nullptr);
}

} // namespace

// ============================================================ BOARD

Board::Board(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Prop)
{
    body.addBox(boardBox);
    body.setPosition(object.position);
}

void Board::place()
{
    game.map.add(&body);
}

int Board::pictureCount()
{
    return static_cast<int>(renderer.boardPictures.size());
}

void Board::setPicture(int index)
{
    // An out-of-range index is ignored, so picture keeps its last accepted value.
    if (index >= 0 && index < pictureCount()) {
        picture = index;
    }
}

void Board::render()
{
    renderer.drawStaticSprite(game.view, position(), renderer.board, Layer::Objects, 1.0f, 1.0f, {});
    // With no board pictures loaded, picture 0 fails this test and only the empty board is drawn.
    if (picture < pictureCount()) {
        renderer.drawStaticSprite(game.view, position(), renderer.boardPictures[static_cast<size_t>(picture)],
                                  Layer::BoardPictures, 1.0f, 1.0f, {});
    }
}

void Board::destroy()
{
    game.map.remove(&body);
}

Energy* Board::getEnergy()
{
    return &EnergyInfinite::instance();
}

// ============================================================ PATTERN

std::vector<BoardInstruction> ParseBoardPattern(std::string_view text)
{
    std::vector<BoardInstruction> steps;
    WordReader reader(text);
    while (!reader.done()) {
        const std::string_view command = reader.next();
        // restart takes no argument, so it is handled before any argument is read.
        if (command == "restart") {
            steps.push_back({BoardInstruction::Restart, 0, 0.0f});
            continue;
        }
        if (reader.done()) {
            break;  // a command without its argument is dropped
        }
        const std::string_view argument = reader.next();
        // A pic argument that does not parse as an integer becomes picture 0. Any other command
        // word is skipped together with its argument: "pic 2, foo 7, delay 1.5" gives Pic 2 and
        // Delay 1.5.
        if (command == "pic") {
            steps.push_back({BoardInstruction::Pic, ParsePropertyInt(argument).value_or(0), 0.0f});
        } else if (command == "delay") {
            steps.push_back({BoardInstruction::Delay, 0, ReadDelay(argument)});
        }
    }
    return steps;
}

// ============================================================ PLAYBACK

BoardPlaybackActor::BoardPlaybackActor(Game& game_, const LevelData::Object& object)
    : game(game_),
      instructions(ParseBoardPattern(object.s(PropertyName::Pattern))),
      triggerId(object.i(PropertyName::LinkTrigger, 0)),
      boardId(object.i(PropertyName::LinkBoard, 0))
{
}

void BoardPlaybackActor::link(const std::unordered_map<int, Actor*>& ids)
{
    Actor* linkedTrigger = Linked(ids, triggerId);
    trigger = linkedTrigger != nullptr ? linkedTrigger->asTrigger() : nullptr;
    Actor* linkedBoard = Linked(ids, boardId);
    // Only an actor whose type is Board is accepted; anything else leaves board null, and think
    // then returns -1 on every call.
    board = linkedBoard != nullptr && linkedBoard->actorType() == ActorType::Board ? static_cast<Board*>(linkedBoard)
                                                                                  : nullptr;
}

bool BoardPlaybackActor::runStep()
{
    // Past the last step the actor is marked finished and removed, and the false return tells
    // think to stop.
    if (nextStep >= static_cast<int>(instructions.size())) {
        finished = true;
        game.removeActor(this);
        return false;
    }
    // Only a Delay step sets a wait; Pic and Restart steps leave it at 0, so the next step is due
    // in the same think.
    currentDelay = 0.0f;
    const BoardInstruction& step = instructions[static_cast<size_t>(nextStep)];
    if (step.kind == BoardInstruction::Restart) {
        nextStep = -1;  // the start of the list after the advance below
    } else if (step.kind == BoardInstruction::Delay) {
        currentDelay = step.delay;
    } else if (step.picture >= 0 && step.picture < Board::pictureCount()) {
        board->setPicture(step.picture);
    }
    ++nextStep;
    // Waits count from when this step actually ran, not from when it was due, so a late think
    // shifts the rest of the pattern.
    lastStepTime = game.timer.time;
    return true;
}

float BoardPlaybackActor::think()
{
    if (board == nullptr || instructions.empty()) {
        return -1.0f;
    }
    if (!started) {
        // Until the trigger first holds, the actor polls it every think; once started, it no
        // longer looks at the trigger.
        if (trigger != nullptr && !game.evaluator.eval(trigger)) {
            return 0.0f;
        }
        started = true;
    }
    if (finished) {
        game.removeActor(this);
        return -1.0f;
    }
    // One pass at most: the finishing look past the last step is free.
    size_t budget = instructions.size();
    while (game.timer.time >= lastStepTime + currentDelay) {
        // With [pic 0, pic 1, restart] and no delays, a budget of 3 runs three steps, then the
        // loop breaks and resumes at the next think. When nextStep is already past the end, the
        // finishing runStep still runs at budget 0.
        if (budget == 0 && nextStep < static_cast<int>(instructions.size())) {
            break;
        }
        if (!runStep()) {
            return -1.0f;
        }
        --budget;
    }
    return 0.0f;
}

Energy* BoardPlaybackActor::getEnergy()
{
    return &EnergyInfinite::instance();
}

void BoardPlaybackActor::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    // Whichever link has left is cleared, so think and runStep stop reaching it; a lost board
    // makes think return -1 from then on.
    if (actor == board) {
        board = nullptr;
    }
    if (trigger != nullptr && actor->asTrigger() == trigger) {
        trigger = nullptr;
    }
}
