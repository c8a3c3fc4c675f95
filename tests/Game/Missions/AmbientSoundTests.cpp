/*
 * Tests ambient sound actors built from level objects, with the game's sound system underneath.
 * They cover when the sound starts, which Loop texts make it loop, what an unknown name does, and
 * gain and pan against the listener and a linked host. They also cover a host that dies or is
 * removed, retrying while every voice is busy, waiting on a trigger, and stopping the sound when
 * the actor goes. Each test builds an object with the helper below, adds it to the fixture's Game
 * with its links resolved, steps the world and reads the mixer's channels through the fixture's
 * queries.
 */
#include "GameSoundFixture.h"
#include "StoryWorld.h"

#include <memory>
#include <string>
#include <string_view>

#include "Game/Missions/AmbientSound.h"

namespace {

namespace S = Assets::Sound;

class AmbientSoundTest : public GameSoundTree {
protected:
    Game world;

    // An ambient sound object; a null loop text leaves the property out.
    LevelData::Object object(std::string_view sound, const char* loopText, Vector2 at = {}, int hostId = 0,
                             int triggerId = 0)
    {
        // The properties are built from the text of these numbers, so each text is kept on the
        // heap. A growing vector moves only the pointers, never the strings, so texts kept for
        // earlier objects stay where they are.
        keep(std::to_string(at.x));
        keep(std::to_string(at.y));
        keep(std::to_string(hostId));
        keep(std::to_string(triggerId));
        // The last four kept texts are this call's, in the order x, y, host id, trigger id.
        const size_t n = texts.size();
        std::vector<LevelData::Property> properties = {
            {PropertyName::PositionX, *texts[n - 4]},
            {PropertyName::PositionY, *texts[n - 3]},
            {PropertyName::LinkHost, *texts[n - 2]},
            {PropertyName::LinkTrigger, *texts[n - 1]},
            {PropertyName::SoundName, sound},
        };
        // Leaving the property out is a different case from an empty text: both are tested, and
        // neither loops.
        if (loopText != nullptr)
            properties.push_back({PropertyName::Loop, loopText});
        return StoryObject(Class::AmbientSound, std::move(properties));
    }

    AmbientSound& add(const LevelData::Object& o, const std::unordered_map<int, Actor*>& ids = {})
    {
        auto& ambient = Add<AmbientSound>(world, world, o);
        // Link ids are resolved against the given map; with the default empty map the object has
        // no host and no trigger.
        ambient.link(ids);
        return ambient;
    }

    bool hasActor(const Actor* actor) const
    {
        // A linear scan of the world's actors shows whether an ambient sound has taken itself out
        // of the level.
        for (const std::unique_ptr<Actor>& a : world.actors)
            if (a.get() == actor)
                return true;
        return false;
    }

private:
    std::vector<std::unique_ptr<std::string>> texts;
    void keep(std::string text) { texts.push_back(std::make_unique<std::string>(std::move(text))); }
};

} // namespace

// Adding the actor plays nothing; the voice starts at the first updateStep. Clearing the world
// leaves no live voice, because each looping ambient sound stops its own.
TEST_F(AmbientSoundTest, ALoopStartsAtTheFirstThinkAndPlaysUntilTheLevelIsCleared)
{
    AmbientSound& crickets = add(object("cricket.wav", "1"));
    world.updateStep();
    ASSERT_TRUE(crickets.handle.playing());
    const AudioSubmix::Channel& v = voice(game, crickets.handle.id);
    EXPECT_EQ(v.sound, bankIndex(S::cricket));
    EXPECT_TRUE(v.flags.loop);
    for (int i = 0; i < 5; ++i) {
        refill();
        world.updateStep();
    }
    EXPECT_TRUE(crickets.handle.playing());
    EXPECT_TRUE(hasActor(&crickets));
    world.clear();
    EXPECT_EQ(liveVoices(game), 0u);
}

TEST_F(AmbientSoundTest, OnlyTrueAndOneLoopAnythingElsePlaysOnceAndLeaves)
{
    struct Case {
        const char* loop;  // null: no Loop property
        bool loops;
    };
    // Only the exact texts "1" and "true" loop, so case matters: "True" and "TRUE" play once.
    const Case cases[] = {{"1", true}, {"true", true}, {"True", false}, {"TRUE", false}, {"yes", false},
                          {"", false}, {"0", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? c.loop : "(absent)");
        // Channels are reset for each case so that every case starts with free voices.
        game.resetChannels();
        AmbientSound& ambient = add(object("rain2.wav", c.loop));
        world.updateStep();
        ASSERT_TRUE(ambient.handle.playing());
        EXPECT_EQ(voice(game, ambient.handle.id).flags.loop, c.loops);
        world.updateStep();
        ASSERT_TRUE(hasActor(&ambient)) << "still playing";
        refill();  // longer than the sound
        world.updateStep();
        EXPECT_EQ(hasActor(&ambient), c.loops) << "a sound played once leaves at the first think after it ended";
        if (c.loops) {
            // A looping sound never leaves by itself, so it is taken out by hand before the next
            // case.
            world.removeActor(&ambient);
            world.removeMarkedActors();
        }
    }
}

TEST_F(AmbientSoundTest, AnUnknownSoundNamePlaysNothingAndNeverThinksAgain)
{
    // Names are matched exactly: a wrong case or a missing extension counts as unknown, just like
    // an empty name. Each one gives sound -1, and the first think sets nextThinkTime to -1, which
    // stops it from thinking again.
    for (const std::string_view name : {"Cricket.wav", "cricket", "", "nothing.wav"}) {
        SCOPED_TRACE(name);
        AmbientSound& ambient = add(object(name, "1"));
        EXPECT_EQ(ambient.sound, -1);
        world.updateStep();
        EXPECT_EQ(ambient.nextThinkTime, -1.0f);
        EXPECT_EQ(liveVoices(game), 0u);
        EXPECT_TRUE(hasActor(&ambient)) << "inert until the level ends";
    }
}

TEST_F(AmbientSoundTest, TheSoundIsPlacedAroundTheListenerAndFollowsItsHost)
{
    struct Case {
        Vector2 at;
        float gainDb;
        float pan;
    };
    // The numbers fit an amplitude that falls as 120 over the distance past a near range. At 240
    // the sound is 6.02 dB quieter than at 0 or 60, which is half the amplitude, and at 1200 it is
    // 20 dB quieter, a tenth. Pan follows x over 120, clamped to -1..1, so 60 gives 0.5 and 240
    // gives 1, and y does not pan.
    const Case cases[] = {
        {{0, 0}, -3.0980392f, 0.0f},     {{60, 0}, -3.0980392f, 0.5f},  {{240, 0}, -9.1186391f, 1.0f},
        {{0, 240}, -9.1186391f, 0.0f},   {{-240, 0}, -9.1186391f, -1.0f}, {{1200, 0}, -23.098039f, 1.0f},
    };
    // Played where it stands ...
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        game.resetChannels();
        AmbientSound& ambient = add(object("AtmoSnow01.wav", "1", c.at));
        world.updateStep();
        ASSERT_TRUE(ambient.handle.playing());
        const SoundParameters& p = voice(game, ambient.handle.id).parameters;
        // When the sound starts, the current values are set at once.
        EXPECT_NEAR(p.gain.current, c.gainDb, 1e-4f);
        EXPECT_NEAR(p.pan.current, c.pan, 1e-6f);
        world.removeActor(&ambient);
        world.removeMarkedActors();
    }
    // ... and moved with its host at every drawn frame.
    game.resetChannels();
    auto& saucer = Add<StandInHost>(world, Vector2{0.0f, 0.0f});
    // The object's own position of -5000 is ignored: the gain at the start is the near gain,
    // because the sound plays at its linked host.
    AmbientSound& hum = add(object("SaucerBackground1.wav", "1", {-5000.0f, 0.0f}, 9), {{9, &saucer}});
    world.updateStep();
    ASSERT_TRUE(hum.handle.playing());
    EXPECT_NEAR(voice(game, hum.handle.id).parameters.gain.current, -3.0980392f, 1e-4f) << "at the host";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "host at " << c.at.x << "," << c.at.y);
        saucer.body.setPosition(c.at);
        hum.render();
        const SoundParameters& p = voice(game, hum.handle.id).parameters;
        // Render is checked through the targets it sets, not through the current values.
        EXPECT_NEAR(p.gain.target, c.gainDb, 1e-4f);
        EXPECT_NEAR(p.pan.target, c.pan, 1e-6f);
    }
}

TEST_F(AmbientSoundTest, AHostThatDiesStopsTheSoundAndOneRemovedLeavesItBehind)
{
    auto& saucer = Add<StandInHost>(world, Vector2{240.0f, 0.0f});
    AmbientSound& hum = add(object("SaucerBackground2.wav", "1", {}, 9), {{9, &saucer}});
    world.updateStep();
    const SoundID id = hum.handle.id;
    ASSERT_TRUE(game.valid(id));
    // A host with no energy counts as dead; at the next step the sound stops and the ambient actor
    // leaves the level.
    saucer.energy.set(0.0f);
    world.updateStep();
    EXPECT_FALSE(game.valid(id)) << "stopped with its dead host";
    EXPECT_FALSE(hasActor(&hum));

    // Removed without having died: the sound stays at the host's last place.
    auto& other = Add<StandInHost>(world, Vector2{-240.0f, 0.0f});
    AmbientSound& left = add(object("SaucerBackground3.wav", "1", {}, 9), {{9, &other}});
    world.updateStep();
    world.removeActor(&other);
    world.updateStep();
    for (int i = 0; i < 3; ++i)
        world.updateStep();
    // After the host is removed, the link is dropped. The sound keeps playing, and a later render
    // still pans fully left, from the host's last place at x = -240.
    EXPECT_EQ(left.host, nullptr);
    EXPECT_TRUE(left.handle.playing());
    left.render();
    EXPECT_FLOAT_EQ(voice(game, left.handle.id).parameters.pan.target, -1.0f);
    EXPECT_TRUE(hasActor(&left));
}

TEST_F(AmbientSoundTest, ALoopWithoutAFreeVoiceTriesAgainEveryStep)
{
    std::vector<SoundHandle> busy;
    // These 64 looping sounds take the voices, so the ambient sound cannot get one.
    for (int i = 0; i < 64; ++i)
        busy.push_back(PlaySoundTracked(Sounds::CarEngineLoop(), {}, 1.0f, true));
    AmbientSound& crickets = add(object("cricket.wav", "1"));
    for (int i = 0; i < 3; ++i) {
        world.updateStep();
        EXPECT_FALSE(crickets.started);
        // Each failed attempt sets the next think to the current time, so the actor tries again at
        // the very next step instead of giving up.
        EXPECT_EQ(crickets.nextThinkTime, world.timer.time) << "asks again next step";
    }
    busy.front().stop();
    game.recycleFinishedSounds();  // as the frame loop does each frame
    world.updateStep();
    EXPECT_TRUE(crickets.started);
    EXPECT_EQ(voice(game, crickets.handle.id).sound, bankIndex(S::cricket));
}

TEST_F(AmbientSoundTest, ItWaitsForItsTriggerAndStopsItsSoundWhenRemoved)
{
    auto& trigger = Add<StandInTrigger>(world);
    // The sound waits on trigger 4: while the trigger does not hold, no voice plays.
    AmbientSound& ambient = add(object("tuckaSilver.wav", "1", {}, 0, 4), {{4, &trigger}});
    world.updateStep();
    world.updateStep();
    EXPECT_EQ(liveVoices(game), 0u);
    trigger.holds = true;
    world.updateStep();
    ASSERT_TRUE(ambient.handle.playing());
    const SoundID id = ambient.handle.id;
    // Removing the actor through the world stops its sound.
    world.removeActor(&ambient);
    world.removeMarkedActors();
    EXPECT_FALSE(game.valid(id)) << "destroy stops the sound";

    // An ambient sound whose trigger leaves before it held starts then.
    auto& other = Add<StandInTrigger>(world);
    AmbientSound& late = add(object("tuckaGold.wav", "1", {}, 0, 5), {{5, &other}});
    world.updateStep();
    // Removing the trigger before it ever held also releases the wait, and the sound starts within
    // the next two steps.
    world.removeActor(&other);
    world.updateStep();
    world.updateStep();
    EXPECT_TRUE(late.handle.playing());

    // Deleted without destroy (a cleared level), it stops its sound too.
    const SoundID lateId = late.handle.id;
    // This one is built outside the world and started with a direct think. Resetting the pointer
    // runs only its destructor, which stops its own voice and leaves the other ambient's voice
    // alone.
    auto loose = std::make_unique<AmbientSound>(world, object("cricket.wav", "1"));
    loose->think();
    const SoundID looseId = loose->handle.id;
    ASSERT_TRUE(game.valid(looseId));
    loose.reset();
    EXPECT_FALSE(game.valid(looseId));
    EXPECT_TRUE(game.valid(lateId));
}
