// The software mixer: a tree of submixes, each with a fixed table of voices
// that play sounds of the sound bank, its children mixed into its output,
// its filters, gain and ducking. The root is the AudioMixer, whose refill
// the audio thread calls for every output buffer; it limits the mix and
// hands it to the device in -1..1.
//
// Threads: the game thread starts, steers and stops voices while the audio
// thread mixes the same tree. Every operation below holds the one audio
// lock for its whole duration (refill for one whole buffer), so neither side
// ever sees the other's work half done. The paused and muted flags are
// atomic and may be set directly. Other submix fields (gain, cut-offs,
// sidechain, duck settings, children) are set up before the output opens,
// or later while holding AudioSubmix::lock().
//
// Sections: SUBMIX | MIXER
#pragma once

#include "Common/AudioFilter.h"
#include "Common/AudioLimiter.h"
#include "Common/AudioTap.h"
#include "Common/Sound.h"
#include "Common/SoundStream.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SoundBank;

// ============================================================== SUBMIX

struct AudioSubmix {
    static constexpr uint32_t noSound = 0xFFFFFFFFu;
    static constexpr uint32_t chunkFrames = 128;       // parameters slew once per chunk
    static constexpr uint32_t reservedFloats = 8192;   // mix buffer capacity set at init
    static constexpr uint32_t scratchFloats = 2 * chunkFrames; // one voice's chunk
    static constexpr uint32_t laneBlockFloats = AudioFilter::laneCount * chunkFrames;
    // Streamed voices at once: a streamed sound played beyond them is not
    // played, as when every voice is taken. The music plays one track (two
    // while the last is taken back); a level plays at most two ambient loops,
    // three saucers' hum and a thunder or two.
    static constexpr size_t streamLimit = 8;

    // One voice. Free: generation 0 and no sound, its index on the free
    // stack. Playing: a generation and a sound. Finished: generation 0 and
    // still a sound, until the next recycleFinishedSounds frees it.
    struct Channel {
        uint64_t generation = 0;
        uint32_t sound = noSound;   // index into the bank's sound table
        double position = 0.0;      // read position in frames of the sound
        SoundParameters parameters;
        SoundFlags flags;
        AudioFilter lowPass{AudioFilter::LowPass, 20000.0f};
        AudioFilter highPass{AudioFilter::HighPass, 20.0f};
        SoundStream* stream = nullptr; // for a streamed sound: the stream the submix lends it
        uint64_t passes = 0;        // of a looping sound, completed; streams count frames across them
    };

    // Where one voice's chunk was read to and how it reaches the mix. Mono
    // voices that need filtering over a whole chunk are read side by side
    // into blocks of AudioFilter::laneCount lanes and filtered together;
    // every other voice gets a slot of its own. Voices are added to the mix
    // in index order afterwards, so the result is that of one voice after
    // the other.
    struct VoiceChunk {
        bool heard = false;
        float* samples = nullptr;  // first frame, left channel
        uint32_t stride = 0;       // floats from one frame to the next
        uint32_t rightOffset = 0;  // 1 for a stereo sound
        uint32_t frames = 0;
        float leftGain = 0.0f;
        float rightGain = 0.0f;
        bool lowPassOn = false;    // filters of a voice with a slot of its own
        bool highPassOn = false;
        float lowPassWeights[2] = {};
        float highPassWeights[2] = {};
    };

    // The filters of one block of lanes.
    struct LaneBlock {
        AudioFilter::Lanes lowPass;
        AudioFilter::Lanes highPass;
    };

    struct SoundFaderTarget {
        float target = 0.0f;
        bool fade = false;
    };

    struct SoundGainTarget {
        float target = 0.0f;    // dB
        bool fade = false;
        float dbPerSecond = 0.0f; // 0 or less keeps the voice's rate
    };

    struct SoundFilterTarget {
        float target = 20000.0f; // Hz
        bool fade = false;
        float octavesPerSecond = 0.0f; // 0 or less keeps the voice's rate
    };

    std::string name;
    std::atomic<bool> paused{false}; // skipped by the parent: neither mixed nor advanced
    std::atomic<bool> muted{false};  // advances but outputs silence
    uint64_t framesMixed = 0;
    uint64_t sampleRate = 44100;
    const SoundBank* bank = nullptr; // not owned
    std::vector<AudioSubmix*> children; // not owned, mixed in this order
    bool metering = false;
    float peakLeft = 0.0f;  // largest absolute sample since the last prepare
    float peakRight = 0.0f;
    AudioFilter lowPassFilter{AudioFilter::LowPass, 20000.0f};
    AudioFilter highPassFilter{AudioFilter::HighPass, 20.0f};
    GainParameter gain{-6.0f, -6.0f, 6.0f};
    FrequencyParameter lowPass{20000.0f, 20000.0f, 1.0f};
    FrequencyParameter highPass{20.0f, 20.0f, 1.0f};
    AudioSubmix* sidechain = nullptr; // whose playing ducks this submix
    float duckLevel = 0.0f;       // dB while the sidechain plays
    float duckCutoff = 20000.0f;  // Hz of a low-pass while the sidechain plays
    float duckAttack = 0.05f;     // seconds
    float duckRelease = 0.4f;     // seconds
    GainParameter duckGain{0.0f, 0.0f, 60.0f};
    FrequencyParameter duckLowPass{20000.0f, 20000.0f, 10.0f};
    std::vector<float> mixBuffer;  // interleaved stereo, the current buffer
    std::vector<float> scratch;    // every voice's samples for one chunk (see VoiceChunk)
    uint64_t playCounter = 0;      // the source of generations
    std::vector<uint8_t> freeVoices; // popped from the end
    std::vector<Channel> voices;
    uint8_t voicesMixed = 0;       // voices that produced frames in the last chunk
    std::vector<VoiceChunk> voiceChunks; // per voice, for the chunk being mixed
    std::vector<LaneBlock> laneBlocks;
    std::vector<std::unique_ptr<SoundStream>> streams; // made as streamed voices first need them, up to streamLimit
    std::vector<SoundStream*> freeStreams;             // of streams, lent to no voice

    AudioSubmix() = default;
    explicit AudioSubmix(std::string submixName) : name(std::move(submixName)) {}
    AudioSubmix(const AudioSubmix&) = delete;
    AudioSubmix& operator=(const AudioSubmix&) = delete;

    // The audio lock shared by every submix.
    static std::recursive_mutex& lock();

    // Game thread.
    void init(uint8_t voiceCount);
    void resetChannels();
    SoundID playSound(uint32_t sound, const SoundParameters& parameters, const SoundFlags& flags);
    void stopAllSounds();
    void recycleFinishedSounds();
    // Prepares the streams lent to voices that could not be prepared when
    // they started (their bank was still being checked), so that the audio
    // thread never waits on a decoder's opening. Called once a frame.
    void prepareStreams();
    bool valid(SoundID id) const;
    void setSoundParameter(SoundID id, SoundParameterType type, const SoundFaderTarget& target);
    void setSoundGain(SoundID id, const SoundGainTarget& target);
    void setSoundFilter(SoundID id, AudioFilter::Mode mode, const SoundFilterTarget& target);
    void setSoundFlag(SoundID id, SoundFlagType type, bool value);
    bool removeSound(SoundID id);
    float getSoundGain(SoundID id) const;
    float getSoundParameter(SoundID id, SoundParameterType type) const;
    float getSoundFilter(SoundID id, AudioFilter::Mode mode) const;
    bool getSoundFlag(SoundID id, SoundFlagType type) const;
    // 0 invalid, 3 paused, 4 silent, 2 looping, 1 playing once.
    int getSoundState(SoundID id) const;
    bool isPlaying() const;
    void setMonitoringRecursive(bool on);
    unsigned countActiveChannels() const;

    // Audio thread.
    void prepare(uint32_t frames);
    void mixChunk(uint32_t offset, uint32_t frames);
    void mix(uint32_t frames);

private:
    SoundStream* lendStream();
    void takeBackStream(Channel& voice);
    const Channel* find(SoundID id) const;
    Channel* find(SoundID id);
    void stepDucking();
    void sizeScratch();
    uint8_t mixVoices(float* out, uint32_t frames, bool silent);
    bool fillStream(Channel& voice, uint64_t frames, double rate, uint32_t m);
    void readVoice(Channel& voice, VoiceChunk& chunk, uint32_t frames, bool silent, uint32_t& laned,
                   uint32_t& slotted, uint8_t& mixed);
    void filterVoices(uint32_t laned, uint32_t frames);
    void addVoices(float* out) const;
    void mixChildren(float* out, uint32_t offset, uint32_t frames, bool silent);
};

// ============================================================== MIXER

struct AudioMixer : AudioSubmix {
    static constexpr uint32_t maxBufferFrames = reservedFloats / 2; // larger requests go in pieces

    AudioLimiter limiter;
    std::atomic<AudioTap*> tap{nullptr}; // set while a recording wants the mix

    using AudioSubmix::AudioSubmix;

    // Mixes, limits and writes 2 x frames floats in -1..1 (or 16-bit samples).
    void refill(float* output, uint32_t frames);
    void refill(int16_t* output, uint32_t frames);

private:
    // Mixes and limits at most maxBufferFrames into the mix buffer.
    void mixLimited(uint32_t frames);
};
