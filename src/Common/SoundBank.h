// The decoded sounds of the game. Two bank files beside the executable hold
// every one-channel and every two-channel sound back to back; opening the
// bank decodes both, checks them against the generated sound table and
// points every sound at its samples. Sounds are then played by their index
// in the table; lookup turns an asset identifier into it. Long sounds may
// be left compressed and streamed as they play instead (streamedBytes).
#pragma once

#include "Common/File.h"
#include "Data/SoundBuffer.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Decodes one Ogg Vorbis bank from memory into expectedBytes of 16-bit
// samples (malloc, handed over through samples). Returns null on success,
// otherwise the reason for the fatal message. A set cancel flag stops the
// decoding early, with a reason.
const char* DecodeVorbis(const File::Loaded& mapping, int channels, uint32_t expectedBytes, int16_t** samples,
                         const std::atomic<bool>* cancel = nullptr);

// Values [first, end) of a decoded bank.
struct BankRange {
    uint64_t first = 0;
    uint64_t end = 0;
};

// One thread's part of a bank: the 16-bit values [first, end) of the whole
// decoded bank, written in order into the bank's buffer at samples + first.
// decoded counts the values written so far, so that a sound can be played
// as soon as its own samples are in. The values of streamed sounds are
// passed over unwritten, so their pages of the buffer are never touched.
struct BankDecode {
    const File::Loaded* mapping = nullptr;
    int channels = 1;
    uint32_t expectedBytes = 0;         // the whole decoded bank
    std::optional<uint64_t> checksum = std::nullopt; // the whole file's, checked before this part decodes
    int16_t* samples = nullptr;         // the whole bank's buffer; null: a new one (malloc) for all of it
    uint64_t first = 0;                 // first value of this part
    uint64_t end = UINT64_MAX;          // one past its last value (clamped to the bank)
    const char* reason = nullptr;       // null on success
    const std::atomic<bool>* cancel = nullptr;
    bool background = false;            // on a thread of lower priority
    std::vector<BankRange> streamed = {}; // sounds left to their streams, in the order of the bank
    std::atomic<uint64_t> decoded{0};   // values written (or passed over) from first on
    std::atomic<bool> done{false};      // set when the decode has finished
};

// Decodes the part of the bank that job names, publishing its progress.
// Returns the reason for failing, or null.
const char* DecodeVorbisPart(BankDecode& job);

// Starts a thread like pthread_create; returns 0 or an error number.
using StartThreadFunction = int (*)(pthread_t* thread, void* (*run)(void*), void* argument);
int StartThread(pthread_t* thread, void* (*run)(void*), void* argument);

// Decodes the first bank on a second thread while this thread decodes the
// other. When the thread cannot start, says so and decodes both here.
void DecodeBanks(BankDecode& onThread, BankDecode& here, StartThreadFunction start = StartThread);

// Both banks decoding on threads of their own (SoundBank::startOpening):
// the mono bank, and the stereo bank in up to two parts, so that the sound
// wanted first can be decoded from its start at once. Going away, it stops
// and waits for the decoding; the samples belong to the bank.
struct SoundBankOpening {
    static constexpr int partCount = 3;

    std::filesystem::path monoPath;
    std::filesystem::path stereoPath;
    std::atomic<bool> cancel{false};
    BankDecode parts[partCount];        // mono, then the stereo parts in the order of the bank
    pthread_t threads[partCount] = {};
    bool threaded[partCount] = {};

    SoundBankOpening() = default;
    SoundBankOpening(const SoundBankOpening&) = delete;
    SoundBankOpening& operator=(const SoundBankOpening&) = delete;
    ~SoundBankOpening();

    void join();
    // A part has already failed: the others need not be waited for.
    bool failed() const;
    // Every part has finished.
    bool finished() const;
    // Values of the bank with that channel count from first on that are
    // decoded, up to count.
    uint64_t decodedFrom(int channels, uint64_t first, uint64_t count) const;
};

struct SoundBank {
    static constexpr int32_t formatVorbis = 1;
    static constexpr uint32_t none = 0xFFFFFFFFu; // lookup of an unknown identifier

    // The two bank paths without extension, mono first.
    struct SoundBankFiles {
        std::filesystem::path mono;
        std::filesystem::path stereo;
    };

    int32_t format = formatVorbis; // 1: Ogg Vorbis (".ogg"); anything else: raw (".raw")
    File::Loaded monoMapping;
    File::Loaded stereoMapping;
    int16_t* monoSamples = nullptr;   // decoded, owned (malloc); null for raw banks
    int16_t* stereoSamples = nullptr;
    uint32_t expectedMonoBytes = 0;   // decoded sizes the sound table was made for
    uint32_t expectedStereoBytes = 0;
    std::optional<uint64_t> monoChecksum;   // Checksum64 of each bank file, when the generator wrote it
    std::optional<uint64_t> stereoChecksum;
    // Sounds whose decoded samples take at least this many bytes are not
    // decoded with their bank but streamed from it as they play (see
    // SoundStream); their data pointer stays null. Never for raw banks.
    uint64_t streamedBytes = UINT64_MAX;
    uint64_t openings = 0;            // counts startOpening, so that a stream sees a bank opened anew
    SoundBuffer* sounds = nullptr;    // the sound table
    size_t soundCount = 0;
    const uint32_t* ids = nullptr;    // sorted identifiers; entry i belongs to sounds[i]
    size_t idCount = 0;

    // While the banks decode, and until close: how far each part has come.
    std::shared_ptr<SoundBankOpening> opening;

    // Maps and decodes both banks and fills every sound's data pointer.
    // Returns only on success: a missing or damaged bank ends the program.
    void open(const SoundBankFiles& files);
    // The same in two halves, so that the caller can go on (show frames,
    // play the sounds already decoded) while the banks decode on threads of
    // their own. startOpening maps both files, which stops the program there
    // when one is missing, points every sound at its place in the decoded
    // banks and starts decoding; the sound `first` (an index, or none) is
    // decoded from its start at once, beside the rest; with background
    // the threads give way to the rest of the program. decodedFrames tells
    // how much of a sound can be played already; ready tells whether the
    // decoding has finished, or a bank has failed; finishOpening waits for
    // the decoding and stops the program for a damaged bank.
    void startOpening(const SoundBankFiles& files, uint32_t first = none, bool background = false,
                      StartThreadFunction start = StartThread);
    bool ready() const;
    void finishOpening();
    // Frames of the sound at that index that are decoded and can be read,
    // from its first frame on. Safe on any thread while the bank is open.
    uint64_t decodedFrames(uint32_t index) const;
    // Whether the sound at that index is streamed rather than decoded.
    bool streamed(uint32_t index) const;
    // Whether a streamed sound can be decoded: its bank file has passed its
    // checks. Safe on any thread while the bank is open.
    bool streamReady(uint32_t index) const;
    // The compressed bank of that channel count, mapped while it holds
    // streamed sounds and the bank is open.
    const File::Loaded& compressed(int channels) const { return channels == 1 ? monoMapping : stereoMapping; }
    // Unmaps and frees both banks and clears the sounds' data pointers; a
    // bank still decoding is stopped first.
    void close();
    // The decoded bank's buffer, or the fatal stop when there is no memory for it.
    int16_t* allocateBank(const std::filesystem::path& path, uint32_t bytes);
    // Bytes of a bank decoded at opening: all of it, or up to the end of
    // its last sound that is not streamed.
    uint32_t decodedBytes(int channels) const;
    // The streamed sounds of the bank with that channel count, in its order.
    std::vector<BankRange> streamedRanges(int channels) const;
    // How the banks are shared out among the decoding threads, and their start.
    void planParts(uint32_t first, bool background);
    void startParts(StartThreadFunction start);
    // Points every sound at its samples in the decoded banks.
    void pointSounds(const std::filesystem::path& monoPath, const std::filesystem::path& stereoPath,
                     const uint8_t* monoBase, const uint8_t* stereoBase);
    // The index of the identifier, or none.
    uint32_t lookup(uint32_t identifier) const;
    // The index of each identifier in turn; unknown ones are left out.
    std::vector<uint32_t> lookup(std::span<const uint32_t> identifiers) const;
};

// ============================================================== HOW FAR THE DECODING HAS COME
// Inline: the audio thread asks for every voice it mixes.

inline uint64_t SoundBankOpening::decodedFrom(int channels, uint64_t first, uint64_t count) const
{
    for (const BankDecode& part : parts) {
        if (part.channels != channels || first < part.first || first >= part.end)
            continue;
        const uint64_t written = part.first + part.decoded.load(std::memory_order_acquire);
        return written > first ? std::min(written - first, count) : 0;
    }
    return 0;
}

inline bool SoundBank::streamed(uint32_t index) const
{
    return format == formatVorbis && index < soundCount && sounds[index].samples * 2 >= streamedBytes;
}

inline bool SoundBank::streamReady(uint32_t index) const
{
    if (!opening || index >= soundCount)
        return false;
    // Parts 0 and 1 begin the mono and the stereo bank, checks included.
    const BankDecode& head = opening->parts[sounds[index].channels == 1 ? 0 : 1];
    return head.done.load(std::memory_order_acquire) && head.reason == nullptr;
}

inline uint64_t SoundBank::decodedFrames(uint32_t index) const
{
    if (index >= soundCount)
        return 0;
    const SoundBuffer& sound = sounds[index];
    const uint64_t channels = sound.channels > 0 ? sound.channels : 1;
    if (!opening)
        return sound.samples / channels;
    return opening->decodedFrom(sound.channels, sound.offset / 2, sound.samples) / channels;
}
