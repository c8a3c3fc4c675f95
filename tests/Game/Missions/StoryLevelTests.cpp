// The story actors of the built-in levels, loaded and run as the game runs
// them: the first level without a window, its scenes spoken by stand-in
// recruits at its player starts, and a campaign scene entered and skipped.
#include "GameSoundFixture.h"
#include "StoryWorld.h"

#include <memory>
#include <string>
#include <vector>

#include "Data/Campaigns.h"
#include "Game/Game.h"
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

    // Its two recruits, as stand-ins at its player starts.
    StandInRecruit& first = Add<StandInRecruit>(::game, ::game, Vector2{90.0f, 537.0f});
    StandInRecruit& second = Add<StandInRecruit>(::game, ::game, Vector2{146.0f, 535.0f});
    ::game.playerController.setPlayer(&first);

    const std::vector<CutscenePlaybackActor*> scenes = actorsOf<CutscenePlaybackActor>(ActorType::CutscenePlaybackActor);
    ASSERT_EQ(scenes.size(), 2u);
    CutscenePlaybackActor* opening = scenes[0];
    ASSERT_EQ(opening->cutscene, FindCutscene("in-smellsomething"));
    EXPECT_EQ(scenes[1]->cutscene, FindCutscene("wtf"));

    const float entered = ::game.timer.time;
    while (!opening->started) {
        headless.step(::game);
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
        headless.step(::game);
        if (!openingGone && actorsOf<CutscenePlaybackActor>(ActorType::CutscenePlaybackActor).size() == 1) {
            openingGone = true;
            goneAt = ::game.timer.time - entered;
        }
    }
    ASSERT_TRUE(openingGone);
    EXPECT_GT(goneAt, started + 5.0f);
    EXPECT_LT(goneAt, started + 5.0f + 0.1f);
    ASSERT_EQ(first.said.size(), 2u);
    EXPECT_EQ(first.said[0].text, "Listen!");
    EXPECT_EQ(first.said[0].seconds, 2.0f);
    EXPECT_EQ(first.said[1].text, "You smell something?");
    EXPECT_EQ(first.said[1].seconds, 3.0f);
    EXPECT_TRUE(second.said.empty());
    EXPECT_FALSE(scenes[1]->started) << "nobody walked into the second scene's box";

    // The snow loops from the start; the saucer's sound scape keeps its hum
    // looping on its channel.
    EXPECT_EQ(loopsOf(S::AtmoSnow01), 1u);
    EXPECT_EQ(loopsOf(S::SaucerBackground3), 1u);
    const std::vector<SoundScapePlaybackActor*> scapes = actorsOf<SoundScapePlaybackActor>(ActorType::SoundScapePlaybackActor);
    ASSERT_EQ(scapes.size(), 1u);
    EXPECT_EQ(scapes[0]->player.instructions, ParseSoundScape(
        "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise3.wav 2, delay 24, play SaucerNoise2.wav 2, "
        "delay 23, play SaucerNoise4.wav 2, goto 1"));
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
