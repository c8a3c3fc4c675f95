// Audio output over SDL2: float32 at the requested rate and channel count,
// with no allowed changes, so SDL converts to whatever the device wants.
// Without a device, a silent thread of our own keeps calling the callback
// at real-time pace and throws the samples away.
//
// Sections: STATE | CALLBACKS | SILENT FALLBACK | SETUP AND SHUTDOWN | QUERIES
#include <SDL.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

#include "Platform/Audio.h"

// ============================================================== STATE

namespace {

struct AudioState {
    bool valid = false;
    saudio_desc desc = {};            // defaults resolved
    SDL_AudioDeviceID device = 0;     // 0: no device
    bool subsystemStarted = false;
    // The silent fallback.
    bool threadRunning = false;
    pthread_t thread = {};
    std::atomic<bool> stopThread{false};
    std::unique_ptr<float[]> silentBuffer;
    void* alsaLibrary = nullptr;  // kept open so that its error handler stays ours
};

AudioState audio;

saudio_desc ResolveDefaults(const saudio_desc& in)
{
    saudio_desc d = in;
    if (d.sample_rate <= 0) d.sample_rate = 44100;
    if (d.num_channels <= 0) d.num_channels = 2;
    if (d.buffer_frames <= 0) d.buffer_frames = 1024;
    if (d.packet_frames <= 0) d.packet_frames = 128;
    if (d.num_packets <= 0) d.num_packets = 64;
    return d;
}

// ============================================================== CALLBACKS

void CallUser(float* buffer, int frames)
{
    const saudio_desc& d = audio.desc;
    if (d.stream_userdata_cb != nullptr)
        d.stream_userdata_cb(buffer, frames, d.num_channels, d.user_data);
    else if (d.stream_cb != nullptr)
        d.stream_cb(buffer, frames, d.num_channels);
}

void SDLCALL DeviceCallback(void*, Uint8* stream, int len)
{
    const int frameBytes = int(sizeof(float)) * audio.desc.num_channels;
    std::memset(stream, 0, size_t(len));
    CallUser(reinterpret_cast<float*>(stream), len / frameBytes);
}

// ============================================================== SILENT FALLBACK

void AddNanoseconds(timespec& t, long long ns)
{
    long long total = t.tv_nsec + ns;
    t.tv_sec += time_t(total / 1000000000LL);
    t.tv_nsec = long(total % 1000000000LL);
}

long long NanosecondsBetween(const timespec& a, const timespec& b)
{
    return (b.tv_sec - a.tv_sec) * 1000000000LL + (b.tv_nsec - a.tv_nsec);
}

// Calls the callback once per buffer period, sleeping to the wall clock.
// After a long stall (a suspended process) the schedule restarts from now
// instead of catching up in a burst.
void* SilentThread(void*)
{
    const int frames = audio.desc.buffer_frames;
    const size_t samples = size_t(frames) * size_t(audio.desc.num_channels);
    const long long period = (long long)frames * 1000000000LL / audio.desc.sample_rate;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (!audio.stopThread.load(std::memory_order_acquire)) {
        std::memset(audio.silentBuffer.get(), 0, samples * sizeof(float));
        CallUser(audio.silentBuffer.get(), frames);
        AddNanoseconds(next, period);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (NanosecondsBetween(next, now) > 4 * period) next = now;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {}
    }
    return nullptr;
}

bool StartSilentThread()
{
    const size_t samples = size_t(audio.desc.buffer_frames) * size_t(audio.desc.num_channels);
    audio.silentBuffer.reset(new (std::nothrow) float[samples]);
    if (!audio.silentBuffer) {
        std::fprintf(stderr, "Audio: cannot allocate %zu samples for the silent output; sound callbacks will not run.\n",
                     samples);
        return false;
    }
    audio.stopThread.store(false, std::memory_order_release);
    const int err = pthread_create(&audio.thread, nullptr, SilentThread, nullptr);
    if (err != 0) {
        std::fprintf(stderr, "Audio: cannot start the silent output thread (%s); sound callbacks will not run.\n",
                     std::strerror(err));
        audio.silentBuffer.reset();
        return false;
    }
    audio.threadRunning = true;
    return true;
}

void StopSilentThread()
{
    if (!audio.threadRunning) return;
    audio.stopThread.store(true, std::memory_order_release);
    pthread_join(audio.thread, nullptr);
    audio.threadRunning = false;
    audio.silentBuffer.reset();
}

// ============================================================== SETUP AND SHUTDOWN

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a handful of "ALSA lib ..." lines of its own to standard error
// when it finds no sound card, which look like a failure. The one line we
// print when no device opens says enough, so give ALSA a handler that drops
// its messages. SDL loads the same library later and shares the handler.
void QuietAlsa()
{
    if (audio.alsaLibrary != nullptr) return;
    audio.alsaLibrary = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (audio.alsaLibrary == nullptr) return;  // no ALSA: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    const auto set = reinterpret_cast<SetHandler>(dlsym(audio.alsaLibrary, "snd_lib_error_set_handler"));
    if (set != nullptr) set(DropAlsaMessage);
}

bool OpenDevice()
{
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio.subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = audio.desc.sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(audio.desc.num_channels);
    want.samples = Uint16(audio.desc.buffer_frames);
    want.callback = DeviceCallback;
    SDL_AudioSpec have{};
    audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio.device == 0) return false;
    SDL_PauseAudioDevice(audio.device, 0);
    return true;
}

void CloseDevice()
{
    if (audio.device != 0) SDL_CloseAudioDevice(audio.device);
    audio.device = 0;
    if (audio.subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio.subsystemStarted = false;
}

bool DescIsUsable(const saudio_desc& d)
{
    if (d.stream_cb == nullptr && d.stream_userdata_cb == nullptr) {
        std::fprintf(stderr, "Audio: saudio_setup needs a stream callback; no output started.\n");
        return false;
    }
    if (d.num_channels > 8 || d.buffer_frames > 65535 || d.sample_rate > 384000) {
        std::fprintf(stderr, "Audio: unsupported output (%d Hz, %d channels, %d frames); no output started.\n",
                     d.sample_rate, d.num_channels, d.buffer_frames);
        return false;
    }
    return true;
}

// The process may end through exit() with the output running: Xlib ends it
// so when the X server goes away, and no cleanup callback runs then. Static
// objects are destroyed at exit (the silent buffer here, the caller's mixer)
// while the callback would go on using them, so the output is stopped first.
// Handlers run before the destructors of every object that existed when they
// were registered, and the callback uses only what existed at its setup:
// hence one registration per setup. A shutdown that already ran makes the
// handler do nothing.
void ShutdownAtExit()
{
    saudio_shutdown();
}

void StopAtExit()
{
    if (std::atexit(ShutdownAtExit) != 0)
        std::fprintf(stderr, "Audio: cannot arrange to stop the output at exit.\n");
}

} // namespace

void saudio_setup(const saudio_desc* desc)
{
    if (audio.valid) {
        std::fprintf(stderr, "Audio: saudio_setup called twice; the running output is kept.\n");
        return;
    }
    const saudio_desc d = ResolveDefaults(desc != nullptr ? *desc : saudio_desc{});
    if (!DescIsUsable(d)) return;
    audio.desc = d;
    if (OpenDevice()) {
        audio.valid = true;
        StopAtExit();
        return;
    }
    std::fprintf(stderr, "Audio: no sound device (%s); running silent.\n", SDL_GetError());
    CloseDevice();
    audio.valid = StartSilentThread();
    if (audio.valid) StopAtExit();
}

void saudio_shutdown()
{
    if (!audio.valid) return;
    CloseDevice();      // stops SDL's audio thread
    StopSilentThread();
    audio.valid = false;
    audio.desc = {};
}

// ============================================================== QUERIES

bool saudio_isvalid() { return audio.valid; }
bool saudio_has_device() { return audio.valid && audio.device != 0; }
int saudio_sample_rate() { return audio.valid ? audio.desc.sample_rate : 0; }
int saudio_channels() { return audio.valid ? audio.desc.num_channels : 0; }
int saudio_buffer_frames() { return audio.valid ? audio.desc.buffer_frames : 0; }
void* saudio_userdata() { return audio.valid ? audio.desc.user_data : nullptr; }
saudio_desc saudio_query_desc() { return audio.valid ? audio.desc : saudio_desc{}; }
