/*
 * Tests for how Game runs a level: turning real time into fixed steps, when each actor's think and
 * energy think are due, queued actor removal, win and lose triggers, hints, dialogs, kill counts
 * and what clear() resets. FakeClock pins Realtime::now so each update() sees exactly the gaps a
 * test chooses. Spawn and Probe from GameFixture put actors into the game and count their thinks,
 * renders and destroys, record what they were told, and run callbacks from inside those calls.
 * Several removal and trigger tests need a freed actor's address to be reused by the next
 * allocation, so they assert that before relying on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Realtime.h"
#include "Data/Dialogs.h"
#include "Game/Actors/CutsceneActor.h"
#include "Game/Game.h"
#include "GameFixture.h"

namespace {

// Real time for Game::update, set by hand; put back afterwards.
class FakeClock {
public:
    // Saves the global time and sets it to 1000 so every test starts from the same reading; the
    // destructor puts it back on scope exit, also after a failed ASSERT returns early.
    FakeClock() : saved(Realtime::now) { Realtime::now = 1000.0; }
    ~FakeClock() { Realtime::now = saved; }
    // Copying is deleted: two copies would both restore the saved time.
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Only moves time forward; update() sees the gap since its previous call.
    void advance(double seconds) { Realtime::now += seconds; }

private:
    double saved;
};

} // namespace

// ============================================================== CLOCK

TEST(RunningLevel, UpdateTurnsRealTimeIntoCappedFixedSteps)
{
    const double frame = 1.0 / 60.0;
    // In each case the first update only starts the clock. In the stall case, 10 s at speed 1.35
    // is far more than 8 steps' worth, yet only 8 run and the rest is dropped, so the next frame
    // runs just 1. With half-frame gaps, time builds up and a step runs on every second update.
    const struct Case {
        const char* name;
        double speed;
        std::vector<double> gaps;        // real seconds before each update after the first
        std::vector<int> stepsPerUpdate; // expected, one per gap
    } cases[] = {
        {"a 10 s stall runs the capped 8 steps and drops the rest", 1.35, {10.0, frame}, {8, 1}},
        {"speed 2 at 60 frames a second runs two steps a frame", 2.0, std::vector<double>(60, frame),
         std::vector<int>(60, 2)},
        {"speed 1 at 60 frames a second runs one step a frame", 1.0, std::vector<double>(60, frame),
         std::vector<int>(60, 1)},
        {"half a step per frame runs a step every other frame", 1.0, std::vector<double>(4, frame / 2),
         {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        Game game;
        game.speed = c.speed;
        // A Probe with default results thinks every step (see ThinkResultsSetTheNextTime), so its
        // think count equals the steps run.
        Probe& counter = Spawn(game);

        game.update();
        EXPECT_EQ(counter.thinks, 0) << "the first update only starts the clock";
        std::vector<int> steps;
        for (const double gap : c.gaps) {
            clock.advance(gap);
            const int before = counter.thinks;
            game.update();
            steps.push_back(counter.thinks - before);
        }
        EXPECT_EQ(steps, c.stepsPerUpdate);
    }
}

TEST(RunningLevel, ClearingRestartsTheClockWithoutCatchingUp)
{
    FakeClock clock;
    Game game;
    game.update();
    clock.advance(0.05);
    game.update();
    // Precondition: at least one step has run, so there is simulated time for clear() to restart.
    ASSERT_GT(game.simulatedTime, 0.0);
    const float gameTime = game.timer.time;

    game.clear();
    Probe& counter = Spawn(game);
    clock.advance(30.0);  // time spent elsewhere
    // The 30 s spent after clear() is not caught up: this update acts like a first update and only
    // starts the clock again.
    game.update();
    EXPECT_EQ(counter.thinks, 0);
    EXPECT_EQ(game.timer.time, gameTime) << "game time runs on across levels, it is not reset";
}

// ============================================================== THINKING

TEST(RunningLevel, ThinkIsDueAtItsTimeEnergyThinkOnlyAfterIt)
{
    Game game;
    Probe& probe = Spawn(game);
    // Both ask to be called again exactly one step later.
    probe.thinkResult = game.timer.stepLength();
    probe.energyResult = game.timer.stepLength();
    for (int i = 0; i < 4; ++i) {
        game.updateStep();
    }
    // Due every step: thinks 4 times in 4 steps; energy think, also due one step later, waits a
    // further step each time, so 2.
    EXPECT_EQ(probe.thinks, 4) << "a think due exactly at the step's time runs (>=)";
    EXPECT_EQ(probe.energyThinks, 2) << "an energy think due exactly at the step's time waits a step (>)";
}

TEST(RunningLevel, ThinkResultsSetTheNextTime)
{
    Game game;
    Probe& everyStep = Spawn(game);
    Probe& never = Spawn(game);
    Probe& aboutATenth = Spawn(game);
    // A negative result means the probe thinks once and is never called again.
    never.thinkResult = -1.0f;
    aboutATenth.thinkResult = 0.09f;
    for (int i = 0; i < 12; ++i) {
        game.updateStep();
    }
    EXPECT_EQ(everyStep.thinks, 12);
    EXPECT_EQ(never.thinks, 1);
    EXPECT_EQ(never.renders, 0);
    game.render();
    EXPECT_EQ(never.renders, 1) << "an actor that never thinks is still drawn";
    // 0.09 is not a whole number of steps, so the next think waits for the first step whose time
    // has reached it.
    EXPECT_EQ(aboutATenth.thinks, 2);  // steps 1 and 7 of 12
    EXPECT_EQ(everyStep.energyThinks, 1) << "the default energy think runs once, then never";
}

TEST(RunningLevel, ActorsAddedWhileThinkingWaitForTheNextStep)
{
    Game game;
    Probe& spawner = Spawn(game);
    Probe* child = nullptr;
    // Spawns only on the first think so there is one child.
    spawner.onThink = [&] {
        if (!child) {
            child = &Spawn(game);
        }
    };
    game.updateStep();
    ASSERT_NE(child, nullptr);
    // Added during the think pass, the child gets no think this step but does get its energy
    // think.
    EXPECT_EQ(child->thinks, 0);
    EXPECT_EQ(child->energyThinks, 1) << "the energy pass runs over the actors present after the think pass";
    game.updateStep();
    EXPECT_EQ(child->thinks, 1);
}

TEST(RunningLevel, ActorsAddedDuringTheEnergyPassGetTheirEnergyThinkAtOnce)
{
    Game game;
    Probe& spawner = Spawn(game);
    Probe* child = nullptr;
    // An actor spawned during the energy pass gets its own energy think in that same pass.
    spawner.onEnergyThink = [&] { child = &Spawn(game); };
    game.updateStep();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->energyThinks, 1);
    EXPECT_EQ(child->thinks, 0);
}

// ============================================================== REMOVAL

TEST(RunningLevel, AnActorRemovedByItselfAndAnotherInOneStepIsDestroyedOnce)
{
    Game game;
    Probe& victim = Spawn(game);
    Probe& attacker = Spawn(game);
    Probe& bystander = Spawn(game);
    // The victim removes itself and the attacker removes it too, in one step, so it is queued
    // twice.
    victim.onThink = [&] { game.removeActor(&victim); };
    attacker.onThink = [&] { game.removeActor(&victim); };
    int destroys = 0;
    victim.onDestroy = [&] { ++destroys; };
    game.updateStep();
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(Alive(game, &victim));
    // Each survivor was told of the victim exactly once.
    EXPECT_EQ(bystander.told, std::vector<Actor*>{&victim});
    EXPECT_EQ(attacker.told, std::vector<Actor*>{&victim});
}

TEST(RunningLevel, AStaleQueueEntryNeverRemovesANewActorAtTheSameAddress)
{
    Game game;
    Probe& keeper = Spawn(game);
    RecycledProbe& first = Spawn<RecycledProbe>(game);
    Probe& second = Spawn(game);
    // The address is kept as an integer so later checks never use the deleted pointer.
    const auto firstAddress = reinterpret_cast<std::uintptr_t>(&first);
    // Removing the second brings in a newcomer, made after the first was
    // deleted: it takes the first's address.
    RecycledProbe* newcomer = nullptr;
    second.onDestroy = [&] { newcomer = &Spawn<RecycledProbe>(game); };

    game.removeActor(&first);
    game.removeActor(&second);
    game.removeActor(&first);  // queued twice: the second entry is stale
    // Deletes first, then second, whose onDestroy spawns the newcomer at first's old address, then
    // reaches the stale entry for first.
    game.removeMarkedActors();

    ASSERT_NE(newcomer, nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(newcomer), firstAddress) << "the test needs the address reused";
    EXPECT_TRUE(Alive(game, newcomer));
    EXPECT_EQ(newcomer->destroys, 0);
    // Keeper and newcomer remain; keeper was told only of first and second.
    EXPECT_EQ(game.actors.size(), 2u);
    EXPECT_EQ(keeper.told.size(), 2u);
}

TEST(RunningLevel, ClearingDropsRemovalsQueuedByDestructors)
{
    Game game;
    RecycledProbe& early = Spawn<RecycledProbe>(game);
    Probe& late = Spawn(game);
    // Deleted last to first: the late one goes first and asks to take the
    // early one with it, which is deleted right after.
    late.onDelete = [&] { game.removeActor(&early); };
    const auto earlyAddress = reinterpret_cast<std::uintptr_t>(&early);
    // Late's onDelete queues early for removal while clear() is deleting.
    game.clear();
    EXPECT_TRUE(game.actors.empty());

    RecycledProbe& newcomer = Spawn<RecycledProbe>(game);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(&newcomer), earlyAddress) << "the test needs the address reused";
    // The queued removal of early must be gone, or this step would remove the newcomer now at
    // early's address.
    game.updateStep();
    EXPECT_TRUE(Alive(game, &newcomer));
}

TEST(RunningLevel, ClearDeletesFromLastToFirstWithoutDestroy)
{
    Game game;
    std::vector<int> deleted;
    int destroys = 0;
    for (int i = 0; i < 3; ++i) {
        Probe& probe = Spawn(game);
        // i is captured by value so each probe records its own spawn index.
        probe.onDelete = [&deleted, i] { deleted.push_back(i); };
        probe.onDestroy = [&destroys] { ++destroys; };
    }
    game.clear();
    // Deleted in reverse spawn order, and clear() calls no onDestroy, unlike removal.
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(destroys, 0);
}

// ============================================================== TRIGGERS

TEST(RunningLevel, WinAndLoseTriggersDecideTheState)
{
    // Each case sets whether the win and lose triggers hold and the expected state and hideSpeech;
    // when both hold in one step the level counts as won.
    const struct Case {
        bool win;
        bool lose;
        GameState state;
        bool hideSpeech;
    } cases[] = {
        {false, false, GameState::Playing, false},
        {true, false, GameState::Completed, true},
        {false, true, GameState::Failed, false},
        {true, true, GameState::Completed, true},  // both in one step: won
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "win " << c.win << ", lose " << c.lose);
        Game game;
        FixedTrigger& win = Spawn<FixedTrigger>(game, game, Class::TriggerWin);
        FixedTrigger& lose = Spawn<FixedTrigger>(game, game, Class::TriggerLose);
        // initialize() runs after the triggers are spawned so the game can take them as its win
        // and lose triggers.
        game.initialize();
        win.holds = c.win;
        lose.holds = c.lose;
        game.updateStep();
        EXPECT_EQ(game.state, c.state);
        EXPECT_EQ(game.hideSpeech, c.hideSpeech);
        EXPECT_TRUE(game.evaluator.results.empty()) << "the memo is emptied at the end of the step";
    }
}

TEST(RunningLevel, TriggersAreNotAskedOnceTheLevelIsDecided)
{
    Game game;
    FixedTrigger& win = Spawn<FixedTrigger>(game, game, Class::TriggerWin);
    FixedTrigger& lose = Spawn<FixedTrigger>(game, game, Class::TriggerLose);
    game.initialize();
    lose.holds = true;
    game.updateStep();
    ASSERT_EQ(game.state, GameState::Failed);
    win.holds = true;
    // Evaluation count before the next step; an unchanged count shows the win trigger was not
    // asked once the level had failed.
    const int evals = win.evals;
    game.updateStep();
    EXPECT_EQ(game.state, GameState::Failed);
    EXPECT_EQ(win.evals, evals);
}

TEST(RunningLevel, InitializeTakesTheFirstWinAndLoseTriggers)
{
    Game game;
    Spawn<FixedTrigger>(game, game, Class::TriggerMoney);
    FixedTrigger& lose = Spawn<FixedTrigger>(game, game, Class::TriggerLose);
    FixedTrigger& win = Spawn<FixedTrigger>(game, game, Class::TriggerWin);
    Spawn<FixedTrigger>(game, game, Class::TriggerWin);
    Spawn<FixedTrigger>(game, game, Class::TriggerLose);
    // Spawned in order money, lose, win, win, lose: the first of each kind is taken, and the money
    // trigger is ignored.
    game.initialize();
    EXPECT_EQ(game.winTrigger, &win);
    EXPECT_EQ(game.loseTrigger, &lose);

    game.removeActor(&win);
    game.removeMarkedActors();
    EXPECT_EQ(game.winTrigger, nullptr) << "a removed win trigger is let go";
    EXPECT_EQ(game.loseTrigger, &lose);
}

TEST(RunningLevel, ARemovedTriggersValueIsNotReadForANewTriggerAtItsAddress)
{
    Game game;
    // The old trigger holds true; the reader evaluates it through the evaluator and then removes
    // it, both in the think pass.
    RecycledTrigger& old = Spawn<RecycledTrigger>(game, game, Class::TriggerEnter);
    old.holds = true;
    Probe& reader = Spawn(game);
    reader.onThink = [&] {
        EXPECT_TRUE(game.evaluator.eval(&old));
        game.removeActor(&old);
    };
    const auto oldAddress = reinterpret_cast<std::uintptr_t>(&old);
    // A win trigger made after the old one is gone, in the same step.
    RecycledTrigger* win = nullptr;
    // In the energy pass a new win trigger is made at the old address and initialize() takes it as
    // the win trigger.
    reader.onEnergyThink = [&] {
        win = &Spawn<RecycledTrigger>(game, game, Class::TriggerWin);
        game.initialize();
    };
    game.updateStep();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(win), oldAddress) << "the test needs the address reused";
    // The win trigger was evaluated once itself rather than reusing the old trigger's true result,
    // which would have completed the level.
    EXPECT_EQ(win->evals, 1);
    EXPECT_EQ(game.state, GameState::Playing);
}

// ============================================================== HINTS, DIALOGS, COUNTERS

TEST(RunningLevel, AHintShowsFromTheNextStepUntilItsTimeIsUp)
{
    Game game;
    // The '|' splits the hint into the two lines checked below; nothing shows until the next step.
    game.showHint("Pick up the|grenades", 0.5f);
    EXPECT_TRUE(game.hintCaption.lines.empty());
    game.updateStep();
    EXPECT_EQ(game.hintCaption.lines, (std::vector<std::string>{"Pick up the", "grenades"}));
    // Thirty further steps are enough for the 0.5 s to run out.
    for (int i = 0; i < 30; ++i) {
        game.updateStep();
    }
    EXPECT_TRUE(game.hintCaption.lines.empty());
}

namespace {

// Both a Probe and a CutsceneActor with cutscene id 1; asCutsceneActor returns itself, and say
// records each line spoken.
class Speaker : public Probe, public CutsceneActor {
public:
    std::vector<std::string> said;
    CutsceneActor* asCutsceneActor() override { return this; }
    int cutsceneId() const override { return 1; }
    bool isHidden() const override { return false; }
    void say(std::string_view text, float) override { said.emplace_back(text); }
    void stopTalking() override {}
    void lookAt(Vector2) override {}
};

} // namespace

TEST(RunningLevel, TheDialogDirectorStepsWithTheGameAndLetsRemovedActorsGo)
{
    Game game;
    Speaker& speaker = Spawn<Speaker>(game);
    const Dialog dialog{"orders", 1,
                        {{DialogItemType::Line, 1.0f, 0, "Follow me"}, {DialogItemType::Line, 1.0f, 0, "Now"}}};
    // The dialog is played with the speaker under key 0.
    game.dialogDirector.play(&dialog, {{0, &speaker}});
    game.updateStep();
    // After one step only the first line has been said.
    EXPECT_EQ(speaker.said, std::vector<std::string>{"Follow me"});

    // Removing the speaker mid-dialog ends the dialog by the next step.
    game.removeActor(&speaker);
    game.updateStep();
    EXPECT_FALSE(game.dialogDirector.playing()) << "a cast member's removal ends the dialog";
}

TEST(RunningLevel, FirstKillCountsEachEnemyKindSinceTheLevelWasLoaded)
{
    Game game;
    EXPECT_TRUE(game.firstKill(EnemyType::Alien));
    EXPECT_FALSE(game.firstKill(EnemyType::Alien));
    EXPECT_TRUE(game.firstKill(EnemyType::FurBall));
    // kills counts every kill of a kind, not just the first: 2 for Alien.
    EXPECT_EQ(game.kills[static_cast<size_t>(EnemyType::Alien)], 2);
    game.clear();
    // clear() resets the counts, so Alien is a first kill again.
    EXPECT_TRUE(game.firstKill(EnemyType::Alien));
}

TEST(RunningLevel, EventsLastOneStep)
{
    Game game;
    Probe& killer = Spawn(game);
    killer.onThink = [&] {
        const bool first = game.firstKill(EnemyType::Robot);
        // Each think pushes one event; the check below shows the list held only this one.
        game.events.push_back({GameEvent::Kind::EnemyKilled, 0, EnemyType::Robot, first});
        EXPECT_EQ(game.events.size(), 1u) << "the previous step's events are gone";
    };
    game.updateStep();
    game.updateStep();
    // Events are gone once updateStep returns.
    EXPECT_TRUE(game.events.empty());
}

TEST(RunningLevel, ClearResetsTheLevelAndKeepsTheSupplies)
{
    Game game;
    game.grenades = 4;
    game.money = 30;
    game.levelIndex = 7;
    game.vehicleHintShown = true;
    game.initialRecruitCount = 3;
    game.cameraOverride = {true, {5.0f, 6.0f}};
    game.showHint("Hello", 10.0f);
    game.updateStep();
    game.setState(GameState::Completed);
    const float gameTime = game.timer.time;

    // clear() resets level state and the hint but keeps grenades, money and levelIndex.
    game.clear();
    EXPECT_EQ(game.state, GameState::Playing);
    EXPECT_FALSE(game.hideSpeech);
    EXPECT_FALSE(game.vehicleHintShown);
    EXPECT_EQ(game.initialRecruitCount, 0);
    EXPECT_FALSE(game.cameraOverride.active);
    EXPECT_TRUE(game.hintCaption.lines.empty());
    EXPECT_TRUE(game.hintText.empty());
    game.updateStep();
    EXPECT_TRUE(game.hintCaption.lines.empty()) << "the old hint does not come back";
    EXPECT_EQ(game.grenades, 4);
    EXPECT_EQ(game.money, 30);
    EXPECT_EQ(game.levelIndex, 7);
    // Game time keeps running after clear() rather than restarting.
    EXPECT_GT(game.timer.time, gameTime);
}

TEST(RunningLevel, StateNames)
{
    EXPECT_STREQ(GameStateName(GameState::Playing), "Playing");
    EXPECT_STREQ(GameStateName(GameState::CutsceneCompleted), "CutsceneCompleted");
    EXPECT_STREQ(GameStateName(GameState::Cancelled), "Cancelled");
    // A value outside the named states gives "?".
    EXPECT_STREQ(GameStateName(static_cast<GameState>(6)), "?");
}
