// A long sound (music) played straight from its compressed bank: a decoder
// of its own runs a few thousand frames ahead of the voice that reads it, so
// that the sound never lies decoded in memory as a whole. The frames are the
// very ones a decode of the whole bank gives.
//
// Frames are counted from the voice's start, passes of a looping sound one
// after the other (frame k of pass n is number n x frames + k). The ring
// holds the frames [first, end) of that count; fill makes a span of them
// available, decoding on (and seeking back to the sound's start at each
// loop) as needed.
//
// A submix lends a stream of its own to each voice that plays a streamed
// sound. The game thread prepares it (opens the decoder, which takes
// milliseconds, and decodes the first frames) without the audio lock; once
// prepared, the stream is the audio thread's, used under the audio lock,
// until the game thread takes it back with the voice. The decoder takes its
// memory from the stream's own arena, never from the heap, so it can be
// made and used on any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SoundBank;
struct stb_vorbis;

struct SoundStream {
    static constexpr uint64_t ringFrames = 8192;        // a power of two
    // The decoder's tables and scratch: about 200 KiB (mono) and 215 KiB
    // (stereo) for the shipped banks, whose headers size them.
    static constexpr size_t arenaBytes = size_t{256} << 10;

    SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;
    ~SoundStream();

    // Starts the stream over for the voice of that generation playing the
    // bank's sound, unless it serves that voice already.
    void serve(const SoundBank& bank, uint32_t sound, uint64_t generation);
    // Game thread, while the audio thread leaves the stream alone: serves
    // the voice and decodes its first frames, then hands the stream over
    // (prepared). A stream that cannot be decoded is handed over too: its
    // voice ends at its first mix.
    void prepare(const SoundBank& bank, uint32_t sound, uint64_t generation);
    bool prepared() const { return ready.load(std::memory_order_acquire); }
    // Game thread, under the audio lock: the stream is free for another voice.
    void release() { ready.store(false, std::memory_order_relaxed); }
    // Decoders opened so far.
    uint64_t openedCount() const { return opened; }
    // Makes the frames [from, to) available, then holds as many after them
    // as the ring has room for. False when the decoder fails, or when the
    // span is wider than the ring.
    bool fill(uint64_t from, uint64_t to, bool loop);
    // The channels of frame number `frame`, which fill made available.
    const int16_t* frame(uint64_t frame) const
    {
        return ring.data() + (frame & (ringFrames - 1)) * channels;
    }

private:
    bool open(const SoundBank& bank, uint32_t sound);
    bool seek(uint64_t frame);
    bool decode(uint64_t count);
    void close();

    std::vector<char> arena;
    std::vector<int16_t> ring;       // ringFrames x channels
    stb_vorbis* vorbis = nullptr;
    const SoundBank* bank = nullptr; // what the decoder was opened on
    uint64_t opening = 0;            // ... and which opening of that bank
    int channelsOpened = 0;
    uint64_t generation = 0;         // the voice served
    uint64_t channels = 1;
    uint64_t start = 0;              // the sound's first frame in its bank
    uint64_t frames = 0;             // the sound's length
    uint64_t first = 0;              // frames held: [first, end)
    uint64_t end = 0;
    uint64_t decoderAt = 0;          // next frame the decoder gives, counted like first and end
    uint64_t opened = 0;
    std::atomic<bool> ready{false};  // prepared and handed to the audio thread
};
