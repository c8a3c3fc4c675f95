#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Platform/Audio.h"

namespace {

struct CallbackLog {
    std::atomic<int> calls{0};
    std::atomic<int> frames{0};
    std::atomic<int> channels{0};
    std::atomic<bool> silentInput{true};
};

void Record(float* buffer, int frames, int channels, void* user)
{
    auto* log = static_cast<CallbackLog*>(user);
    for (int i = 0; i < frames * channels; ++i)
        if (buffer[i] != 0.0f) log->silentInput = false;
    for (int i = 0; i < frames * channels; ++i) buffer[i] = 0.25f;  // the samples go nowhere
    log->frames = frames;
    log->channels = channels;
    ++log->calls;
}

saudio_desc GameDesc(CallbackLog& log)
{
    saudio_desc d;
    d.sample_rate = 44100;
    d.num_channels = 2;
    d.buffer_frames = 1024;
    d.stream_userdata_cb = Record;
    d.user_data = &log;
    return d;
}

bool WaitForCalls(const CallbackLog& log, int calls, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (log.calls < calls && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return log.calls >= calls;
}

// Restores an environment variable when the test ends.
struct ScopedEnv {
    std::string name;
    std::string old;
    bool had = false;
    ScopedEnv(const char* n, const char* value) : name(n)
    {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (had) old = o;
        setenv(n, value, 1);
    }
    ~ScopedEnv()
    {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

TEST(Audio, DeviceCallsTheCallbackWithStereoBuffersUntilShutdown)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    CallbackLog log;
    const saudio_desc desc = GameDesc(log);
    saudio_setup(&desc);
    ASSERT_TRUE(saudio_isvalid());
    EXPECT_TRUE(saudio_has_device());
    EXPECT_EQ(saudio_sample_rate(), 44100);
    EXPECT_EQ(saudio_channels(), 2);
    EXPECT_EQ(saudio_buffer_frames(), 1024);
    EXPECT_TRUE(WaitForCalls(log, 3, std::chrono::seconds(5)));
    saudio_shutdown();
    EXPECT_FALSE(saudio_isvalid());
    EXPECT_EQ(log.channels, 2);
    EXPECT_EQ(log.frames, 1024);
    EXPECT_TRUE(log.silentInput);  // each buffer starts zeroed
    const int callsAtShutdown = log.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(log.calls, callsAtShutdown);
}

// Without a device a thread of our own keeps the callback going at about
// real-time pace, so game code waiting for a sound to end never stalls.
TEST(Audio, WithoutADeviceTheSilentThreadPacesCallbacksInRealTime)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    CallbackLog log;
    const saudio_desc desc = GameDesc(log);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    saudio_setup(&desc);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(saudio_isvalid());
    EXPECT_FALSE(saudio_has_device());
    EXPECT_NE(messages.find("running silent"), std::string::npos) << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;

    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int calls = log.calls;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    saudio_shutdown();
    const double expected = seconds * 44100.0 / 1024.0;  // about 21.5 per 0.5 s
    EXPECT_GE(calls, 3);
    EXPECT_LE(calls, expected * 1.5 + 2) << "over " << seconds << " s";
    EXPECT_EQ(log.channels, 2);
    EXPECT_EQ(log.frames, 1024);

    const int callsAtShutdown = log.calls;  // shutdown joined the thread
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(log.calls, callsAtShutdown);
    EXPECT_FALSE(saudio_isvalid());
}

// On a machine without a sound card ALSA has its own say on standard error;
// only our one line may show, on any machine.
TEST(Audio, AlsaAddsNoLinesOfItsOwn)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    CallbackLog log;
    const saudio_desc desc = GameDesc(log);
    testing::internal::CaptureStderr();
    saudio_setup(&desc);
    const bool device = saudio_has_device();
    saudio_shutdown();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find("ALSA lib"), std::string::npos) << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), device ? 0 : 1) << messages;
}

// A program can end through exit() with its output still running: Xlib
// ends it so when the X server goes away, and then no cleanup callback
// runs. The static objects the callback feeds on (the game's mixer) are
// torn down at exit, so the output must stop before any of them is. Here
// an object made before the output stands for them: when its destructor
// runs, the callback has to be stopped already. Both kinds of output.
struct OutputStoppedBeforeTearDown {
    ~OutputStoppedBeforeTearDown()
    {
        if (saudio_isvalid()) {
            std::fputs("the audio callback still runs while static objects are destroyed\n", stderr);
            std::_Exit(3);
        }
    }
};

void ExitWithOutputRunning(const char* driver)
{
    setenv("SDL_AUDIODRIVER", driver, 1);
    static CallbackLog log;  // made first, destroyed last
    static OutputStoppedBeforeTearDown check;
    const saudio_desc desc = GameDesc(log);
    saudio_setup(&desc);
    if (!saudio_isvalid() || !WaitForCalls(log, 1, std::chrono::seconds(30))) std::_Exit(2);
    std::exit(0);
}

TEST(AudioDeathTest, ExitStopsTheOutputBeforeStaticObjectsAreDestroyed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithOutputRunning("dummy"), testing::ExitedWithCode(0), "") << "SDL's device";
    EXPECT_EXIT(ExitWithOutputRunning("no-such-driver"), testing::ExitedWithCode(0), "") << "the silent thread";
}

TEST(Audio, SetupWithoutACallbackStartsNothingAndShutdownIsSafe)
{
    saudio_shutdown();  // nothing running: no effect
    testing::internal::CaptureStderr();
    const saudio_desc desc;
    saudio_setup(&desc);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saudio_isvalid());
    EXPECT_NE(messages.find("needs a stream callback"), std::string::npos);
    saudio_shutdown();
}

} // namespace
