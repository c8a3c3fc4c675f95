/*
 * Tests the game's sound functions on the fixture's submix tree. It checks how positional and
 * plain plays set gain and pan, and which member of a sound set each play picks from the shared
 * generator. It checks that a play with a non-empty set draws exactly one number even when nothing
 * can be heard. It checks that a handle stops reaching its voice once the voice ends, is stopped
 * or renumbered, or the game submix changes. Last, it checks that SoundNamed matches ambience file
 * names only exactly.
 */
#include "GameSoundFixture.h"

#include <array>
#include <string>

namespace {

constexpr float db07 = -3.0980392f; // 20 x log10(0.7)

// The voice of the only sound playing on the submix.
const AudioSubmix::Channel* OnlyVoice(const AudioSubmix& submix)
{
    // A voice whose generation is 0 is free; the result is null both when no voice is live and
    // when a second live voice turns up, so a stray extra voice fails the test.
    const AudioSubmix::Channel* found = nullptr;
    for (const AudioSubmix::Channel& channel : submix.voices) {
        if (channel.generation == 0)
            continue;
        if (found)
            return nullptr;
        found = &channel;
    }
    return found;
}

} // namespace

// ---------------------------------------------------------------------------
// Placing

TEST_F(GameSoundTree, PositionalPlaysArePlacedAroundTheListener)
{
    // Listener, sound position and volume, then the gain in decibels and the pan the new voice
    // must start with.
    struct Case {
        Vector2 listener;
        Vector2 position;
        float volume;
        float gainDb;
        float pan;
    };
    // Past the first rows, -9.1186391 is 20 × log10(0.35), half of the 0.7 gain; -23.098039 is a
    // tenth of it, at five times the distance; -12.128939 is 0.7 / (2√2), at 240√2 away. So the
    // expected gain falls as one over distance. The pan rows give x / 120 up close and x /
    // distance further out: 60 gives 0.5, and (240, 240) gives 0.7071. The row with the listener
    // at (1000, 500) repeats the (240, 240) row, so only the offset from the listener counts.
    // Volumes of 0 and below floor at -60 dB.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 1.0f, db07, 0.0f},
        {{0, 0}, {60, 0}, 1.0f, db07, 0.5f},
        {{0, 0}, {-30, 100}, 1.0f, db07, -0.25f},     // within one unit: not attenuated
        {{0, 0}, {240, 0}, 1.0f, -9.1186391f, 1.0f},
        {{0, 0}, {0, 240}, 1.0f, -9.1186391f, 0.0f},  // below: weaker, never panned
        {{0, 0}, {-240, 0}, 1.0f, -9.1186391f, -1.0f},
        {{0, 0}, {1200, 0}, 1.0f, -23.098039f, 1.0f},
        {{0, 0}, {240, 240}, 1.0f, -12.128939f, 0.70710678f},
        {{1000, 500}, {1240, 740}, 1.0f, -12.128939f, 0.70710678f},
        {{1000, 500}, {1000, 500}, 0.5f, -9.1186391f, 0.0f},
        {{0, 0}, {0, 0}, 0.0f, -60.0f, 0.0f},         // silent, yet the voice is taken
        {{0, 0}, {0, 0}, -1.0f, -60.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "listener " << c.listener.x << "," << c.listener.y << " position "
                                        << c.position.x << "," << c.position.y << " volume " << c.volume);
        // Clearing the voices first lets OnlyVoice find just this case's play.
        game.resetChannels();
        SetSoundListener(c.listener);
        PlaySound(Sounds::CarDoorShut(), c.position, c.volume);
        const AudioSubmix::Channel* v = OnlyVoice(game);
        ASSERT_NE(v, nullptr);
        const SoundParameters& p = v->parameters;
        EXPECT_NEAR(p.gain.current, c.gainDb, 1e-4);
        EXPECT_NEAR(p.gain.target, c.gainDb, 1e-4);
        // Positional plays glide gain at 60 dB per second. A pan time of 0 makes pan changes take
        // effect at the next block, as the move test shows.
        EXPECT_FLOAT_EQ(p.gain.dbPerSecond, 60.0f);
        EXPECT_NEAR(p.pan.current, c.pan, 1e-6);
        EXPECT_NEAR(p.pan.target, c.pan, 1e-6);
        EXPECT_FLOAT_EQ(p.pan.secondsPerUnit, 0.0f);
        EXPECT_FLOAT_EQ(p.pitch.current, 1.0f);
        EXPECT_FLOAT_EQ(p.pitch.target, 1.0f);
        EXPECT_FLOAT_EQ(p.pitch.secondsPerUnit, 1.0f);
        EXPECT_FLOAT_EQ(p.lowPass.current, 20000.0f);
        EXPECT_FLOAT_EQ(p.lowPass.octavesPerSecond, 10.0f);
        EXPECT_FLOAT_EQ(p.highPass.current, 20.0f);
        EXPECT_FLOAT_EQ(p.highPass.octavesPerSecond, 10.0f);
        EXPECT_FALSE(v->flags.loop);
        EXPECT_FALSE(v->flags.silent);
        EXPECT_FALSE(v->flags.paused);
    }
}

// The listener is put far off to show plain plays ignore it. Their pan glide time is 1, unlike the
// 0 of positional plays.
TEST_F(GameSoundTree, PlainPlayIsCentredAndIgnoresTheListener)
{
    const struct {
        float volume;
        float gainDb;
    } cases[] = {{1.0f, db07}, {0.5f, -9.1186391f}, {0.0f, -60.0f}};
    SetSoundListener({5000.0f, -3000.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        game.resetChannels();
        PlaySound(Sounds::Thunder(), c.volume);
        const AudioSubmix::Channel* v = OnlyVoice(game);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->parameters.gain.current, c.gainDb, 1e-4);
        EXPECT_FLOAT_EQ(v->parameters.pan.current, 0.0f);
        EXPECT_FLOAT_EQ(v->parameters.pan.secondsPerUnit, 1.0f);
        EXPECT_FALSE(v->flags.loop);
    }
}

TEST_F(GameSoundTree, MoveSoundGlidesTheGainAndSetsThePanAtTheNextBlock)
{
    const SoundHandle handle = PlaySoundTracked(Sounds::RocketLoop(), {0, 0}, 1.0f, true);
    ASSERT_TRUE(handle.playing());

    // Moving to (1200, 0) only sets targets; the current values stay until the mixer runs.
    MoveSound(handle, {1200, 0}, 1.0f);
    const SoundParameters& p = voice(game, handle.id).parameters;
    EXPECT_NEAR(p.gain.target, -23.098039f, 1e-4);
    EXPECT_NEAR(p.gain.current, db07, 1e-4); // fading, not jumping
    EXPECT_FLOAT_EQ(p.gain.dbPerSecond, 60.0f);
    EXPECT_FLOAT_EQ(p.pan.target, 1.0f);
    EXPECT_FLOAT_EQ(p.pan.current, 0.0f);

    // After 128 frames the gain has moved 60 dB/s for 128 / 44100 s, while the pan, with no glide
    // time, is already at its target.
    refill(128); // one parameter step
    EXPECT_NEAR(p.gain.current, db07 - 60.0f * 128.0f / 44100.0f, 1e-4);
    EXPECT_FLOAT_EQ(p.pan.current, 1.0f);

    // The listener moving is heard at the next move.
    SetSoundListener({1200, 0});
    // With the listener now on the sound, the distance is 0: full 0.7 gain and a centred pan.
    MoveSound(handle, {1200, 0}, 1.0f);
    EXPECT_NEAR(p.gain.target, db07, 1e-4);
    EXPECT_FLOAT_EQ(p.pan.target, 0.0f);
}

// ---------------------------------------------------------------------------
// Picking a member

TEST_F(GameSoundTree, EveryPlayDrawsOneNumberAndPlaysThatMember)
{
    const SoundSet sets[] = {Sounds::Walk(), Sounds::AlienVoiceIdle(), Sounds::CarDoorShut(), Sounds::GibsLow()};
    for (int round = 0; round < 3; ++round) {
        for (const SoundSet set : sets) {
            for (int kind = 0; kind < 3; ++kind) {
                // The draw is predicted on a copy of the generator, so the real state must end
                // exactly one step ahead. Member = ids[draw % count]; three rounds give different
                // draws for each set.
                Random::Xorshift128 expected = Random::state128;
                const uint32_t draw = Random::next(expected);
                const int32_t member = set.ids[draw % set.count];

                game.resetChannels();
                // Kinds 0, 1 and 2 are positional, plain and tracked plays; each must draw once
                // and play that member.
                if (kind == 0)
                    PlaySound(set, {10, 10}, 1.0f);
                else if (kind == 1)
                    PlaySound(set, 1.0f);
                else
                    EXPECT_TRUE(PlaySoundTracked(set, {10, 10}, 1.0f, false).playing());

                const AudioSubmix::Channel* v = OnlyVoice(game);
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(v->sound, bankIndex(member)) << "set of " << set.count << ", play kind " << kind;
                EXPECT_EQ(Random::state128.x, expected.x);
                EXPECT_EQ(Random::state128.y, expected.y);
                EXPECT_EQ(Random::state128.z, expected.z);
                EXPECT_EQ(Random::state128.w, expected.w);
            }
        }
    }
}

TEST_F(GameSoundTree, APlayThatCannotBeHeardStillDrawsButAnEmptySetDoesNot)
{
    const int32_t missing[] = {5}; // an image identifier: not in the sound bank
    const int32_t negative[] = {-1};
    struct Case {
        const char* what;
        SoundSet set;
        bool draws;
    };
    // Sets with no usable identifiers leave the generator untouched. A non-empty set draws even
    // when its member cannot be found in the bank or is negative.
    const Case cases[] = {
        {"empty set", {}, false},
        {"empty set with a pointer", {missing, 0}, false},
        {"count without identifiers", {nullptr, 3}, false},
        {"identifier the bank lacks", {missing, 1}, true},
        {"negative identifier", {negative, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Random::Xorshift128 before = Random::state128;
        Random::Xorshift128 advanced = before;
        Random::next(advanced);
        // After the first of the three plays, the state is either unchanged or one step on.
        const Random::Xorshift128 expected = c.draws ? advanced : before;

        PlaySound(c.set, {0, 0}, 1.0f);
        PlaySound(c.set, 1.0f);
        const SoundHandle handle = PlaySoundTracked(c.set, {0, 0}, 1.0f, true);
        EXPECT_EQ(handle.id, SoundID{});
        EXPECT_FALSE(handle.playing());
        EXPECT_EQ(liveVoices(game), 0u);

        // Three plays of a drawing set advance the generator three times: one step is already in
        // expected, and two more are added here.
        Random::Xorshift128 afterThree = expected;
        if (c.draws) {
            Random::next(afterThree);
            Random::next(afterThree);
        }
        EXPECT_EQ(Random::state128.w, afterThree.w);
        EXPECT_EQ(Random::state128.x, afterThree.x);
    }
}

TEST_F(GameSoundTree, AFullSubmixGivesAnEmptyHandleAndTheDrawStillHappens)
{
    // The game submix was given 64 voices, so these fill it; the 65th play below finds none free.
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(PlaySoundTracked(Sounds::Walk(), {0, 0}, 1.0f, true).playing());

    Random::Xorshift128 expected = Random::state128;
    Random::next(expected);
    SoundHandle handle = PlaySoundTracked(Sounds::Walk(), {0, 0}, 1.0f, true);
    EXPECT_EQ(handle.id, SoundID{});
    EXPECT_FALSE(handle.playing());
    EXPECT_EQ(Random::state128.w, expected.w);

    // Stopping or moving an empty handle must touch none of the 64 voices.
    handle.stop();
    MoveSound(handle, {100, 100}, 1.0f);
    EXPECT_EQ(liveVoices(game), 64u);
}

TEST_F(GameSoundTree, NoSubmixPlaysNothingButKeepsTheRandomSequence)
{
    // With no game submix a play still draws its number, so later random events come out the same
    // with or without sound.
    SetGameSoundSubmix(nullptr);
    Random::Xorshift128 expected = Random::state128;
    Random::next(expected);
    const SoundHandle handle = PlaySoundTracked(Sounds::Walk(), {0, 0}, 1.0f, true);
    EXPECT_FALSE(handle.playing());
    EXPECT_EQ(Random::state128.w, expected.w);
    EXPECT_EQ(liveVoices(game), 0u);
}

// ---------------------------------------------------------------------------
// Handles

TEST_F(GameSoundTree, ATrackedSoundThatEndsReportsSoAndALoopPlaysOn)
{
    // The sounds are 1000 frames long: the one-shot is still playing after 512 frames and has
    // ended after another 1024. The loop outlives the five further buffers.
    const SoundHandle once = PlaySoundTracked(Sounds::Laser(), {0, 0}, 1.0f, false);
    const SoundHandle looping = PlaySoundTracked(Sounds::LaserTurretHum(), {0, 0}, 1.0f, true);
    EXPECT_TRUE(once.playing());
    EXPECT_TRUE(looping.playing());
    EXPECT_TRUE(voice(game, looping.id).flags.loop);

    refill(512); // half of the 1000-frame sound
    EXPECT_TRUE(once.playing());
    refill(1024);
    EXPECT_FALSE(once.playing());
    for (int i = 0; i < 5; ++i)
        refill(1024);
    EXPECT_TRUE(looping.playing());

    // The ended voice is reused; the old handle must not reach the new sound.
    game.recycleFinishedSounds();
    const SoundHandle next = PlaySoundTracked(Sounds::Laser(), {0, 0}, 1.0f, false);
    // The ended voice's slot is reused. The old handle, holding the same index, must still report
    // not playing, and moving it must leave the new sound's targets at (0, 0).
    ASSERT_EQ(next.id.index, once.id.index);
    EXPECT_FALSE(once.playing());
    MoveSound(once, {1200, 0}, 1.0f);
    EXPECT_NEAR(voice(game, next.id).parameters.gain.target, db07, 1e-4);
}

TEST_F(GameSoundTree, StopEndsTheSoundAndEmptiesTheHandle)
{
    SoundHandle handle = PlaySoundTracked(Sounds::Walk(), {0, 0}, 1.0f, true);
    // The copy is taken before the stop, so it goes stale when the original stops the voice.
    const SoundHandle copy = handle;
    const SoundHandle other = PlaySoundTracked(Sounds::Walk(), {0, 0}, 1.0f, true);

    handle.stop();
    EXPECT_EQ(handle.id, SoundID{});
    EXPECT_EQ(handle.epoch, 0u);
    EXPECT_FALSE(handle.playing());
    EXPECT_FALSE(copy.playing());
    EXPECT_TRUE(other.playing());

    handle.stop(); // twice: harmless
    SoundHandle stale = copy;
    // Stopping a stale handle clears it but must not stop the voice now at that index, here
    // checked by other staying live.
    stale.stop(); // stale: only cleared
    EXPECT_EQ(stale.id, SoundID{});
    SoundHandle empty;
    empty.stop();
    EXPECT_FALSE(empty.playing());
    EXPECT_TRUE(other.playing());
    EXPECT_EQ(liveVoices(game), 1u);
}

TEST_F(GameSoundTree, AHandleFromAnEarlierLevelNeverReachesASoundOfTheNext)
{
    // The level's engine hum, then the level is cleared: every game sound stops
    // and the submix numbers its voices afresh.
    SoundHandle old = PlaySoundTracked(Sounds::CarEngineLoop(), {0, 0}, 1.0f, true);
    ASSERT_TRUE(old.playing());
    game.stopAllSounds();
    EXPECT_FALSE(old.playing());

    // The next level's first sound gets the very same voice and generation.
    const SoundHandle fresh = PlaySoundTracked(Sounds::TankEngineLoop(), {0, 0}, 1.0f, true);
    // The ids match exactly, so only the handle's epoch can tell the old sound from the new;
    // moving and stopping through old must do nothing.
    ASSERT_EQ(fresh.id, old.id);

    EXPECT_FALSE(old.playing());
    MoveSound(old, {1200, 0}, 1.0f);
    EXPECT_NEAR(voice(game, fresh.id).parameters.gain.target, db07, 1e-4);
    EXPECT_FLOAT_EQ(voice(game, fresh.id).parameters.pan.target, 0.0f);
    old.stop();
    EXPECT_TRUE(fresh.playing());
    EXPECT_EQ(liveVoices(game), 1u);
}

TEST_F(GameSoundTree, AStopOfTheWholeTreeAlsoRetiresOldHandles)
{
    const SoundHandle old = PlaySoundTracked(Sounds::CarEngineLoop(), {0, 0}, 1.0f, true);
    for (int i = 0; i < 3; ++i)
        PlaySound(Sounds::Walk(), {0, 0}, 1.0f);
    // Stopping from the master mixer, not the game submix, must also make existing handles stale.
    mixer.stopAllSounds();
    // More plays than before the stop, so the counter passes its old value.
    for (int i = 0; i < 6; ++i)
        PlaySound(Sounds::Walk(), {0, 0}, 1.0f);
    // After this stop, the fresh voice gets the same id as old, as at a level change.
    game.stopAllSounds();
    const SoundHandle fresh = PlaySoundTracked(Sounds::TankEngineLoop(), {0, 0}, 1.0f, true);
    ASSERT_EQ(fresh.id, old.id);
    EXPECT_FALSE(old.playing());
    EXPECT_TRUE(fresh.playing());
}

TEST_F(GameSoundTree, PointingAtAnotherSubmixRetiresEveryHandle)
{
    // A second submix with the same name; switching to it makes every existing handle stale.
    AudioSubmix other{"game"};
    other.bank = &sounds.bank;
    other.init(64);
    const SoundHandle old = PlaySoundTracked(Sounds::CarEngineLoop(), {0, 0}, 1.0f, true);

    SetGameSoundSubmix(&other);
    const SoundHandle fresh = PlaySoundTracked(Sounds::CarEngineLoop(), {0, 0}, 1.0f, true);
    ASSERT_EQ(fresh.id, old.id);
    EXPECT_FALSE(old.playing());
    EXPECT_TRUE(fresh.playing());
    // The old submix's voice is left alone.
    EXPECT_EQ(liveVoices(game), 1u); // the old submix's voice is left alone
    // Pointed back before other goes out of scope, so the game's functions never hold a pointer to
    // it.
    SetGameSoundSubmix(&game);
}

// ---------------------------------------------------------------------------
// Ambience names

TEST(GameSoundNamed, FindsTheAmbienceFilesByTheirWholeName)
{
    // Identifiers of -1 mean not found. Matching is exact: case, extension, a trailing space and a
    // NUL inside a 12-character string each make a name miss.
    const struct {
        std::string name;
        int id;
    } cases[] = {
        {"cricket.wav", 1167},
        {"AirportTraffic.wav", 944},
        {"AtmoDesert1.wav", 1001},
        {"AtmoGrass01.wav", 1002},
        {"AtmoGrass02.wav", 1003},
        {"AtmoSnow01.wav", 1004},
        {"CarRemoteBeep.wav", 1024},
        {"Finale01.wav", 1025},
        {"rain2.wav", 1204},
        {"SaucerBackground1.wav", 1110},
        {"SaucerBackground4.wav", 1113},
        {"SaucerNoise1.wav", 1115},
        {"SaucerNoise5.wav", 1119},
        {"SaucerNoise8.wav", 1122},
        {"tuckaGold.wav", 1209},
        {"tuckaSilver.wav", 1210},
        {"Cricket.wav", -1},
        {"cricket", -1},
        {"cricket.wav ", -1},
        {"", -1},
        {"SaucerNoise9.wav", -1},
        {"Walk1.wav", -1},
        {std::string("cricket.wav\0", 12), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundNamed(c.name), c.id) << '"' << c.name << '"';
}
