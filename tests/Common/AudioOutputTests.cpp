/*
 * Tests the AudioTap ring buffer on its own, then the sokol audio backend. AudioTap tests check
 * what push keeps or counts as dropped, the order pull returns frames in, wrap-around, and an
 * uninitialised tap. Backend tests call play directly to check silence without a mixer or while
 * paused, and mixing into other channel and frame counts. They then open a real or failing device
 * through the platform saudio queries and poll until a 0.3 s sound's voice ends. One opens the
 * device on another thread before the mixer is connected.
 */
#include "Common/AudioBackendSokol.h"
#include "Common/AudioMixer.h"
#include "Common/AudioTap.h"
#include "Platform/Audio.h"

#include "AudioTestBank.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Builds interleaved stereo frames whose left sample is first + i and right sample is its
// negation, so a pulled value shows which push and frame it came from.
std::vector<float> Frames(uint64_t count, float first)
{
    std::vector<float> frames(2 * count);
    for (uint64_t i = 0; i < count; ++i) {
        frames[2 * i] = first + float(i);
        frames[2 * i + 1] = -(first + float(i));
    }
    return frames;
}

class AudioOutputTest : public ::testing::Test {
protected:
    AudioTestBank sounds;
    AudioMixer mixer{"master"};
    AudioSubmix game{"game"};
    AudioBackendSokol output;
    bool hadDevice = false;

    void SetUp() override
    {
        mixer.bank = &sounds.bank;
        game.bank = &sounds.bank;
        mixer.init(8);
        game.init(64);
        // The same limiter setting as the mixer tree tests.
        mixer.limiter.configure({0.0001f, 10.0f}, 32600.0f);
        mixer.children = {&game};
    }

    // Plays the 0.3 s sound through the opened output and returns how long
    // its voice stayed valid, polling as the frame loop would.
    double SecondsUntilTheVoiceEnds()
    {
        output.connect(&mixer);
        output.open();
        EXPECT_TRUE(saudio_isvalid());
        // Recorded so each caller can check whether its SDL driver choice gave a real device.
        hadDevice = saudio_has_device();
        EXPECT_EQ(saudio_sample_rate(), 44100);
        EXPECT_EQ(saudio_channels(), 2);
        EXPECT_EQ(saudio_buffer_frames(), 1024);
        const auto start = std::chrono::steady_clock::now();
        const SoundID id = game.playSound(AudioTestBank::Long, Plain(), {});
        EXPECT_TRUE(game.valid(id));
        double seconds = 0.0;
        // The 5 s cap keeps a voice that never ends from hanging the test. recycleFinishedSounds
        // is called each poll as the frame loop would.
        while (game.valid(id) && seconds < 5.0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            game.recycleFinishedSounds();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        // The mixer is disconnected before the device is closed.
        output.connect(nullptr);
        output.close();
        EXPECT_FALSE(saudio_isvalid());
        return seconds;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Tap

TEST(AudioTap, KeepsWhatFitsAndCountsTheRestAsDropped)
{
    AudioTap tap;
    tap.init(1000);
    const std::vector<float> first = Frames(1024, 0.0f);
    const std::vector<float> second = Frames(1024, 5000.0f);
    // The 1000-frame tap keeps the first 1000 frames and drops 24. The second push finds it full
    // and drops all 1024: 24 + 1024 = 1048.
    tap.push(first.data(), 1024);
    tap.push(second.data(), 1024);
    EXPECT_EQ(tap.dropped.load(), 1048u);
    EXPECT_EQ(tap.written.load(), 1000u);

    std::vector<float> pulled(2 * 2000, -1.0f);
    EXPECT_EQ(tap.pull(pulled.data(), 2000), 1000u);
    EXPECT_EQ(pulled[0], 0.0f);
    EXPECT_EQ(pulled[2 * 999], 999.0f);
    EXPECT_EQ(pulled[2 * 999 + 1], -999.0f);
    // Pull stops after the 1000 stored frames and leaves the rest of the buffer at its preset -1.
    EXPECT_EQ(pulled[2 * 1000], -1.0f);
    EXPECT_EQ(tap.pull(pulled.data(), 10), 0u);
}

TEST(AudioTap, WrapsAroundTheRing)
{
    AudioTap tap;
    tap.init(100);
    std::vector<float> out(2 * 100);
    for (int round = 0; round < 5; ++round) {
        // Each round writes 70 frames into the 100-frame ring, so from the second round on writes
        // cross the ring's end. Pulling everything each round means nothing is dropped.
        const std::vector<float> frames = Frames(70, float(round * 70));
        tap.push(frames.data(), 70);
        ASSERT_EQ(tap.pull(out.data(), 100), 70u);
        for (int i = 0; i < 70; ++i)
            ASSERT_EQ(out[2 * i], float(round * 70 + i)) << round;
    }
    EXPECT_EQ(tap.dropped.load(), 0u);
}

TEST(AudioTap, UninitialisedTapDoesNothing)
{
    AudioTap tap;
    const std::vector<float> frames = Frames(10, 1.0f);
    // Push on an uninitialised tap keeps nothing and counts no drops.
    tap.push(frames.data(), 10);
    std::vector<float> out(20, 0.0f);
    EXPECT_EQ(tap.pull(out.data(), 10), 0u);
    EXPECT_EQ(tap.written.load(), 0u);
    EXPECT_EQ(tap.dropped.load(), 0u);
}

// ---------------------------------------------------------------------------
// Backend

TEST_F(AudioOutputTest, WithoutAMixerOrWhilePausedTheDeviceGetsSilence)
{
    const SoundID id = game.playSound(AudioTestBank::Ramp, Plain(), {true, false, false});
    std::vector<float> buffer(2 * 1024, 3.0f);
    // Without a connected mixer, play overwrites the device buffer with zeros.
    output.play(buffer.data(), 1024, 2);
    for (const float sample : buffer)
        ASSERT_EQ(sample, 0.0f);

    output.connect(&mixer);
    output.setPaused(true);
    std::fill(buffer.begin(), buffer.end(), 3.0f);
    output.play(buffer.data(), 1024, 2);
    for (const float sample : buffer)
        ASSERT_EQ(sample, 0.0f);
    // While paused the mixer is not run: the voice stays at frame 0.
    EXPECT_EQ(game.voices[id.index].position, 0.0);

    output.setPaused(false);
    output.play(buffer.data(), 1024, 2);
    // 1024 frames of a looping 1000-frame ramp leave the voice at 24.
    EXPECT_EQ(game.voices[id.index].position, 24.0);
    EXPECT_NE(buffer[2 * 500], 0.0f);
}

TEST_F(AudioOutputTest, OtherChannelCountsAndFrameCountsAreMixedNotAssumed)
{
    output.connect(&mixer);
    game.playSound(AudioTestBank::Stereo, Plain(), {true, false, false});
    // Default -6 dB on game and master (-12 dB) in full-scale float.
    const float g = std::pow(10.0f, -0.6f) / 32768.0f;

    std::vector<float> mono(700 + 1, 9.0f);
    output.play(mono.data(), 700, 1);
    // A mono device gets the average of left and right: 0.5 x (1000 - 2000) x g.
    EXPECT_NEAR(mono[0], 0.5f * (1000.0f - 2000.0f) * g, 1e-6f);
    EXPECT_NEAR(mono[699], mono[0], 1e-6f);
    EXPECT_EQ(mono[700], 9.0f);

    std::vector<float> surround(4 * 300 + 1, 9.0f);
    output.play(surround.data(), 300, 4);
    // Extra channels beyond the first two are zero-filled, and the guard sample after 300 frames
    // is untouched.
    EXPECT_NEAR(surround[4 * 299], 1000.0f * g, 1e-6f);
    EXPECT_NEAR(surround[4 * 299 + 1], -2000.0f * g, 1e-6f);
    EXPECT_EQ(surround[4 * 299 + 2], 0.0f);
    EXPECT_EQ(surround[4 * 300], 9.0f);

    std::vector<float> odd(2 * 333 + 1, 9.0f);
    output.play(odd.data(), 333, 2);
    EXPECT_NEAR(odd[2 * 332], 1000.0f * g, 1e-6f);
    EXPECT_EQ(odd[2 * 333], 9.0f);
}

TEST_F(AudioOutputTest, ASoundPlaysToItsEndThroughTheDevice)
{
    // The SDL dummy driver gives a device that consumes audio without sound, so the voice ends at
    // device pace.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy"); // a device that plays in silence
    const double seconds = SecondsUntilTheVoiceEnds();
    EXPECT_TRUE(hadDevice);
    EXPECT_GE(seconds, 0.2);
    EXPECT_LT(seconds, 4.0);  // generous for a busy machine; a stuck voice reaches the 5 s limit
}

TEST_F(AudioOutputTest, ASoundPlaysToItsEndWithoutADevice)
{
    // An unknown driver leaves no device, yet the voice must still end within the same time
    // window.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    const double seconds = SecondsUntilTheVoiceEnds();
    EXPECT_FALSE(hadDevice);
    EXPECT_GE(seconds, 0.2);
    EXPECT_LT(seconds, 4.0);  // generous for a busy machine; a stuck voice reaches the 5 s limit
}

// Start-up opens the output on a thread of its own and connects the mixer
// only before the first screen runs: a sound asked for before then starts
// from its beginning once connected, and plays to its end.
TEST_F(AudioOutputTest, AnOutputOpenedOnAnotherThreadPlaysWhatWaitedForTheMixer)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    // The device opens on another thread while the main thread starts a sound before any mixer is
    // connected.
    std::thread opening([&] { output.open(); });
    const SoundID id = game.playSound(AudioTestBank::Long, Plain(), {});
    opening.join();
    EXPECT_TRUE(saudio_has_device());
    EXPECT_EQ(game.voices[id.index].position, 0.0); // nothing mixed without the mixer
    output.connect(&mixer);
    // The voice ends once the device has pulled the whole sound through the
    // mixer; the limit only keeps a stuck voice from hanging the test.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (game.valid(id) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game.recycleFinishedSounds();
    }
    EXPECT_FALSE(game.valid(id));
    output.connect(nullptr);
    output.close();
}
