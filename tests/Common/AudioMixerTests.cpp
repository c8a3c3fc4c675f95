/*
 * Unit tests for the submix and mixer, in two groups. A single 0 dB submix checks voice
 * allocation, handle generations, per-voice setters, pan, pitch, looping, decoding waits and
 * filters. A four-submix tree checks default gains, mute and pause, sidechain ducking, metering,
 * refill sizes, the limiter and the tap. Each test plays AudioTestBank sounds, drives mix or
 * refill with chosen frame counts, and reads back mixBuffer, voice positions or the output vector.
 * A voice that ended or was removed is only playable again after recycleFinishedSounds, so tests
 * that reuse a voice call it between mix and playSound.
 */
#include "Common/AudioMixer.h"

#include "AudioTestBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Length of one 128-frame mix at 44100 Hz, about 2.9 ms. Glide and duck tests multiply per-second
// rates by it to predict one chunk's step, e.g. 60 dB/s gives about 0.174 dB.
constexpr double chunkSeconds = 128.0 / 44100.0;

// One submix at 0 dB (no gain change), so voices reach the mix buffer as
// they are.
class AudioSubmixTest : public ::testing::Test {
protected:
    AudioTestBank sounds;
    AudioSubmix submix{"test"};

    void SetUp() override
    {
        submix.bank = &sounds.bank;
        // Current and target both 0 dB, so nothing glides and voice samples reach mixBuffer
        // unscaled, which lets the expected values below be the raw sound values.
        submix.gain = {0.0f, 0.0f, 6.0f};
        // Eight voices. PlaySoundTakesTheHighestFreeVoice relies on this count for its index 7
        // down to 0 and its refusal on the ninth play.
        submix.init(8);
    }

    // mixBuffer is interleaved stereo: frame n has its left sample at 2n and its right at 2n+1.
    float left(uint32_t frame) const { return submix.mixBuffer[2 * frame]; }
    float right(uint32_t frame) const { return submix.mixBuffer[2 * frame + 1]; }
};

// The engine's tree: "master" over "ui", "music" and "game", default gains.
class AudioTreeTest : public ::testing::Test {
protected:
    AudioTestBank sounds;
    AudioMixer mixer{"master"};
    AudioSubmix ui{"ui"};
    AudioSubmix music{"music"};
    AudioSubmix game{"game"};
    // Interleaved stereo float output in full-scale units; tests multiply by 32768 to compare
    // against sound sample values.
    std::vector<float> output = std::vector<float>(2 * 1024, 0.0f);

    void SetUp() override
    {
        // The cast gives the braced list one element type, AudioSubmix*, so the loop can cover the
        // root mixer together with its children.
        for (AudioSubmix* submix : {static_cast<AudioSubmix*>(&mixer), &ui, &music, &game})
            submix->bank = &sounds.bank;
        // Game gets 64 voices, enough for the sixty simultaneous voices of the limiter test.
        game.init(64);
        ui.init(8);
        music.init(8);
        mixer.init(8);
        // The 32600 threshold is in 16-bit sample units; the limiter test expects the loud mix to
        // sit exactly there.
        mixer.limiter.configure({0.0001f, 10.0f}, 32600.0f);
        mixer.children = {&ui, &music, &game};
    }

    void refill(uint32_t frames = 1024)
    {
        // Resizing to exactly the requested frames and zeroing keeps samples from an earlier,
        // longer refill out of the checks, which scan the whole vector.
        output.assign(2 * frames, 0.0f);
        mixer.refill(output.data(), frames);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Voices and handles

TEST_F(AudioSubmixTest, PlaySoundTakesTheHighestFreeVoiceAndRefusesWhenFull)
{
    std::vector<SoundID> ids;
    for (int i = 0; i < 8; ++i) {
        // The first flag makes the sound loop, so none of the eight voices ends during the test.
        // Indices are handed out from the top (7, 6, ...), and generations count every successful
        // start from 1.
        ids.push_back(submix.playSound(AudioTestBank::Ramp, Plain(), {true, false, false}));
        EXPECT_EQ(ids.back(), (SoundID{uint8_t(7 - i), uint64_t(i + 1)}));
    }
    // With all eight voices busy the submix refuses and returns the empty SoundID.
    EXPECT_EQ(submix.playSound(AudioTestBank::Ramp, Plain(), {}), SoundID{});

    // A removed voice is free only after the frame loop recycles it.
    EXPECT_TRUE(submix.removeSound(ids[4]));
    // The first removal already invalidated the handle, so a second removal reports false.
    EXPECT_FALSE(submix.removeSound(ids[4]));
    // Still refused: the removed voice stays out of the free list until recycling.
    EXPECT_EQ(submix.playSound(AudioTestBank::Ramp, Plain(), {}), SoundID{});
    submix.recycleFinishedSounds();
    // ids[4] held index 7 - 4 = 3. Eight starts came before, so this start carries generation 9.
    EXPECT_EQ(submix.playSound(AudioTestBank::Ramp, Plain(), {}), (SoundID{3, 9}));
}

TEST_F(AudioSubmixTest, AVoiceThatEndsIsReusedAfterRecycling)
{
    // Seven looping voices take indices 7..1, leaving index 0 for the non-looping DC sound.
    for (int i = 0; i < 7; ++i)
        submix.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    const SoundID once = submix.playSound(AudioTestBank::Dc, Plain(), {});
    ASSERT_EQ(once.index, 0);
    // 1024 frames pass the 1000-frame DC sound's end, so its voice finishes inside this mix.
    submix.mix(1024);
    EXPECT_FALSE(submix.valid(once));
    EXPECT_EQ(submix.playSound(AudioTestBank::Dc, Plain(), {}), SoundID{});
    submix.recycleFinishedSounds();
    EXPECT_EQ(submix.playSound(AudioTestBank::Dc, Plain(), {}), (SoundID{0, 9}));
}

TEST_F(AudioSubmixTest, UnknownSoundsStartNothing)
{
    // noSound, Count (one past the last bank entry) and an out-of-range number must all be
    // refused.
    for (const uint32_t sound : {AudioSubmix::noSound, uint32_t(AudioTestBank::Count), 1000u}) {
        EXPECT_EQ(submix.playSound(sound, Plain(), {}), SoundID{}) << sound;
    }
    // A submix with no bank set refuses even a valid sound number.
    AudioSubmix bankless;
    bankless.init(2);
    EXPECT_EQ(bankless.playSound(0, Plain(), {}), SoundID{});
    // None of the refused plays took a voice.
    EXPECT_EQ(submix.freeVoices.size(), 8u);
}

TEST_F(AudioSubmixTest, StaleAndForeignHandlesAreIgnored)
{
    const SoundID ended = submix.playSound(AudioTestBank::Dc, Plain(), {});
    submix.mix(1024);
    submix.recycleFinishedSounds();
    // Plain takes pitch, pan and gain; these values give the reused voice a distinct gain of -3
    // dB. The final checks use that gain to show the stale-handle setters did not touch it.
    const SoundID next = submix.playSound(AudioTestBank::Ramp, Plain(1.0f, 0.0f, -3.0f), {true, false, false});
    ASSERT_EQ(next.index, ended.index); // the same voice, another sound

    // Carries the live generation but an index far beyond the eight voices, so it must be rejected
    // on the index alone.
    const SoundID outside{200, next.generation}; // an index this submix lacks
    for (const SoundID id : {ended, outside, SoundID{}}) {
        EXPECT_FALSE(submix.valid(id));
        // Invalid handles read back fixed defaults: -60 dB gain, pitch 0, low-pass 20000 Hz,
        // high-pass 20 Hz, flags false, state 0.
        EXPECT_EQ(submix.getSoundGain(id), -60.0f);
        EXPECT_EQ(submix.getSoundParameter(id, SoundParameterType::Pitch), 0.0f);
        EXPECT_EQ(submix.getSoundFilter(id, AudioFilter::LowPass), 20000.0f);
        EXPECT_EQ(submix.getSoundFilter(id, AudioFilter::HighPass), 20.0f);
        EXPECT_FALSE(submix.getSoundFlag(id, SoundFlagType::Loop));
        EXPECT_EQ(submix.getSoundState(id), 0);

        submix.setSoundGain(id, {-40.0f, false, 0.0f});
        submix.setSoundParameter(id, SoundParameterType::Pitch, {0.0f, false});
        submix.setSoundFilter(id, AudioFilter::LowPass, {500.0f, false, 0.0f});
        submix.setSoundFlag(id, SoundFlagType::Paused, true);
        EXPECT_FALSE(submix.removeSound(id));
    }
    EXPECT_TRUE(submix.valid(next));
    EXPECT_EQ(submix.getSoundGain(next), -3.0f);
    EXPECT_EQ(submix.getSoundParameter(next, SoundParameterType::Pitch), 1.0f);
    EXPECT_EQ(submix.getSoundFilter(next, AudioFilter::LowPass), 20000.0f);
    // State 2 is a looping voice that is neither silent nor paused, per the state table in
    // SettersFollowFadeAndRateRules.
    EXPECT_EQ(submix.getSoundState(next), 2);
}

TEST_F(AudioSubmixTest, StopAllSoundsFreesTheSubtreeAndRestartsGenerations)
{
    // A child submix shows that stopAllSounds reaches the whole subtree, not only the submix it is
    // called on.
    AudioSubmix child{"child"};
    child.bank = &sounds.bank;
    child.init(4);
    submix.children = {&child};
    submix.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    submix.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    const SoundID inChild = child.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});

    submix.stopAllSounds();
    EXPECT_FALSE(child.valid(inChild));
    EXPECT_FALSE(submix.isPlaying());
    EXPECT_EQ(submix.freeVoices.size(), 8u);
    EXPECT_EQ(child.freeVoices.size(), 4u);
    // After the stop, generations restart at 1 and allocation begins again at the highest index.
    EXPECT_EQ(submix.playSound(AudioTestBank::Ramp, Plain(), {}), (SoundID{7, 1}));
    EXPECT_EQ(child.playSound(AudioTestBank::Ramp, Plain(), {}), (SoundID{3, 1}));
}

TEST_F(AudioSubmixTest, SettersFollowFadeAndRateRules)
{
    const SoundID id = submix.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    const AudioSubmix::Channel& voice = submix.voices[id.index];

    // Setter arguments are value, fade and rate. A fading set with rate 0 changes only the target:
    // current stays 0 dB and the voice keeps its 60 dB/s rate.
    submix.setSoundGain(id, {-12.0f, true, 0.0f}); // keeps the rate of 60 dB/s
    EXPECT_EQ(voice.parameters.gain.current, 0.0f);
    EXPECT_EQ(voice.parameters.gain.target, -12.0f);
    EXPECT_EQ(voice.parameters.gain.dbPerSecond, 60.0f);
    submix.setSoundGain(id, {-20.0f, true, 120.0f});
    EXPECT_EQ(voice.parameters.gain.dbPerSecond, 120.0f);
    // Without a fade the value applies at once, and the negative rate is ignored, so 120 dB/s
    // remains.
    submix.setSoundGain(id, {-6.0f, false, -1.0f});
    EXPECT_EQ(submix.getSoundGain(id), -6.0f);
    EXPECT_EQ(voice.parameters.gain.dbPerSecond, 120.0f);

    submix.setSoundParameter(id, SoundParameterType::Pan, {0.5f, true});
    // Getters return the current value, which a fade has not moved before any mix, so pan still
    // reads 0.
    EXPECT_EQ(submix.getSoundParameter(id, SoundParameterType::Pan), 0.0f);
    submix.setSoundParameter(id, SoundParameterType::Pitch, {2.0f, false});
    EXPECT_EQ(submix.getSoundParameter(id, SoundParameterType::Pitch), 2.0f);

    submix.setSoundFilter(id, AudioFilter::HighPass, {400.0f, true, 3.0f});
    // Same fade rule for filters: the high-pass cutoff stays at 20 Hz until mixing, while the 3
    // octaves/s rate is stored.
    EXPECT_EQ(submix.getSoundFilter(id, AudioFilter::HighPass), 20.0f);
    EXPECT_EQ(voice.parameters.highPass.octavesPerSecond, 3.0f);
    submix.setSoundFilter(id, AudioFilter::LowPass, {1000.0f, false, 0.0f});
    EXPECT_EQ(submix.getSoundFilter(id, AudioFilter::LowPass), 1000.0f);
    // A rate of 0 leaves the previous rate of 1 octave per second in place.
    EXPECT_EQ(voice.parameters.lowPass.octavesPerSecond, 1.0f);

    struct State {
        SoundFlags flags;
        int state;
    };
    // Expected states: non-looping 1, looping 2, looping and silent 4, and 3 whenever paused, so
    // paused wins over silent and over loop.
    const State states[] = {{{false, false, false}, 1}, {{true, false, false}, 2},
                            {{true, true, false}, 4}, {{true, true, true}, 3}, {{false, false, true}, 3}};
    for (const State& s : states) {
        submix.setSoundFlag(id, SoundFlagType::Loop, s.flags.loop);
        submix.setSoundFlag(id, SoundFlagType::Silent, s.flags.silent);
        submix.setSoundFlag(id, SoundFlagType::Paused, s.flags.paused);
        EXPECT_EQ(submix.getSoundFlag(id, SoundFlagType::Silent), s.flags.silent);
        EXPECT_EQ(submix.getSoundState(id), s.state);
    }
}

// ---------------------------------------------------------------------------
// Mixing voices

TEST_F(AudioSubmixTest, PanLawKeepsTheNearSideAtFullLevel)
{
    struct Case {
        float pan;
        float left;
        float right;
    };
    // The near side stays at full level and the far side is scaled by 1 - |pan|. Pan -0.5 gives
    // right 1000 x 0.5 = 500, pan 0.25 gives left 750, and pan 3 is treated like 1.
    const Case cases[] = {{0.0f, 1000.0f, 1000.0f}, {1.0f, 0.0f, 1000.0f},  {-1.0f, 1000.0f, 0.0f},
                          {-0.5f, 1000.0f, 500.0f}, {0.25f, 750.0f, 1000.0f}, {3.0f, 0.0f, 1000.0f}};
    for (const Case& c : cases) {
        // Clearing between cases keeps exactly one DC voice in the mix, so each case's sample is
        // that voice alone.
        submix.stopAllSounds();
        submix.playSound(AudioTestBank::Dc, Plain(1.0f, c.pan), {});
        submix.mix(128);
        // Frame 64 lies in the middle of the 128-frame chunk.
        EXPECT_FLOAT_EQ(left(64), c.left) << c.pan;
        EXPECT_FLOAT_EQ(right(64), c.right) << c.pan;
    }
}

TEST_F(AudioSubmixTest, GainAndStereoSoundsScaleEachSide)
{
    submix.playSound(AudioTestBank::Stereo, Plain(1.0f, 0.5f, -6.0f), {});
    submix.mix(128);
    // -6 dB as a linear factor, 10^(-6/20) ≈ 0.501.
    const float g = std::pow(10.0f, -0.3f);
    // The stereo sound's left channel is 1000: pan 0.5 halves it, then the gain gives about 250.6.
    // The right channel, -2000 on the near side, is only scaled by gain, about -1002.4.
    EXPECT_NEAR(left(10), 1000.0f * 0.5f * g, 0.01f);
    EXPECT_NEAR(right(10), -2000.0f * g, 0.01f);
}

namespace {

// The ramp (frame i has the value i) still decoding: a bank whose one mono
// part has written the given number of values.
void Decoding(SoundBank& bank, uint64_t decoded)
{
    // The opening is made only once, so later calls only move the decoded count of the same
    // 1000-frame mono part.
    if (!bank.opening) {
        bank.opening = std::make_shared<SoundBankOpening>();
        bank.opening->parts[0].channels = 1;
        bank.opening->parts[0].end = 1000;
    }
    // Stored atomically because the decoded count is an atomic read by the mixer.
    bank.opening->parts[0].decoded.store(decoded);
}

} // namespace

TEST_F(AudioSubmixTest, ASoundStillDecodingWaitsSilentlyAndThenPlaysFromItsStart)
{
    // Nothing decoded: the voice must stay valid and at frame 0 while outputting silence.
    Decoding(sounds.bank, 0);
    EXPECT_EQ(sounds.bank.decodedFrames(AudioTestBank::Ramp), 0u);
    const SoundID id = submix.playSound(AudioTestBank::Ramp, Plain(), {});
    submix.mix(128);
    EXPECT_TRUE(submix.valid(id));
    EXPECT_EQ(submix.voices[id.index].position, 0.0);
    for (uint32_t i = 0; i < 128; ++i)
        ASSERT_EQ(left(i), 0.0f) << i;

    // Part of the chunk decoded is not enough: no frame is read before it is in.
    Decoding(sounds.bank, 100);
    EXPECT_EQ(sounds.bank.decodedFrames(AudioTestBank::Ramp), 100u);
    // Only 100 of the 128 frames this chunk needs are decoded, so the voice does not play part of
    // the chunk and does not move.
    submix.mix(128);
    EXPECT_EQ(submix.voices[id.index].position, 0.0);
    EXPECT_EQ(left(127), 0.0f);

    Decoding(sounds.bank, 300);
    // With 300 frames decoded, frames 0..127 play as the ramp values 0..127.
    submix.mix(128);
    for (uint32_t i = 0; i < 128; ++i)
        ASSERT_EQ(left(i), static_cast<float>(i)) << i;

    // Waiting again where the decoding has not come yet, then on to the end.
    submix.mix(128);
    EXPECT_EQ(submix.voices[id.index].position, 256.0);
    // Frames 256..383 need more than the 300 decoded, so this chunk is silent and the position
    // stays at 256.
    submix.mix(128);
    EXPECT_EQ(left(0), 0.0f);
    Decoding(sounds.bank, 1000);
    submix.mix(128);
    EXPECT_EQ(left(0), 256.0f);
    // Playback resumed at 256 and is now at 384. Six more chunks reach 384 + 768 = 1152, past the
    // 1000-frame end, so the non-looping voice ends.
    for (int chunk = 0; chunk < 6; ++chunk)
        submix.mix(128);
    EXPECT_FALSE(submix.valid(id));

    // With no decoding under way every sound is all there (a raw bank, or one made in memory).
    sounds.bank.opening.reset();
    // Without an opening, decodedFrames reports the sound's full 1000 frames.
    EXPECT_EQ(sounds.bank.decodedFrames(AudioTestBank::Ramp), 1000u);
}

TEST_F(AudioSubmixTest, ANonLoopingSoundEndsInTheChunkThatReachesItsEnd)
{
    const SoundID id = submix.playSound(AudioTestBank::Dc, Plain(), {});
    // Seven chunks cover frames 0..895, still short of the DC sound's 1000 frames.
    for (int chunk = 0; chunk < 7; ++chunk)
        submix.mix(128);
    EXPECT_TRUE(submix.valid(id));
    submix.mix(128); // frames 896..1023: the sound ends at 1000
    EXPECT_FALSE(submix.valid(id));
    EXPECT_EQ(submix.voices[id.index].position, 1000.0);
    // Within this chunk the end falls at 1000 - 896 = 104, so frame 103 is the last sample and 104
    // onward is silent.
    EXPECT_EQ(left(103), 1000.0f);
    EXPECT_EQ(left(104), 0.0f);
    // voicesMixed counts the voice in the chunk where it ended, and drops to 0 on the next chunk.
    EXPECT_EQ(submix.voicesMixed, 1);
    submix.mix(128);
    EXPECT_EQ(submix.voicesMixed, 0);
}

TEST_F(AudioSubmixTest, ALoopingSoundWrapsAndGoesOn)
{
    const SoundID id = submix.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    submix.mix(1024);
    EXPECT_TRUE(submix.valid(id));
    // 1024 frames through a 1000-frame loop wrap once, leaving the position at 1024 - 1000 = 24.
    // Frame 1000 restarts at ramp value 0.
    EXPECT_EQ(submix.voices[id.index].position, 24.0);
    EXPECT_EQ(left(999), 999.0f);
    EXPECT_EQ(left(1000), 0.0f);
    EXPECT_EQ(left(1023), 23.0f);
}

TEST_F(AudioSubmixTest, PitchReadsEveryNthFrameAndFrozenOrInvalidPitchStaysPut)
{
    const SoundID fast = submix.playSound(AudioTestBank::Ramp, Plain(1.5f), {true, false, false});
    submix.mix(128);
    EXPECT_EQ(left(3), 4.0f); // floor(3 x 1.5)
    // Output frame i reads source frame floor(i x 1.5), and one chunk advances 128 x 1.5 = 192.
    EXPECT_EQ(submix.voices[fast.index].position, 192.0);
    submix.removeSound(fast);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float pitch : {0.0f, -2.0f, nan, inf}) {
        submix.stopAllSounds();
        const SoundID id = submix.playSound(AudioTestBank::Ramp, Plain(1.0f), {});
        // Pitch is set directly on the voice, bypassing the setter, so the mixer itself must cope
        // with zero, negative, NaN and infinite pitch.
        submix.voices[id.index].parameters.pitch = {pitch, pitch, 0.0f};
        submix.mix(1024);
        EXPECT_TRUE(submix.valid(id)) << pitch;
        // Each bad pitch leaves the voice alive but fixed on frame 0, whose ramp value is 0.
        EXPECT_EQ(submix.voices[id.index].position, 0.0) << pitch;
        EXPECT_EQ(left(1023), 0.0f) << pitch;
    }
}

TEST_F(AudioSubmixTest, AFastNonLoopingSoundStopsAtItsEndInsteadOfWrapping)
{
    struct Case {
        float pitch;
        uint32_t frames; // output frames until the end
    };
    // Frames until the end are ceil(1000 / pitch): 2 gives 500, 3 gives 334 (from 333.3), and 7.5
    // gives 134 (from 133.3).
    for (const Case c : {Case{2.0f, 500}, Case{3.0f, 334}, Case{7.5f, 134}}) {
        submix.stopAllSounds();
        const SoundID id = submix.playSound(AudioTestBank::Ramp, Plain(c.pitch), {});
        submix.mix(1024);
        EXPECT_FALSE(submix.valid(id)) << c.pitch;
        // The last output frame reads floor((frames - 1) x pitch), e.g. 133 x 7.5 = 997.5, which
        // reads frame 997.
        EXPECT_EQ(left(c.frames - 1), std::floor((c.frames - 1) * c.pitch)) << c.pitch;
        // After the last frame nothing plays: no wrap to the start.
        for (uint32_t i = c.frames; i < 1024; ++i)
            ASSERT_EQ(left(i), 0.0f) << c.pitch << " frame " << i;
    }
}

TEST_F(AudioSubmixTest, EmptyAndMalformedSoundsEndWithoutOutput)
{
    // Empty and Broken must both end in their first mix, whether looping or not, and add nothing
    // to the output.
    for (const uint32_t sound : {uint32_t(AudioTestBank::Empty), uint32_t(AudioTestBank::Broken)}) {
        for (const bool loop : {false, true}) {
            submix.stopAllSounds();
            const SoundID id = submix.playSound(sound, Plain(), {loop, false, false});
            ASSERT_TRUE(submix.valid(id));
            submix.mix(256);
            EXPECT_FALSE(submix.valid(id)) << sound << loop;
            EXPECT_EQ(left(0), 0.0f);
        }
    }
}

TEST_F(AudioSubmixTest, SilentVoicesAdvanceUnheardAndPausedOnesWait)
{
    const SoundID silent = submix.playSound(AudioTestBank::Ramp, Plain(), {true, true, false});
    const SoundID paused = submix.playSound(AudioTestBank::Ramp, Plain(), {true, false, true});
    // Silent and paused voices alone do not count as playing.
    EXPECT_FALSE(submix.isPlaying());
    submix.mix(256);
    EXPECT_EQ(left(100), 0.0f);
    // The silent voice advances the full 256 frames although left(100) shows it adds nothing.
    EXPECT_EQ(submix.voices[silent.index].position, 256.0);
    EXPECT_EQ(submix.voices[paused.index].position, 0.0);
    // Only the silent voice counts as mixed; the paused one is skipped.
    EXPECT_EQ(submix.voicesMixed, 1);
    submix.setSoundFlag(paused, SoundFlagType::Paused, false);
    EXPECT_TRUE(submix.isPlaying());
}

TEST_F(AudioSubmixTest, VoiceLowPassRemovesATopOctaveTone)
{
    // The Nyquist tone alternates between +10000 and -10000 each frame.
    const SoundID id = submix.playSound(AudioTestBank::Nyquist, Plain(), {true, false, false});
    submix.mix(128);
    EXPECT_EQ(std::fabs(left(64)), 10000.0f); // filters off: untouched
    submix.setSoundFilter(id, AudioFilter::LowPass, {1000.0f, false, 0.0f});
    submix.mix(1024);
    float loudest = 0.0f;
    for (uint32_t i = 128; i < 1024; ++i)
        loudest = std::max(loudest, std::fabs(left(i)));
    // A peak below 10 against the 10000 input is a ratio under 1/1000, that is more than 60 dB
    // down. The first 128 frames are skipped since they were mixed before the filter was set.
    EXPECT_LT(loudest, 10.0f); // more than 60 dB down
}

TEST_F(AudioSubmixTest, ParametersGlidePerChunk)
{
    SoundParameters p = Plain();
    // Gain fields are current, target and rate: the gain glides from -60 dB to 0 at 60 dB per
    // second.
    p.gain = {-60.0f, 0.0f, 60.0f};
    const SoundID id = submix.playSound(AudioTestBank::Ramp, p, {true, false, false});
    submix.mix(128);
    // One chunk moves the gain 60 x chunkSeconds ≈ 0.174 dB, to about -59.826 dB.
    EXPECT_NEAR(submix.getSoundGain(id), -60.0f + 60.0f * chunkSeconds, 1e-4f);
    // One more second covers the remaining ~59.8 dB, and the gain must stop exactly at its 0 dB
    // target.
    submix.mix(44100);
    EXPECT_EQ(submix.getSoundGain(id), 0.0f);
}

// ---------------------------------------------------------------------------
// The tree

TEST_F(AudioTreeTest, DefaultGainOfEverySubmixApplies)
{
    game.playSound(AudioTestBank::Dc, Plain(), {});
    refill(128);
    // Game's and master's default -6 dB each combine to -12 dB: 1000 x 0.251 ≈ 251.2 in sample
    // units.
    const float expected = 1000.0f * std::pow(10.0f, -12.0f / 20.0f);
    EXPECT_NEAR(output[100] * 32768.0f, expected, 0.01f);
    EXPECT_NEAR(output[101] * 32768.0f, expected, 0.01f);
}

TEST_F(AudioTreeTest, MutedRootIsSilentWhileVoicesEndOnTime)
{
    mixer.muted = true;
    const SoundID id = game.playSound(AudioTestBank::Dc, Plain(), {});
    // 896 frames leave the 1000-frame DC voice alive. The next 128 frames pass its end although
    // nothing is heard.
    refill(896);
    EXPECT_TRUE(game.valid(id));
    refill(128);
    EXPECT_FALSE(game.valid(id));
    for (const float sample : output)
        ASSERT_EQ(sample, 0.0f);
    EXPECT_FALSE(mixer.isPlaying());
}

TEST_F(AudioTreeTest, PausedChildFreezesAndResumesWhereItStopped)
{
    const SoundID id = music.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    refill(256);
    music.paused = true;
    EXPECT_FALSE(mixer.isPlaying());
    // While the child is paused its voice stays at 256 and the output is all zeros.
    refill(512);
    EXPECT_EQ(music.voices[id.index].position, 256.0);
    for (const float sample : output)
        ASSERT_EQ(sample, 0.0f);
    music.paused = false;
    refill(128);
    // Unpaused, the voice resumes from 256 and one 128-frame refill moves it to 384.
    EXPECT_EQ(music.voices[id.index].position, 384.0);
    EXPECT_NE(output[2 * 100], 0.0f);
    // The root's own paused flag does not stop the mix.
    mixer.paused = true;
    refill(128);
    // The voice moves another 128 frames even with the root flagged paused.
    EXPECT_EQ(music.voices[id.index].position, 512.0);
}

TEST_F(AudioTreeTest, SidechainDucksGainAndCutoffOverAttackAndRelease)
{
    music.sidechain = &ui;
    music.duckLevel = -12.0f;
    music.duckCutoff = 1000.0f;
    music.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    const SoundID blip = ui.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});

    // The ui voice drives the duck. The expectations assume a 0.05 s attack: gain falls 12/0.05 x
    // 0.0029 ≈ 0.70 dB in one chunk. The cutoff falls the log2(20000/1000) ≈ 4.32 octaves at the
    // same pace, about 0.25 octaves, to near 16800 Hz.
    refill(128);
    EXPECT_NEAR(music.duckGain.current, -12.0f / 0.05f * chunkSeconds, 1e-3f);
    const double octaves = std::log2(20.0) / 0.05 * chunkSeconds;
    EXPECT_NEAR(music.duckLowPass.current, 20000.0 / std::exp2(octaves), 1.0);
    // The music submix's low-pass cutoff follows the duck's current cutoff.
    EXPECT_EQ(music.lowPassFilter.cutoff, music.duckLowPass.current);
    // 128 + 2304 = 2432 frames is about 0.055 s, longer than the attack, so both values have
    // reached their duck targets.
    refill(2304); // 0.052 s
    EXPECT_EQ(music.duckGain.current, -12.0f);
    EXPECT_EQ(music.duckLowPass.current, 1000.0f);
    EXPECT_EQ(music.lowPassFilter.cutoff, 1000.0f);

    ui.removeSound(blip);
    refill(4096);
    refill(4096); // 0.186 s of the 0.4 s release
    // Release runs over 0.4 s at 12/0.4 = 30 dB/s. After 8192 frames (0.186 s) the gain is about
    // -12 + 5.57 ≈ -6.43 dB.
    EXPECT_NEAR(music.duckGain.current, -12.0f + 12.0f / 0.4f * 8192.0f / 44100.0f, 0.05f);
    for (int i = 0; i < 4; ++i)
        refill(4096);
    EXPECT_EQ(music.duckGain.current, 0.0f);
    EXPECT_EQ(music.duckLowPass.current, 20000.0f);

    // With a zero attack the duck reaches its full depth within a single chunk.
    music.duckAttack = 0.0f;
    ui.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    refill(128);
    EXPECT_EQ(music.duckGain.current, -12.0f);
    EXPECT_EQ(music.duckLowPass.current, 1000.0f);
}

TEST_F(AudioTreeTest, MeteringAndActiveVoicesCoverTheSubtree)
{
    mixer.setMonitoringRecursive(true);
    EXPECT_TRUE(game.metering);
    game.playSound(AudioTestBank::Stereo, Plain(), {true, false, false});
    game.playSound(AudioTestBank::Dc, Plain(1.0f, -1.0f), {true, false, false});
    ui.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    mixer.playSound(AudioTestBank::Ramp, Plain(), {true, true, false});
    refill(256);
    // The count covers the root's own silent voice as well as the voices in its children.
    EXPECT_EQ(mixer.countActiveChannels(), 4u); // the silent voice counts too
    // game: left 1000 + 1000, right -2000, at -6 dB; the root adds the ui's
    // ramp (up to 255 at -6 dB) and its own -6 dB.
    const float g = std::pow(10.0f, -0.3f);
    EXPECT_NEAR(game.peakLeft, 2000.0f * g, 0.01f);
    EXPECT_NEAR(game.peakRight, 2000.0f * g, 0.01f);
    // The root's left peak is game's 2000 g plus the ramp's largest value in 256 frames (255 g),
    // all scaled by the root's g. On the right the ramp is positive against game's -2000 g, so the
    // largest magnitude stays at ramp 0: 2000 g².
    EXPECT_NEAR(mixer.peakLeft, 2255.0f * g * g, 0.01f);
    EXPECT_NEAR(mixer.peakRight, 2000.0f * g * g, 0.01f);
    // prepare clears the peaks across the subtree, as game's reset peak shows.
    mixer.prepare(128);
    EXPECT_EQ(game.peakLeft, 0.0f);
}

TEST_F(AudioTreeTest, RefillMixesWhateverFrameCountItIsGiven)
{
    game.playSound(AudioTestBank::Dc, Plain(), {true, false, false});
    // -12 dB from the two default gains, converted to full-scale float.
    const float expected = 1000.0f * std::pow(10.0f, -0.6f) / 32768.0f;
    // Counts include one frame, a count that is not a multiple of 128, and counts above 4096.
    for (const uint32_t frames : {1u, 100u, 1024u, 4097u, 10000u}) {
        // The extra frame preset to 7 shows refill writes exactly 2 x frames floats.
        std::vector<float> out(2 * frames + 2, 7.0f); // one guard frame
        mixer.refill(out.data(), frames);
        EXPECT_NEAR(out[0], expected, 1e-6f) << frames;
        EXPECT_NEAR(out[2 * frames - 1], expected, 1e-6f) << frames;
        EXPECT_EQ(out[2 * frames], 7.0f) << frames;
    }
    EXPECT_EQ(mixer.framesMixed, 1u + 100u + 1024u + 4097u + 10000u);
    // Even a 10000-frame refill does not grow mixBuffer beyond its reserved size.
    EXPECT_LE(mixer.mixBuffer.capacity(), size_t(AudioSubmix::reservedFloats));
}

TEST_F(AudioTreeTest, LimiterKeepsTheRootAtItsThresholdAndSixteenBitOutputTruncates)
{
    // Both gains set to 0 dB so the sixty DC voices sum to 60000, far above the 32600 threshold.
    mixer.gain = {0.0f, 0.0f, 6.0f};
    game.gain = {0.0f, 0.0f, 6.0f};
    // Sixty loud voices add up far above full scale.
    for (int i = 0; i < 60; ++i)
        game.playSound(AudioTestBank::Dc, Plain(), {true, false, false});
    refill(512);
    for (const float sample : output)
        ASSERT_NEAR(sample * 32768.0f, 32600.0f, 0.05f);

    std::vector<int16_t> pcm(2 * 256, 0);
    // The same refill writes 16-bit samples. The limited level converts to 32599 or 32600, so any
    // rounding up past the threshold would fail.
    mixer.refill(pcm.data(), 256);
    for (const int16_t sample : pcm)
        ASSERT_TRUE(sample == 32599 || sample == 32600) << sample;
}

TEST_F(AudioTreeTest, TapReceivesTheLimitedMix)
{
    AudioTap tap;
    tap.init(4096);
    mixer.tap = &tap;
    game.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    refill(1024);
    mixer.tap = nullptr;
    refill(1024);
    // Only the first refill, made while the tap was attached, reached it.
    EXPECT_EQ(tap.written.load(), 1024u);
    std::vector<float> pulled(2 * 1024);
    // Asking for 2048 frames returns only the 1024 that were written.
    ASSERT_EQ(tap.pull(pulled.data(), 2048), 1024u);
    // The tap holds samples in sample units rather than full-scale floats: ramp frame 500 at -12
    // dB, with no 1/32768 factor.
    EXPECT_FLOAT_EQ(pulled[2 * 500], 500.0f * std::pow(10.0f, -0.6f));
}
