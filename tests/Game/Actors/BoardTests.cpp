// Picture boards and their patterns: how pattern texts read, and a board
// played through them once the trigger holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/Board.h"
#include "LevelObjects.h"

namespace {

using I = BoardInstruction;

// Commas are optional and runs of commas or spaces are skipped. An argument that is not a number
// reads as 0, so "pic -3 delay x" gives Pic -3 then Delay 0. In "PIC 3, Restart 0, pic 1" the
// unknown "PIC" swallows "3" and "Restart" swallows "0", which leaves only Pic 1.
TEST(BoardPattern, ReadsCommandsAndDropsWhatItCannotRead)
{
    // Each step is {kind, picture, delay}: Pic fills the picture, Delay fills the seconds and
    // Restart fills neither.
    struct Case {
        const char* text;
        std::vector<I> steps;
    };
    const Case cases[] = {
        {"pic 10, delay 1000", {{I::Pic, 10, 0.0f}, {I::Delay, 0, 1000.0f}}},
        {"pic 0, delay 4, pic 1, delay 4, pic 2, delay 4, pic 3, delay 4, pic 4, delay 4, pic 5",
         {{I::Pic, 0, 0}, {I::Delay, 0, 4}, {I::Pic, 1, 0}, {I::Delay, 0, 4}, {I::Pic, 2, 0}, {I::Delay, 0, 4},
          {I::Pic, 3, 0}, {I::Delay, 0, 4}, {I::Pic, 4, 0}, {I::Delay, 0, 4}, {I::Pic, 5, 0}}},
        // pic takes "delay" for its argument, no number; "5" is a command
        // word whose missing argument ends the text.
        {"pic, delay 5", {{I::Pic, 0, 0.0f}}},
        {",,  pic   2,,, restart ,delay 0.25", {{I::Pic, 2, 0}, {I::Restart, 0, 0}, {I::Delay, 0, 0.25f}}},
        {"pic -3 delay x", {{I::Pic, -3, 0}, {I::Delay, 0, 0}}},
        // Upper case is no command: each unknown word swallows the next,
        // until "1" is left a command without argument.
        {"PIC 3, Restart, show 4, pic 1", {}},
        {"PIC 3, Restart 0, pic 1", {{I::Pic, 1, 0}}},
        {"pic", {}},
        {"", {}},
        {"restart", {{I::Restart, 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseBoardPattern(c.text), c.steps) << c.text;
    }
}

// The three pointers stay null until play() spawns the actors, so each test calls it first.
class Boards : public ActorScene {
protected:
    Board* board = nullptr;
    BoardPlaybackActor* player = nullptr;
    FixedTrigger* trigger = nullptr;

    // A board (id 1), a trigger (id 2, not holding) and a playback of the
    // pattern linked to both.
    void play(const char* pattern)
    {
        // After place() the map finds the board at (500, 450); the first test checks this and
        // expects the spot empty once the board is removed.
        board = &Spawn<Board>(level, level, Object(Class::Board, 1, {600.0f, 400.0f}));
        board->place();
        trigger = &Spawn<FixedTrigger>(level, level, Class::TriggerSwitch);
        player = &Spawn<BoardPlaybackActor>(
            level, level,
            Object(Class::BoardPlaybackActor, 3, {},
                   {{PropertyName::Pattern, pattern}, {PropertyName::LinkBoard, "1"}, {PropertyName::LinkTrigger, "2"}}));
        // LinkAll resolves the playback's LinkBoard "1" and LinkTrigger "2" against this id table,
        // which sets player->board.
        LinkAll({{1, board}, {2, trigger}, {3, player}});
    }
};

TEST_F(Boards, ABoardStandsInTheMapAndShowsOnlyPicturesItHas)
{
    play("");
    // With 11 pictures the valid indices run from 0 to 10, so 11, -1 and 1000 below are each out
    // of range and leave the board on its starting 0.
    ASSERT_EQ(Board::pictureCount(), 11);
    EXPECT_EQ(player->board, board);
    EXPECT_EQ(board->body.material, BodyMaterial::Prop);
    EXPECT_EQ(board->body.boxes, (std::vector<Box>{{-203.0f, -52.0f, 288.0f, 160.0f}}));
    EXPECT_FALSE(level.map.getAt({500.0f, 450.0f}).empty());

    for (const int bad : {11, -1, 1000}) {
        board->setPicture(bad);
        EXPECT_EQ(board->picture, 0) << bad;
    }
    board->setPicture(10);
    EXPECT_EQ(board->picture, 10);
    const std::vector<Sprite> sprites = drawnBy(*board);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].layer, Layer::Objects);
    EXPECT_EQ(sprites[1].layer, Layer::BoardPictures);
    EXPECT_EQ(sprites[1].slice, renderer.boardPictures[10]);

    level.removeActor(board);
    steps(1);
    EXPECT_TRUE(level.map.getAt({500.0f, 450.0f}).empty());
    EXPECT_EQ(player->board, nullptr);
}

TEST_F(Boards, APictureStepShowsAtOnceWhenTheTriggerHoldsAndThePlaybackEnds)
{
    play("pic 3");
    // Thirty steps without the trigger leave the pattern unstarted. The first step with it applies
    // the lone pic and, with nothing left to run, removes the playback.
    steps(30);
    EXPECT_EQ(board->picture, 0) << "waits for its trigger";
    EXPECT_TRUE(alive(player));
    trigger->holds = true;
    step();
    EXPECT_EQ(board->picture, 3);
    EXPECT_FALSE(alive(player)) << "removed in the same step";
    EXPECT_TRUE(alive(board));
}

TEST_F(Boards, ADelayHoldsTheNextStepsForItsGameSeconds)
{
    // No comma separates "delay 2" from "pic 1". Picture 12 lies past the last of 11, so the final
    // step leaves 1 shown before the playback ends.
    play("delay 2 pic 1, pic 12");
    trigger->holds = true;
    step();
    const float start = level.timer.time;
    const int taken = stepUntil([&] { return board->picture == 1; }, 300);
    ASSERT_GT(taken, 0);
    EXPECT_GE(level.timer.time - start, 2.0f);
    EXPECT_LT(level.timer.time - start, 2.0f + 1.5f * dt());
    EXPECT_FALSE(alive(player)) << "a picture it lacks changes nothing; then it ends";
    EXPECT_EQ(board->picture, 1);
}

TEST_F(Boards, TheSlideShowHoldsEachPictureFourSecondsAndEndsOnTheLast)
{
    play("pic 0, delay 4, pic 1, delay 4, pic 2, delay 4, pic 3, delay 4, pic 4, delay 4, pic 5");
    // Starting on 9 makes the first "pic 0" count as a change, which gives six changes for the six
    // pic steps.
    board->setPicture(9);
    trigger->holds = true;
    std::vector<float> changes;
    int shown = 9;
    for (int i = 0; i < 60 * 25 && alive(player); ++i) {
        step();
        if (board->picture != shown) {
            shown = board->picture;
            changes.push_back(level.timer.time);
        }
        trigger->holds = false;  // once started it runs on without it
    }
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(board->picture, 5);
    for (size_t k = 1; k < changes.size(); ++k) {
        EXPECT_NEAR(changes[k] - changes[k - 1], 4.0f, 1.5f * dt()) << k;
    }
    EXPECT_FALSE(alive(player));
}

TEST_F(Boards, APatternRestartingWithoutADelayRunsOnePassPerThink)
{
    // Without the guard, the step would never end.
    play("pic 1, delay 0, pic 2, restart");
    trigger->holds = true;
    steps(3);
    EXPECT_TRUE(alive(player));
    EXPECT_EQ(board->picture, 2) << "one pass shows 1 then 2";
    // Delay 0 does not pause the pass, so it reaches restart in the same think, rewinds nextStep
    // to 0 and stops there. Each of the three steps repeats this and ends on 2.
    EXPECT_EQ(player->nextStep, 0) << "the pass stops where the list begins again";
}

TEST_F(Boards, ARestartWithDelaysLoopsForever)
{
    play("pic 1, delay 1, pic 2, delay 1, restart");
    trigger->holds = true;
    step();
    EXPECT_EQ(board->picture, 1);
    std::vector<int> seen;
    // After picture 1, each delay swaps the picture. This loop catches five swaps ending on 2, and
    // the playback is still alive afterwards.
    for (int i = 0; i < 60 * 5 + 30; ++i) {
        const int before = board->picture;
        step();
        if (board->picture != before) {
            seen.push_back(board->picture);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, 1, 2}));
    EXPECT_TRUE(alive(player));
}

TEST_F(Boards, WithoutABoardOrAPatternThePlaybackNeverThinksAgain)
{
    play("");
    trigger->holds = true;
    step();
    // An empty pattern leaves nextThinkTime at -1, yet the playback stays alive, unlike one that
    // runs out of steps.
    EXPECT_EQ(player->nextThinkTime, -1.0f);
    EXPECT_TRUE(alive(player));
    BoardPlaybackActor& orphan =
        Spawn<BoardPlaybackActor>(level, level, Object(Class::BoardPlaybackActor, 9, {}, {{PropertyName::Pattern, "pic 2"}}));
    // Linking the board under id 1 is not enough: without a LinkBoard property the orphan never
    // takes a board, so its pic 2 never shows.
    orphan.link({{9, &orphan}, {1, board}});
    EXPECT_EQ(orphan.board, nullptr) << "no LinkBoard";
    step();
    EXPECT_EQ(orphan.nextThinkTime, -1.0f);
    EXPECT_EQ(board->picture, 0);
}

} // namespace
