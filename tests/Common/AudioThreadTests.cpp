// The game thread plays, steers and stops voices while the audio thread
// mixes the same tree. Built a second time with ThreadSanitizer
// (tests_audio_tsan), where any unguarded hand-over fails the run.
#include "Common/AudioBackendSokol.h"
#include "Common/AudioMixer.h"
#include "Platform/Audio.h"

#include "AudioTestBank.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

class AudioThreads : public ::testing::Test {
protected:
    AudioTestBank sounds;
    AudioMixer mixer{"master"};
    AudioSubmix ui{"ui"};
    AudioSubmix music{"music"};
    AudioSubmix game{"game"};

    void SetUp() override
    {
        for (AudioSubmix* submix : {static_cast<AudioSubmix*>(&mixer), &ui, &music, &game})
            submix->bank = &sounds.bank;
        game.init(64);
        ui.init(8);
        music.init(8);
        mixer.init(8);
        mixer.limiter.configure({0.0001f, 10.0f}, 32600.0f);
        mixer.children = {&ui, &music, &game};
        music.sidechain = &ui;
        music.duckLevel = -10.0f;
    }

    // What a busy game does in one frame; returns how many voices it started.
    int GameFrame(int frame, std::vector<SoundID>& handles)
    {
        int started = 0;
        mixer.recycleFinishedSounds();
        for (int i = 0; i < 6; ++i) {
            const uint32_t sound = (frame + i) % 3 == 0 ? AudioTestBank::Dc : AudioTestBank::Ramp;
            const SoundID id = game.playSound(sound, Plain(1.0f + 0.1f * i, 0.2f * i - 0.5f), {i == 0, false, false});
            if (id.generation != 0) {
                handles.push_back(id);
                ++started;
            }
        }
        for (const SoundID id : handles) {
            game.setSoundGain(id, {-6.0f, true, 30.0f});
            game.setSoundParameter(id, SoundParameterType::Pan, {0.3f, true});
            game.setSoundFilter(id, AudioFilter::LowPass, {2000.0f, true, 4.0f});
            game.getSoundState(id);
        }
        if (frame % 4 == 0 && !handles.empty()) {
            game.removeSound(handles.front());
            handles.erase(handles.begin());
        }
        if (frame % 10 == 0)
            ui.playSound(AudioTestBank::Stereo, Plain(), {});
        if (frame % 25 == 0) {
            game.stopAllSounds();
            handles.clear();
        }
        music.paused = frame % 7 == 0;
        mixer.isPlaying();
        mixer.countActiveChannels();
        return started;
    }
};

} // namespace

TEST_F(AudioThreads, GameThreadSteersVoicesWhileAnotherThreadMixes)
{
    std::atomic<bool> stop{false};
    std::atomic<int> buffers{0};
    std::thread audio([&] {
        std::vector<float> out(2 * 1024);
        while (!stop.load()) {
            mixer.refill(out.data(), 1024);
            buffers.fetch_add(1);
            // A device asks again only after it played the buffer; a short
            // pause keeps the two threads interleaving closely.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    std::vector<SoundID> handles;
    int started = 0;
    // Steer for at least 300 frames and until the mixer has filled a few
    // buffers meanwhile: on a busy machine the audio thread may start late.
    const int buffersBefore = buffers.load();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int frame = 0;
    while ((frame < 300 || buffers.load() - buffersBefore < 10) && std::chrono::steady_clock::now() < limit) {
        started += GameFrame(frame++, handles);
        std::this_thread::yield();
    }
    stop = true;
    audio.join();
    EXPECT_GE(buffers.load() - buffersBefore, 10) << "the mixing thread hardly ran while the game steered";
    EXPECT_GT(started, 300);
}

TEST_F(AudioThreads, GameThreadSteersVoicesWhileTheOutputMixes)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    AudioBackendSokol output;
    output.connect(&mixer);
    output.open();
    ASSERT_TRUE(saudio_isvalid());
    std::vector<SoundID> handles;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    int frame = 0;
    while (std::chrono::steady_clock::now() < end) {
        GameFrame(frame++, handles);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    output.connect(nullptr);
    output.close();
    EXPECT_GT(mixer.framesMixed, 0u);
}
