// The frame loop's screens: Escape by screen with the abort prompt's
// pauses, the level's looping sounds when it is left, and level frames
// without cameras.
#include <gtest/gtest.h>

#include "Common/Realtime.h"
#include "Data/Cutscenes.h"
#include "Game/Camera.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Missions/GameSoundFixture.h"

namespace {

// The global screen and the engine's pause flags put back after each test.
class ScreenMachine : public ::testing::Test {
protected:
    void TearDown() override
    {
        screen = ScreenState::Level;
        currentItem = nullptr;
        ResumeFromAbortPrompt(engine);
    }
};

TEST_F(ScreenMachine, EscapeOpensTheAbortPromptAndPausesTheGameSoundsToo)
{
    screen = ScreenState::Level;
    OnEscape(0.0f);
    EXPECT_EQ(screen, ScreenState::AbortPrompt);
    EXPECT_TRUE(engine.mixer.paused);
    EXPECT_TRUE(engine.musicSubmix.paused);
    EXPECT_TRUE(engine.gameSubmix.paused);   // a paused root alone lets its children play on
    EXPECT_FALSE(engine.uiSubmix.paused);    // the prompt's own clicks still sound

    game.clockStarted = true;
    game.accumulator = 0.5;
    OnEscape(0.0f);
    EXPECT_EQ(screen, ScreenState::Level);
    EXPECT_FALSE(engine.mixer.paused);
    EXPECT_FALSE(engine.musicSubmix.paused);
    EXPECT_FALSE(engine.gameSubmix.paused);
    EXPECT_FALSE(game.clockStarted);  // the time on the prompt is not caught up
    EXPECT_EQ(game.accumulator, 0.0);
}

TEST_F(ScreenMachine, EscapeByScreen)
{
    const CampaignItem scene{"hq", "hq-plan9", true, true, false};
    struct Case {
        ScreenState from;
        const CampaignItem* item;
        ScreenState to;
    };
    const Case cases[] = {
        {ScreenState::MainMenu, nullptr, ScreenState::MainMenu},
        {ScreenState::CampaignMap, nullptr, ScreenState::MainMenu},
        {ScreenState::Level, &scene, ScreenState::Level},  // never the abort prompt during a scene
        {ScreenState::Credits, nullptr, ScreenState::MainMenu},
        {ScreenState::CampaignCompleted, nullptr, ScreenState::Credits},
        {ScreenState::MissionObjectives, nullptr, ScreenState::CampaignMap},
        {ScreenState::MissionEnd, nullptr, ScreenState::CampaignMap},
    };
    for (const Case& c : cases) {
        screen = c.from;
        currentItem = c.item;
        OnEscape(0.0f);
        EXPECT_EQ(screen, c.to) << "from " << static_cast<int>(c.from);
        EXPECT_FALSE(engine.mixer.paused);
    }
}

// An actor of one kind that does nothing.
class Stand : public Actor {
public:
    ActorType type;
    explicit Stand(ActorType t) : type(t) {}
    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return type; }
};

TEST_F(ScreenMachine, EscapeSkipsOnlyASkippableScene)
{
    const Cutscene* skippable = nullptr;
    const Cutscene* fixed = nullptr;
    for (const Cutscene& c : cutsceneData) (c.skippable ? skippable : fixed) = &c;
    ASSERT_NE(skippable, nullptr);
    ASSERT_NE(fixed, nullptr);
    game.clear();
    game.addActor(std::make_unique<Stand>(ActorType::None));
    Actor* playback = game.addActor(std::make_unique<Stand>(ActorType::CutscenePlaybackActor));
    screen = ScreenState::Level;

    const CampaignItem fixedScene{"hq", fixed->name, true, true, false};
    currentItem = &fixedScene;
    OnEscape(0.0f);
    EXPECT_TRUE(game.removalQueue.empty());

    const CampaignItem skippableScene{"hq", skippable->name, true, true, false};
    currentItem = &skippableScene;
    OnEscape(0.0f);
    EXPECT_EQ(game.removalQueue, std::vector<Actor*>{playback});
    EXPECT_EQ(screen, ScreenState::Level);
    game.clear();
}

class LevelSounds : public GameSoundTree {};

TEST_F(LevelSounds, StoppingLoopsLeavesOneShotsToEnd)
{
    const SoundID loop = game.playSound(0, {}, SoundFlags{true, false, false});
    const SoundID once = game.playSound(1, {}, SoundFlags{});
    StopLoopingSounds(game);
    EXPECT_FALSE(game.valid(loop));
    EXPECT_TRUE(game.valid(once));
}

TEST_F(LevelSounds, LeavingTheLevelForTheMapOrMenuStopsItsLoops)
{
    AudioSubmix& played = engine.gameSubmix;
    played.bank = &sounds.bank;
    played.init(64);
    for (const ScreenState from : {ScreenState::Level, ScreenState::AbortPrompt, ScreenState::MissionEnd}) {
        for (const ScreenState to :
             {ScreenState::CampaignMap, ScreenState::MainMenu, ScreenState::CampaignCompleted}) {
            screen = from;
            const SoundID loop = played.playSound(0, {}, SoundFlags{true, false, false});
            ShowScreen(to);
            EXPECT_FALSE(played.valid(loop)) << static_cast<int>(from) << " to " << static_cast<int>(to);
        }
    }
    // Over the prompt and the mission result the level's loops go on (the
    // prompt pauses them).
    screen = ScreenState::Level;
    const SoundID loop = played.playSound(0, {}, SoundFlags{true, false, false});
    ShowScreen(ScreenState::AbortPrompt);
    ShowScreen(ScreenState::Level);
    ShowScreen(ScreenState::MissionEnd);
    EXPECT_TRUE(played.valid(loop));
    played.stopAllSounds();
    played.bank = nullptr;
    screen = ScreenState::Level;
}

TEST(LevelFrame, RunsWithoutCameras)
{
    // As in the frames after the level check asked to quit: no camera was
    // made, and none may be read.
    cameras = CameraSwitcher{};
    game.clear();
    LevelFrame(static_cast<float>(Realtime::now));
    LevelFrame(static_cast<float>(Realtime::now));
    EXPECT_EQ(cameras.getCurrentCamera(), nullptr);
}

}  // namespace
