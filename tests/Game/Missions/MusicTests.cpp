/*
 * Tests the music player that sits on the fixture's music submix. play only records a pending
 * request, update turns that request into a voice, and refill mixes one 1024-frame buffer, which
 * is when gains move toward their targets. A new track starts at -60 dB and rises fast to its
 * volume. A switch first fades the old voice out at 60 dB per second and only then starts the new
 * track. The last tests cover the interface sounds played on the UI submix.
 */
#include "Game/Missions/Music.h"

#include "GameSoundFixture.h"

#include <algorithm>
#include <cmath>

namespace {

namespace S = Assets::Sound;

// 20 * log10(0.5), the gain in dB of the 0.5 volume both tracks use.
constexpr float halfDb = -6.0205999f;                     // volume 0.5
// At 44100 frames per second one buffer lasts 1024/44100 s, so a 60 dB/s fade drops about 1.393 dB
// per buffer.
constexpr float fadePerFrame = 60.0f * 1024.0f / 44100.0f; // dB per 1024-frame buffer at 60 dB/s

const MusicTrack theme{S::music_theme, 0.5f, true};
const MusicTrack briefing{S::music_predmisi, 0.5f, false};

class MusicTest : public GameSoundTree {
protected:
    Music player;

    void SetUp() override
    {
        GameSoundTree::SetUp();
        player.submix = &music;
    }

    // One frame of the frame loop: the screen's request, the update, and the
    // audio thread's mixing of one buffer.
    void frame(MusicTrack track)
    {
        player.play(track);
        player.update();
        refill(1024);
    }

    // The parameters of the voice the player currently owns, as read back from the submix.
    const SoundParameters& currentParameters() const { return voice(music, player.current.voice).parameters; }
};

} // namespace

TEST_F(MusicTest, ATrackStartsAtTheNextUpdateRisingFromSilence)
{
    // play alone starts nothing: it fills the pending slot with the track and its bank index, and
    // leaves its voice empty.
    player.play(theme);
    EXPECT_EQ(player.pending.track.sound, S::music_theme);
    EXPECT_EQ(player.pending.bankIndex, static_cast<int>(bankIndex(S::music_theme)));
    EXPECT_EQ(player.pending.voice, SoundID{});
    EXPECT_EQ(liveVoices(music), 0u);

    player.update();
    ASSERT_TRUE(music.valid(player.current.voice));
    EXPECT_EQ(player.current.track.sound, S::music_theme);
    const AudioSubmix::Channel& v = voice(music, player.current.voice);
    EXPECT_EQ(v.sound, bankIndex(S::music_theme));
    EXPECT_TRUE(v.flags.loop);
    // The rise starts at -60 dB and heads for the track's volume at 2000 dB per second.
    EXPECT_FLOAT_EQ(v.parameters.gain.current, -60.0f);
    EXPECT_NEAR(v.parameters.gain.target, halfDb, 1e-4);
    EXPECT_FLOAT_EQ(v.parameters.gain.dbPerSecond, 2000.0f);
    EXPECT_FLOAT_EQ(v.parameters.pan.current, 0.0f);
    EXPECT_FLOAT_EQ(v.parameters.pitch.current, 1.0f);

    // 54 dB at 2000 dB per second: 0.027 s, within two buffers.
    refill(1024);
    // One buffer lasts about 0.023 s, which is short of the 0.027 s rise, so the target is reached
    // only in the second buffer.
    EXPECT_LT(v.parameters.gain.current, halfDb);
    refill(1024);
    EXPECT_NEAR(v.parameters.gain.current, halfDb, 1e-4);

    // The same request every frame only re-sets the level.
    const SoundID started = player.current.voice;
    for (int i = 0; i < 50; ++i)
        frame(theme);
    EXPECT_EQ(player.current.voice, started);
    EXPECT_EQ(liveVoices(music), 1u);
    EXPECT_NEAR(currentParameters().gain.current, halfDb, 1e-4);

    // A new volume for the track already playing only moves its target: volume 1.0 becomes 0 dB.
    frame({S::music_theme, 1.0f, true});
    EXPECT_FLOAT_EQ(currentParameters().gain.target, 0.0f);
    EXPECT_FLOAT_EQ(currentParameters().gain.dbPerSecond, 2000.0f); // the rate is kept
}

TEST_F(MusicTest, ASwitchFadesTheOldTrackOutBeforeTheNewOneStarts)
{
    frame(theme);
    frame(theme);
    const SoundID old = player.current.voice;
    ASSERT_NEAR(currentParameters().gain.current, halfDb, 1e-4);

    // 54 dB at 60 dB per second: 0.9 s, that is 39 buffers of 1024 frames.
    int buffers = 0;
    // Each pass makes the request and the update, checks the fading voice before mixing, then
    // mixes one buffer. The expected gain is the 0.5 level minus one buffer's fade per pass,
    // floored at -60 dB.
    while (player.current.track.sound == S::music_theme && buffers < 100) {
        player.play(briefing);
        player.update();
        if (player.current.track.sound != S::music_theme)
            break;
        const float expected = std::max(-60.0f, halfDb - fadePerFrame * static_cast<float>(buffers));
        ASSERT_NEAR(voice(music, old).parameters.gain.current, expected, 1e-3) << "after " << buffers;
        EXPECT_FLOAT_EQ(voice(music, old).parameters.gain.target, -60.0f);
        refill(1024);
        ++buffers;
    }
    // (60 - 6.02) / 1.393 is about 38.7, rounded up to 39. After the 39th buffer the next update
    // frees the old voice and starts the new one, so the loop breaks with buffers at 39.
    EXPECT_EQ(buffers, static_cast<int>(std::ceil((60.0f + halfDb) / fadePerFrame)));
    EXPECT_EQ(buffers, 39);

    // Once faded out, the old voice is gone. The new track's voice makes its own rise from -60 dB
    // and plays once, as the briefing track asks.
    EXPECT_FALSE(music.valid(old));
    EXPECT_EQ(player.current.track.sound, S::music_predmisi);
    EXPECT_EQ(player.pending.track.sound, S::music_predmisi);
    const AudioSubmix::Channel& v = voice(music, player.current.voice);
    EXPECT_EQ(v.sound, bankIndex(S::music_predmisi));
    EXPECT_FALSE(v.flags.loop);
    EXPECT_FLOAT_EQ(v.parameters.gain.current, -60.0f);
    EXPECT_NEAR(v.parameters.gain.target, halfDb, 1e-4);
}

TEST_F(MusicTest, SwitchingBackBeforeTheFadeEndsRaisesTheSameVoiceAgain)
{
    frame(theme);
    frame(theme);
    const SoundID started = player.current.voice;
    for (int i = 0; i < 10; ++i)
        frame(briefing);
    const float faded = currentParameters().gain.current;
    // Ten buffers into the fade the gain is the 0.5 level minus about 13.9 dB.
    EXPECT_NEAR(faded, halfDb - 10 * fadePerFrame, 1e-3);

    // The first request for the theme only makes it pending again: the fade goes on.
    frame(theme);
    EXPECT_EQ(player.pending.track.sound, S::music_theme);
    EXPECT_EQ(player.current.voice, started);
    EXPECT_NEAR(currentParameters().gain.current, faded - fadePerFrame, 1e-3);

    // The next one sets the level back; the voice rises at the fade's rate.
    frame(theme);
    EXPECT_NEAR(currentParameters().gain.target, halfDb, 1e-4);
    EXPECT_NEAR(currentParameters().gain.current, faded, 1e-3);
    // The way back uses the fade's 60 dB/s, not the 2000 dB/s of a fresh start. 13.9 dB takes
    // about 10 buffers, so 20 frames bring the same voice back to its level.
    EXPECT_FLOAT_EQ(currentParameters().gain.dbPerSecond, 60.0f);
    for (int i = 0; i < 20; ++i)
        frame(theme);
    EXPECT_EQ(player.current.voice, started);
    EXPECT_NEAR(currentParameters().gain.current, halfDb, 1e-4);
    EXPECT_EQ(liveVoices(music), 1u);
}

TEST_F(MusicTest, ARequestForNoTrackChangesNothing)
{
    frame(theme);
    frame(theme);
    const SoundID started = player.current.voice;
    // Sound -1 means no track. The request is ignored, and the pending theme keeps its level.
    for (int i = 0; i < 5; ++i)
        frame({-1, 0.0f, false});
    EXPECT_EQ(player.current.voice, started);
    EXPECT_EQ(player.pending.track.sound, S::music_theme);
    EXPECT_NEAR(currentParameters().gain.target, halfDb, 1e-4);
    EXPECT_NEAR(currentParameters().gain.current, halfDb, 1e-4);

    // A player that has never played anything starts no voice for a no-track request either.
    Music idle;
    idle.submix = &music;
    idle.play({-1, 1.0f, true});
    idle.update();
    EXPECT_EQ(idle.current.track.sound, -1);
    EXPECT_EQ(idle.pending.track.sound, -1);
    EXPECT_EQ(liveVoices(music), 1u);
}

TEST_F(MusicTest, StopDuringAFadeEndsTheOldTrackAndPlaysNothing)
{
    frame(theme);
    frame(theme);
    const SoundID old = player.current.voice;
    for (int i = 0; i < 5; ++i)
        frame(briefing);

    // stop frees the fading voice at once and empties both slots: no sound, volume 1, no loop, no
    // bank and no voice.
    player.stop();
    EXPECT_FALSE(music.valid(old));
    for (const Music::Slot* slot : {&player.current, &player.pending}) {
        EXPECT_EQ(slot->track.sound, -1);
        EXPECT_FLOAT_EQ(slot->track.volume, 1.0f);
        EXPECT_FALSE(slot->track.loop);
        EXPECT_EQ(slot->bankIndex, -1);
        EXPECT_EQ(slot->voice, SoundID{});
    }
    // More stops and updates after that keep the submix empty.
    for (int i = 0; i < 5; ++i) {
        player.stop();
        player.update();
        refill(1024);
    }
    EXPECT_EQ(liveVoices(music), 0u);

    // Afterwards a request starts at once, with no fade to wait for.
    frame(theme);
    EXPECT_TRUE(music.valid(player.current.voice));
}

TEST_F(MusicTest, ATrackThatPlaysOnceStaysSilentUntilAnotherIsRequested)
{
    frame(briefing); // 1000 frames: over within this buffer
    const SoundID once = player.current.voice;
    // The voice id is kept after the sound ends. Asking for the same track again does not start it
    // over; only a different track does.
    EXPECT_FALSE(music.valid(once));
    for (int i = 0; i < 5; ++i)
        frame(briefing);
    EXPECT_EQ(player.current.voice, once);
    EXPECT_EQ(liveVoices(music), 0u);

    frame(theme);
    EXPECT_TRUE(music.valid(player.current.voice));
    EXPECT_EQ(player.current.track.sound, S::music_theme);
}

TEST_F(MusicTest, WithoutASubmixNothingHappens)
{
    // With no submix set, play, update and stop leave both slots empty and start nothing.
    Music unset;
    unset.play(theme);
    unset.update();
    unset.stop();
    EXPECT_EQ(unset.current.track.sound, -1);
    EXPECT_EQ(unset.pending.track.sound, -1);
    EXPECT_EQ(liveVoices(music), 0u);
}

// ---------------------------------------------------------------------------
// Interface sounds

TEST_F(GameSoundTree, MusicInterfaceSoundsPlayOnTheUiSubmixAtSixTenths)
{
    // Each sound function paired with the bank id it is expected to play.
    const struct {
        void (*play)();
        int32_t id;
    } cases[] = {{UISound::hot, S::MenuBlip}, {UISound::press, S::MenuClick}};
    for (const auto& c : cases) {
        ui.resetChannels();
        c.play();
        ASSERT_EQ(liveVoices(ui), 1u);
        const AudioSubmix::Channel& v = ui.voices.back();
        EXPECT_EQ(v.sound, bankIndex(c.id));
        // Both sounds start at 0.6 volume, 20 * log10(0.6), about -4.437 dB, with the target
        // already there, so no ramp is heard.
        EXPECT_NEAR(v.parameters.gain.current, 20.0f * std::log10(0.6f), 1e-5);
        EXPECT_NEAR(v.parameters.gain.target, -4.436975f, 1e-5);
        EXPECT_FLOAT_EQ(v.parameters.gain.dbPerSecond, 60.0f);
        EXPECT_FLOAT_EQ(v.parameters.pan.current, 0.0f);
        EXPECT_FLOAT_EQ(v.parameters.pitch.current, 1.0f);
        EXPECT_FALSE(v.flags.loop);
        EXPECT_FALSE(v.flags.silent);
        EXPECT_FALSE(v.flags.paused);
    }
    EXPECT_EQ(liveVoices(game), 0u);
    EXPECT_EQ(liveVoices(music), 0u);
}

TEST_F(GameSoundTree, MusicInterfaceSoundsStartANewVoiceEachTimeUntilTheSubmixIsFull)
{
    // Eight alternating calls fill all eight voices of the UI submix.
    for (int i = 0; i < 8; ++i)
        (i % 2 ? UISound::press : UISound::hot)();
    EXPECT_EQ(liveVoices(ui), 8u);
    // The random state is saved so the next check can show that a full submix makes no random
    // draw.
    const Random::Xorshift128 before = Random::state128;
    UISound::hot();
    UISound::press();
    EXPECT_EQ(liveVoices(ui), 8u);
    EXPECT_EQ(Random::state128.w, before.w); // no random draw

    // Without a submix the sound functions start no voice.
    UISound::setSubmix(nullptr);
    ui.resetChannels();
    UISound::hot();
    EXPECT_EQ(liveVoices(ui), 0u);
}
