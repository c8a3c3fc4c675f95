// The story actors of the built-in levels, loaded and run as the game runs
// them: the first level without a window, its opening scene spoken by its
// own recruits and its saucer's hum, a campaign scene entered and
// skipped, and a headquarters scene's camera through the level screen's
// frames.
#include "GameSoundFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Common/Realtime.h"
#include "Data/Campaigns.h"
#include "Game/Camera.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/Actors/Recruit.h"
#include "Game/Actors/Saucer.h"
#include "Game/Headless.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/AmbientSound.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/CutscenePlaybackActor.h"
#include "Game/Missions/SoundScape.h"
#include "Game/Renderer.h"

namespace {

namespace S = Assets::Sound;

class StoryLevel : public GameSoundTree {
protected:
    CampaignRoster savedRoster = campaignRoster;

    void TearDown() override
    {
        ::game.clear();
        campaignRoster = savedRoster;
        GameSoundTree::TearDown();
    }

    template <typename T>
    std::vector<T*> actorsOf(ActorType kind)
    {
        std::vector<T*> found;
        for (const std::unique_ptr<Actor>& actor : ::game.actors)
            if (actor->actorType() == kind)
                found.push_back(static_cast<T*>(actor.get()));
        return found;
    }

    // The looping voices of the "game" submix that play the sound.
    unsigned loopsOf(int32_t id) const
    {
        unsigned count = 0;
        for (const AudioSubmix::Channel& channel : GameSoundTree::game.voices)
            count += channel.generation != 0 && channel.flags.loop && channel.sound == bankIndex(id) ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(StoryLevel, TheFirstLevelsOpeningSceneStartsOneSecondInAndPlaysOnce)
{
    HeadlessRenderer headless(renderer);
    const int index = FindLevel("snow-little-creatures");
    ASSERT_GE(index, 0);
    EnterLevel(index, nullptr);

    // Its two recruits stand at its player starts; the controls take the
    // first at once, as a level's first frame does.
    const std::vector<Recruit*> recruits = actorsOf<Recruit>(ActorType::Recruit);
    ASSERT_EQ(recruits.size(), 2u);
    EXPECT_EQ(recruits[0]->body.getPosition(), (Vector2{90.0f, 537.0f}));
    EXPECT_EQ(recruits[1]->body.getPosition(), (Vector2{146.0f, 535.0f}));
    ::game.playerController.setPlayer(recruits[0]);

    const std::vector<CutscenePlaybackActor*> scenes = actorsOf<CutscenePlaybackActor>(ActorType::CutscenePlaybackActor);
    ASSERT_EQ(scenes.size(), 2u);
    CutscenePlaybackActor* opening = scenes[0];
    ASSERT_EQ(opening->cutscene, FindCutscene("in-smellsomething"));
    EXPECT_EQ(scenes[1]->cutscene, FindCutscene("wtf"));

    // Every line a recruit starts, as its bubble shows it.
    struct Line {
        const Recruit* speaker;
        std::string text;
        float seconds;
    };
    std::vector<Line> said;
    std::vector<float> lastTalk(recruits.size(), -10.0f);
    auto step = [&] {
        headless.step(::game);
        for (size_t i = 0; i < recruits.size(); ++i) {
            if (recruits[i]->talkStart == lastTalk[i]) continue;
            lastTalk[i] = recruits[i]->talkStart;
            std::string text;
            for (const std::string& line : recruits[i]->bubble.lines) text += (text.empty() ? "" : "|") + line;
            said.push_back({recruits[i], text, recruits[i]->talkDuration});
        }
    };

    const float entered = ::game.timer.time;
    while (!opening->started) {
        step();
        ASSERT_LT(::game.timer.time - entered, 3.0f) << "the opening scene never started";
    }
    const float started = ::game.timer.time - entered;
    EXPECT_GE(started, 1.0f);
    EXPECT_LE(started, 1.0f + 3.0f / 60.0f) << "1 s into the level";

    // Thirty seconds of play: the two lines once each, by the controlled
    // recruit, and the scene gone after its 5 s.
    bool openingGone = false;
    float goneAt = 0.0f;
    while (::game.timer.time - entered < 30.0f) {
        step();
        if (!openingGone && actorsOf<CutscenePlaybackActor>(ActorType::CutscenePlaybackActor).size() == 1) {
            openingGone = true;
            goneAt = ::game.timer.time - entered;
        }
    }
    ASSERT_TRUE(openingGone);
    EXPECT_GT(goneAt, started + 5.0f);
    EXPECT_LT(goneAt, started + 5.0f + 0.1f);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].speaker, recruits[0]);
    EXPECT_EQ(said[0].text, "Listen!");
    EXPECT_EQ(said[0].seconds, 2.0f);
    EXPECT_EQ(said[1].speaker, recruits[0]);
    EXPECT_EQ(said[1].text, "You smell something?");
    EXPECT_EQ(said[1].seconds, 3.0f);
    EXPECT_FALSE(scenes[1]->started) << "nobody walked into the second scene's box";
    EXPECT_EQ(::game.state, GameState::Playing);

    // The snow loops from the start.
    EXPECT_EQ(loopsOf(S::AtmoSnow01), 1u);
}

TEST_F(StoryLevel, TheFirstLevelsSaucerHumPlaysAtTheSaucerAndGoesOnAfterItDies)
{
    HeadlessRenderer headless(renderer);
    EnterLevel(FindLevel("snow-little-creatures"), nullptr);
    const std::vector<Saucer*> saucers = actorsOf<Saucer>(ActorType::Saucer);
    ASSERT_EQ(saucers.size(), 1u);
    Saucer* saucer = saucers[0];
    const Vector2 at = saucer->position();
    EXPECT_EQ(at, (Vector2{1808.0f, 192.0f}));

    // The sound scape hosted by the saucer hums on its channel 1 from the
    // first step, placed at the saucer and not at the scape's own mark.
    const std::vector<SoundScapePlaybackActor*> scapes = actorsOf<SoundScapePlaybackActor>(ActorType::SoundScapePlaybackActor);
    ASSERT_EQ(scapes.size(), 1u);
    SoundScapePlaybackActor* scape = scapes[0];
    EXPECT_EQ(scape->host, saucer);
    EXPECT_EQ(scape->player.instructions, ParseSoundScape(
        "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise3.wav 2, delay 24, play SaucerNoise2.wav 2, "
        "delay 23, play SaucerNoise4.wav 2, goto 1"));
    EXPECT_NE(scape->position, at);

    SetSoundListener(at + Vector2{240.0f, 0.0f});  // two distance units right of the saucer
    headless.step(::game);
    ASSERT_NE(scape->player.find(1), nullptr);
    const SoundID hum = scape->player.find(1)->handle.id;
    ASSERT_TRUE(GameSoundTree::game.valid(hum));
    EXPECT_EQ(loopsOf(S::SaucerBackground3), 1u);
    EXPECT_FLOAT_EQ(voice(GameSoundTree::game, hum).parameters.pan.target, -1.0f);
    EXPECT_NEAR(voice(GameSoundTree::game, hum).parameters.gain.target, 20.0f * std::log10(0.35f), 1e-4f);

    // The listener moves over the saucer: the next frame puts the hum in
    // the middle at full strength.
    SetSoundListener(at);
    headless.step(::game);
    EXPECT_FLOAT_EQ(voice(GameSoundTree::game, hum).parameters.pan.target, 0.0f);
    EXPECT_NEAR(voice(GameSoundTree::game, hum).parameters.gain.target, 20.0f * std::log10(0.7f), 1e-4f);

    // A heavy blow: the saucer explodes and leaves, and the dead host takes
    // its sound scape with it; the hum goes on, as last placed, for as long
    // as the level runs.
    saucer->energy.damage(10.0f);
    for (int i = 0; i < 3; ++i) headless.step(::game);
    EXPECT_TRUE(actorsOf<Saucer>(ActorType::Saucer).empty()) << "the saucer exploded";
    EXPECT_TRUE(actorsOf<SoundScapePlaybackActor>(ActorType::SoundScapePlaybackActor).empty());
    for (int i = 0; i < 20 * 60; ++i) headless.step(::game);
    EXPECT_TRUE(GameSoundTree::game.valid(hum)) << "the same voice hums on";
    EXPECT_EQ(loopsOf(S::SaucerBackground3), 1u);
    EXPECT_FLOAT_EQ(voice(GameSoundTree::game, hum).parameters.pan.target, 0.0f);
    EXPECT_NEAR(voice(GameSoundTree::game, hum).parameters.gain.target, 20.0f * std::log10(0.7f), 1e-4f);
}

TEST_F(StoryLevel, ACampaignSceneIsPlayedOnEntryAndSkippingItEndsTheScene)
{
    HeadlessRenderer headless(renderer);
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    const CampaignItem* scene = nullptr;
    for (const CampaignItem& item : campaign->items)
        if (item.scene && scene == nullptr)
            scene = &item;
    ASSERT_NE(scene, nullptr);
    const Cutscene* cutscene = FindCutscene(scene->cutscene);
    ASSERT_NE(cutscene, nullptr);
    ASSERT_TRUE(cutscene->modal && cutscene->skippable && cutscene->endsLevel);

    EnterLevel(FindLevel(std::string(scene->level)), scene);
    const std::vector<CutscenePlaybackActor*> playing = actorsOf<CutscenePlaybackActor>(ActorType::CutscenePlaybackActor);
    ASSERT_FALSE(playing.empty());
    EXPECT_EQ(playing.back()->cutscene, cutscene);
    EXPECT_EQ(playing.back(), ::game.actors.back().get()) << "added after the level's actors";

    headless.step(::game);
    EXPECT_EQ(::game.state, GameState::Cutscene);
    for (int i = 0; i < 30; ++i)
        headless.step(::game);
    EXPECT_EQ(::game.state, GameState::Cutscene);

    // The skip key removes the first playback actor.
    ::game.removeActor(actorsOf<CutscenePlaybackActor>(ActorType::CutscenePlaybackActor).front());
    headless.step(::game);
    EXPECT_EQ(::game.state, GameState::CutsceneCompleted);
}

namespace {

// The level screen's frames over the played game, as the frame loop runs
// them: the run's cameras, an 800 x 600 screen and a clock that moves one
// fixed step a frame. Everything it changes is put back.
class SceneFrames {
public:
    explicit SceneFrames(HeadlessRenderer& headless_) : headless(headless_)
    {
        engine.screen.update({800.0f, 600.0f}, 1.0f, {});
        InitCameras();
        Realtime::now = 1000.0;
    }
    ~SceneFrames()
    {
        ::game.clear();
        cameras.cameras.clear();
        cameras.current = -1;
        pendingLevelIndex = -1;
        pendingItem = nullptr;
        currentItem = nullptr;
        screen = ScreenState::Level;
        engine.screen = savedScreen;
        Realtime::now = savedNow;
    }
    SceneFrames(const SceneFrames&) = delete;
    SceneFrames& operator=(const SceneFrames&) = delete;

    void frame()
    {
        Realtime::now += ::game.stepSeconds / ::game.speed;
        headless.sprites.current = 0;
        LevelFrame(static_cast<float>(Realtime::now));
        headless.sink.flush({&headless.sprites, &headless.comicFont.renderer});
    }

private:
    HeadlessRenderer& headless;
    Screen savedScreen = engine.screen;
    double savedNow = Realtime::now;
};

struct SceneCamera {
    const char* cutscene;
    Vector2 view;  // where its camera item puts the view's top-left, held inside the world
};

void PrintTo(const SceneCamera& scene, std::ostream* out) { *out << scene.cutscene; }

class SceneCameraCut : public StoryLevel, public testing::WithParamInterface<SceneCamera> {};

} // namespace

TEST_P(SceneCameraCut, TheViewCutsToTheScenesPointAndTheOpenedLevelFollowsTheSquad)
{
    HeadlessRenderer headless(renderer);
    SceneFrames frames(headless);
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    size_t at = 0;
    while (at + 1 < campaign->items.size() && campaign->items[at].cutscene != GetParam().cutscene)
        ++at;
    ASSERT_LT(at + 1, campaign->items.size());
    const CampaignItem& scene = campaign->items[at];
    const int opened = FindLevel(std::string(campaign->items[at + 1].level));
    ASSERT_GE(opened, 0);

    // The scene opens the level after it, which is entered without its
    // briefing here.
    pendingLevelIndex = opened;
    pendingItem = nullptr;
    EnterLevel(FindLevel(std::string(scene.level)), &scene);
    Vector2 before;
    int waited = 0;
    while (!::game.cameraOverride.active && waited++ < 120) {
        before = ::game.cameraPosition;
        frames.frame();
    }
    ASSERT_TRUE(::game.cameraOverride.active) << "the camera item did not start";
    // The frame whose steps started the item already shows its point.
    EXPECT_EQ(cameras.current, cameraManual);
    EXPECT_EQ(::game.cameraPosition, GetParam().view) << "the view was at " << before.x << ", " << before.y;
    for (int i = 0; i < 30; ++i)
        frames.frame();
    EXPECT_EQ(::game.state, GameState::Cutscene);
    EXPECT_EQ(::game.cameraPosition, GetParam().view);

    // Skipped: the opened level comes, and its camera follows the squad.
    ::game.removeActor(actorsOf<CutscenePlaybackActor>(ActorType::CutscenePlaybackActor).front());
    for (int i = 0; i < 3; ++i)
        frames.frame();
    ASSERT_EQ(levelIndex, opened);
    EXPECT_FALSE(::game.cameraOverride.active);
    EXPECT_EQ(cameras.current, cameraTargetTrack);
    EXPECT_EQ(::game.cameraPosition, cameras.cameras[static_cast<size_t>(cameraTargetTrack)]->getPosition());
    for (int i = 0; i < 60; ++i)
        frames.frame();
    EXPECT_EQ(cameras.current, cameraTargetTrack);
    const Vector2 onScreen = target - ::game.cameraPosition;
    EXPECT_TRUE(onScreen.x > 0.0f && onScreen.x < 800.0f && onScreen.y > 0.0f && onScreen.y < 600.0f)
        << "the squad at " << target.x << ", " << target.y << ", the view at " << ::game.cameraPosition.x << ", "
        << ::game.cameraPosition.y;
}

// Two headquarters scenes: one looks at the top-left corner, one at the
// far right of the 1230 x 600 headquarters.
INSTANTIATE_TEST_SUITE_P(Headquarters, SceneCameraCut,
                         testing::Values(SceneCamera{"hq-captured", {0.0f, 0.0f}},
                                         SceneCamera{"hq-mutatesheep", {430.0f, 0.0f}}),
                         [](const testing::TestParamInfo<SceneCamera>& info) {
                             std::string name = info.param.cutscene;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });
