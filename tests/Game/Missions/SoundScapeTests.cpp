/*
 * Tests the sound-scape scripts. ParseSoundScape turns comma-separated commands into instructions,
 * and SoundScapePlaybackActor runs them a step at a time through its SoundScapePlayer on the
 * game's sound voices. SoundScapeTest builds each actor from a level object whose position, host
 * and trigger are written as text, keeps those strings alive, and links the actor against a map of
 * ids to actors. The running tests call world.updateStep and then read the player's channels, its
 * pc and delayEnd, and the fixture's voices. From these they check timing, channel replacement,
 * host following and when the actor leaves.
 */
#include "GameSoundFixture.h"
#include "StoryWorld.h"

#include <memory>
#include <string>
#include <string_view>

#include "Game/Missions/SoundScape.h"

namespace {

namespace S = Assets::Sound;
using K = SoundScapeKind;
using I = SoundScapeInstruction;

// A looping hum on channel 1 and three noises on channel 2 separated by delays, then a goto that
// the running test shows returning pc to 0.
constexpr std::string_view saucerScript =
    "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise3.wav 2, delay 24, play SaucerNoise2.wav 2, "
    "delay 23, play SaucerNoise4.wav 2, goto 1";

class SoundScapeTest : public GameSoundTree {
protected:
    Game world;

    SoundScapePlaybackActor& addScape(std::string_view script, Vector2 at = {}, int hostId = 0, int triggerId = 0,
                                      const std::unordered_map<int, Actor*>& ids = {})
    {
        // The property values are kept in heap strings owned by texts so they outlive this call;
        // unique_ptr keeps each string's address fixed when texts grows.
        const std::string x = std::to_string(at.x);
        const std::string y = std::to_string(at.y);
        texts.push_back(std::make_unique<std::string>(x));
        texts.push_back(std::make_unique<std::string>(y));
        const std::string host = std::to_string(hostId);
        const std::string trigger = std::to_string(triggerId);
        texts.push_back(std::make_unique<std::string>(host));
        texts.push_back(std::make_unique<std::string>(trigger));
        // The four strings just added are the last four entries of texts.
        const size_t n = texts.size();
        const LevelData::Object object = StoryObject(Class::SoundScapePlaybackActor,
            {{PropertyName::Pattern, script},
             {PropertyName::PositionX, *texts[n - 4]},
             {PropertyName::PositionY, *texts[n - 3]},
             {PropertyName::LinkHost, *texts[n - 2]},
             {PropertyName::LinkTrigger, *texts[n - 1]}});
        auto& scape = Add<SoundScapePlaybackActor>(world, world, object);
        // link resolves the host and trigger ids through the given map.
        scape.link(ids);
        return scape;
    }

    // The bank sound of the channel's voice, or none when it is silent.
    uint32_t channelSound(SoundScapePlayer& player, int key)
    {
        // A channel that exists but whose handle has stopped reports none, which is how the wait
        // test sees a sound end.
        const SoundScapePlayer::Channel* channel = player.find(key);
        if (channel == nullptr || !channel->handle.playing())
            return SoundBank::none;
        return voice(game, channel->handle.id).sound;
    }

    bool hasActor(const Actor* actor) const
    {
        // Searches by address; the tests use it to see whether the scape has left the world.
        for (const std::unique_ptr<Actor>& a : world.actors)
            if (a.get() == actor)
                return true;
        return false;
    }

private:
    std::vector<std::unique_ptr<std::string>> texts;
};

} // namespace

// ---------------------------------------------------------------------------
// Parsing

TEST(SoundScapeParser, ScriptsParseToTheirInstructions)
{
    struct Case {
        std::string_view script;
        std::vector<I> expected;
    };
    // Each instruction holds a kind, a bank sound (-1 when there is none), an integer argument
    // such as a channel, and a number of seconds.
    const std::vector<I> saucer = {
        {K::Loop, S::SaucerBackground3, 1, 0.0f}, {K::Delay, -1, 0, 14.0f},
        {K::Play, S::SaucerNoise3, 2, 0.0f},      {K::Delay, -1, 0, 24.0f},
        {K::Play, S::SaucerNoise2, 2, 0.0f},      {K::Delay, -1, 0, 23.0f},
        {K::Play, S::SaucerNoise4, 2, 0.0f},      {K::Goto, -1, 0, 0.0f},
    };
    const std::string stored = std::string(saucerScript) + " ";
    const Case cases[] = {
        {saucerScript, saucer},
        {stored, saucer},  // the level's stored text ends in a blank
        {"loop SaucerBackground1.wav 1, keepalive", {{K::Loop, S::SaucerBackground1, 1, 0.0f}, {K::Keepalive, -1, 0, 0.0f}}},
        {"stop 3, stopall, wait 2", {{K::Stop, -1, 3, 0.0f}, {K::StopAll, -1, 0, 0.0f}, {K::Wait, -1, 2, 0.0f}}},
        {",, ,loop cricket.wav 3,,,stop 3 ,", {{K::Loop, S::cricket, 3, 0.0f}, {K::Stop, -1, 3, 0.0f}}},
        {"delay 0.5, delay 2x, delay abc", {{K::Delay, -1, 0, 0.5f}, {K::Delay, -1, 0, 2.0f}, {K::Delay, -1, 0, 0.0f}}},
        // Arguments are taken as they come: "stop" is no sound file.
        {"play stop 1", {{K::Play, -1, 1, 0.0f}}},
        {"play cricket.wav x7, stop -2, stop 12ab", {{K::Play, S::cricket, 0, 0.0f}, {K::Stop, -1, -2, 0.0f}, {K::Stop, -1, 12, 0.0f}}},
        // Missing arguments at the end read as the empty word.
        {"delay", {{K::Delay, -1, 0, 0.0f}}},
        {"play", {{K::Play, -1, 0, 0.0f}}},
        {"loop cricket.wav", {{K::Loop, S::cricket, 0, 0.0f}}},
        {"goto", {{K::Goto, -1, 0, 0.0f}}},
        // Words that are no command are passed over alone; case matters.
        {"Play cricket.wav 1, hum, keepalive", {{K::Keepalive, -1, 0, 0.0f}}},
        // Tabs and line breaks belong to words.
        {"play\tcricket.wav 1\nstop 1", {}},
        {"", {}},
        {" , ,, ", {}},
        // A number too large for a channel, and delays no clock can wait out.
        {"stop 99999999999, delay inf, delay nan, delay 1e99", {{K::Stop, -1, 0, 0.0f}, {K::Delay, -1, 0, 0.0f}, {K::Delay, -1, 0, 0.0f}, {K::Delay, -1, 0, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.script << '"');
        // Instructions compare by value, so a case fails on any field, including the -1 sound of
        // commands without a file.
        EXPECT_EQ(ParseSoundScape(c.script), c.expected);
    }
}

TEST(SoundScapeParser, ReadsNothingBeyondTheEndOfTheText)
{
    // Views that stop inside longer texts: the characters after the view
    // must not join its last word.
    const std::string text = "delay 57, stop 12, play cricket.wav 34";
    // substr(0, 7) is "delay 5", so the delay reads 5, not 57. substr(10, 6) is "stop 1".
    // substr(19, 15) ends at "cricket.wa", and 18 characters reach "cricket.wav 3".
    EXPECT_EQ(ParseSoundScape(std::string_view(text).substr(0, 7)), (std::vector<I>{{K::Delay, -1, 0, 5.0f}}));
    EXPECT_EQ(ParseSoundScape(std::string_view(text).substr(10, 6)), (std::vector<I>{{K::Stop, -1, 1, 0.0f}}));
    EXPECT_EQ(ParseSoundScape(std::string_view(text).substr(19, 15)), (std::vector<I>{{K::Play, -1, 0, 0.0f}}))
        << "\"cricket.wa\" is no sound file";
    EXPECT_EQ(ParseSoundScape(std::string_view(text).substr(19, 18)), (std::vector<I>{{K::Play, S::cricket, 3, 0.0f}}));
}

// ---------------------------------------------------------------------------
// Running

TEST_F(SoundScapeTest, TheSaucerScriptLoopsItsHumAndPlaysItsNoisesAfterTheirDelays)
{
    SoundScapePlaybackActor& scape = addScape(saucerScript);
    SoundScapePlayer& player = scape.player;

    world.updateStep();
    EXPECT_EQ(channelSound(player, 1), bankIndex(S::SaucerBackground3)) << "the hum starts at the first step";
    // The hum's voice id is kept to show that the hum is never restarted until the script loops.
    const SoundID hum = player.find(1)->handle.id;
    EXPECT_TRUE(voice(game, hum).flags.loop);

    world.updateStep();
    // The second step runs the first delay, whose end is that step's time plus 14 seconds.
    const float secondStep = world.timer.time;
    EXPECT_EQ(player.delayEnd, secondStep + 14.0f) << "the first delay begins at the second step";

    // Each noise plays at the first step past its delay's end; its delay
    // began the step after the noise before.
    struct Noise {
        int32_t id;
        float delay;
    };
    // delayStart and delayEnd follow the current delay. After each noise except the last, one more
    // step runs the next delay and its end is read back.
    float delayEnd = player.delayEnd;
    float delayStart = secondStep;
    const Noise noises[] = {{S::SaucerNoise3, 14.0f}, {S::SaucerNoise2, 24.0f}, {S::SaucerNoise4, 23.0f}};
    for (const Noise& noise : noises) {
        SCOPED_TRACE(noise.id);
        EXPECT_EQ(delayEnd, delayStart + noise.delay);
        float before = world.timer.time;
        // Steps until channel 2 plays this noise, keeping in before the time of the previous step.
        // It fails if the noise takes a second past the delay's end.
        while (player.find(2) == nullptr || channelSound(player, 2) != bankIndex(noise.id)) {
            before = world.timer.time;
            world.updateStep();
            ASSERT_LT(world.timer.time, delayEnd + 1.0f) << "the noise came too late";
        }
        // The noise came on the first step whose time passed delayEnd, since the step before was
        // still at or below it.
        EXPECT_LE(before, delayEnd);
        EXPECT_GT(world.timer.time, delayEnd);
        EXPECT_EQ(channelSound(player, 1), bankIndex(S::SaucerBackground3)) << "the hum goes on meanwhile";
        // After SaucerNoise4 comes the goto rather than a delay, so no new delay end is read.
        if (noise.id != S::SaucerNoise4) {
            world.updateStep();
            delayStart = world.timer.time;
            delayEnd = player.delayEnd;
        }
    }
    EXPECT_EQ(player.find(1)->handle.id, hum) << "the same hum all along";

    // The goto takes a step of its own and only moves pc to 0. The following step reruns loop,
    // which replaces the hum on channel 1 with a new voice and invalidates the old id.
    world.updateStep();  // goto
    EXPECT_EQ(player.pc, 0);
    EXPECT_EQ(player.find(1)->handle.id, hum);
    world.updateStep();  // the loop again: the hum is stopped and started anew
    EXPECT_NE(player.find(1)->handle.id, hum);
    EXPECT_FALSE(game.valid(hum));
    EXPECT_EQ(channelSound(player, 1), bankIndex(S::SaucerBackground3));
    EXPECT_EQ(liveVoices(game), 2u) << "the new hum and the last noise";
    EXPECT_TRUE(hasActor(&scape)) << "a script that starts over never ends";
}

TEST_F(SoundScapeTest, AKeepaliveScriptLeavesOnItsThirdThinkAndItsLoopPlaysOn)
{
    // The first step runs the loop and the second the keepalive, and the actor is still there; the
    // third step removes it.
    SoundScapePlaybackActor& scape = addScape("loop SaucerBackground1.wav 1, keepalive");
    ASSERT_EQ(scape.player.instructions.size(), 2u);
    world.updateStep();
    world.updateStep();
    const SoundID hum = scape.player.find(1)->handle.id;
    ASSERT_TRUE(hasActor(&scape));
    world.updateStep();
    EXPECT_FALSE(hasActor(&scape));
    EXPECT_TRUE(game.valid(hum)) << "leaving stops no sound";
    EXPECT_TRUE(voice(game, hum).flags.loop);
}

TEST_F(SoundScapeTest, PlaysOnOneChannelReplaceEachOtherAndWaitsHoldUntilTheSoundEnds)
{
    // Both plays use channel 3, so the second must stop the first. wait 3 then holds the script
    // until channel 3 falls silent.
    SoundScapePlaybackActor& scape = addScape("play cricket.wav 3, play rain2.wav 3, wait 3, play tuckaGold.wav 4");
    SoundScapePlayer& player = scape.player;
    world.updateStep();
    const SoundID cricket = player.find(3)->handle.id;
    world.updateStep();
    EXPECT_FALSE(game.valid(cricket)) << "the second play stopped the first";
    EXPECT_EQ(channelSound(player, 3), bankIndex(S::rain2));
    // Three steps at the wait, all while rain2 still plays, so channel 4 stays unused.
    world.updateStep();  // wait
    world.updateStep();
    world.updateStep();
    EXPECT_EQ(player.find(4), nullptr) << "held while channel 3 plays";
    refill();            // the 1000-frame sound ends in one buffer
    // The handle no longer plays, so the channel reads as silent although it still exists.
    EXPECT_EQ(channelSound(player, 3), SoundBank::none);
    world.updateStep();
    EXPECT_EQ(channelSound(player, 4), bankIndex(S::tuckaGold)) << "the wait ends and the next instruction runs";
}

TEST_F(SoundScapeTest, MalformedScriptsRunAStepAtATimeAndNeverEnd)
{
    // A script without keepalive never reports done; one that only jumps
    // still runs one instruction per step.
    for (const std::string_view script : {"", "goto 1", "goto, goto", "wait 5", "hum hum", "stop 9, stopall", "play"}) {
        SCOPED_TRACE(testing::Message() << '"' << script << '"');
        SoundScapePlaybackActor& scape = addScape(script);
        for (int i = 0; i < 120; ++i) {
            world.updateStep();
            EXPECT_GE(scape.player.pc, 0);
            EXPECT_LE(static_cast<size_t>(scape.player.pc), scape.player.instructions.size());
        }
        EXPECT_TRUE(hasActor(&scape));
        EXPECT_EQ(liveVoices(game), 0u);
        // removeMarkedActors completes the removal, so the next script starts without this scape.
        world.removeActor(&scape);
        world.removeMarkedActors();
    }
}

TEST_F(SoundScapeTest, TheScapeFollowsItsHostAndLeavesWhenTheHostDiesLeavingItsSoundsPlaying)
{
    auto& host = Add<StandInHost>(world, Vector2{0.0f, 0.0f});
    // Stored at x 500 but hosted by id 7, the host at the origin, so the hum plays from the host's
    // place with centre pan.
    SoundScapePlaybackActor& scape = addScape("loop SaucerBackground3.wav 1, delay 100", {500.0f, 0.0f}, 7, 0, {{7, &host}});
    world.updateStep();
    const SoundID hum = scape.player.find(1)->handle.id;
    EXPECT_FLOAT_EQ(voice(game, hum).parameters.pan.target, 0.0f) << "played at the host, not at the stored place";

    // render, without a step, updates the voice from the host's new place; 240 to the right gives
    // full right pan.
    host.body.setPosition({240.0f, 0.0f});
    scape.render();
    EXPECT_FLOAT_EQ(voice(game, hum).parameters.pan.target, 1.0f);
    EXPECT_NEAR(voice(game, hum).parameters.gain.target, -9.1186391f, 1e-4f);

    // Negative energy makes the host dead, and the scape leaves at the next step.
    host.energy.set(-1.0f);
    world.updateStep();
    EXPECT_FALSE(hasActor(&scape)) << "its host died";
    EXPECT_TRUE(game.valid(hum)) << "the hum plays on";
}

TEST_F(SoundScapeTest, ARemovedHostLeavesItsLastPlaceBehind)
{
    auto& host = Add<StandInHost>(world, Vector2{-240.0f, 0.0f});
    SoundScapePlaybackActor& scape = addScape("loop SaucerBackground3.wav 1", {500.0f, 0.0f}, 7, 0, {{7, &host}});
    world.updateStep();
    // After the host is removed, the scape forgets it but keeps the host's last place at x -240,
    // giving full left pan instead of its stored 500.
    world.removeActor(&host);
    world.updateStep();
    EXPECT_EQ(scape.host, nullptr);
    EXPECT_EQ(scape.sourcePosition(), (Vector2{-240.0f, 0.0f}));
    scape.render();
    EXPECT_FLOAT_EQ(voice(game, scape.player.find(1)->handle.id).parameters.pan.target, -1.0f);
    EXPECT_TRUE(hasActor(&scape)) << "the script runs on at that place";
}

TEST_F(SoundScapeTest, TheScriptWaitsForItsTriggerAndStartsWhenTheTriggerLeaves)
{
    auto& trigger = Add<StandInTrigger>(world);
    // Trigger id 5 links the scape to a StandInTrigger. Until holds is set, no instruction runs
    // and no voice plays.
    SoundScapePlaybackActor& scape = addScape("loop cricket.wav 1", {}, 0, 5, {{5, &trigger}});
    for (int i = 0; i < 3; ++i)
        world.updateStep();
    EXPECT_FALSE(scape.started);
    EXPECT_EQ(liveVoices(game), 0u);
    trigger.holds = true;
    world.updateStep();
    EXPECT_EQ(channelSound(scape.player, 1), bankIndex(S::cricket));

    // A second scape whose trigger leaves before it held.
    auto& other = Add<StandInTrigger>(world);
    // This trigger never holds; its removal also starts the scape. The removal shows only on the
    // step after the one that removes it, so the sound starts two steps later.
    SoundScapePlaybackActor& late = addScape("loop rain2.wav 1", {}, 0, 6, {{6, &other}});
    world.updateStep();
    EXPECT_FALSE(late.started);
    world.removeActor(&other);
    world.updateStep();  // the removal comes after this step's thinks
    world.updateStep();
    EXPECT_EQ(channelSound(late.player, 1), bankIndex(S::rain2));
}
