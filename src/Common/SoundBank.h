// The decoded sounds of the game. Two bank files beside the executable hold
// every one-channel and every two-channel sound back to back; opening the
// bank decodes both completely, checks them against the generated sound
// table and points every sound at its samples. Sounds are then played by
// their index in the table; lookup turns an asset identifier into it.
#pragma once

#include "Common/File.h"
#include "Data/SoundBuffer.h"

#include <pthread.h>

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

// One bank's decode, its result and its reason for failing.
struct BankDecode {
    const File::Loaded* mapping = nullptr;
    int channels = 1;
    uint32_t expectedBytes = 0;
    std::optional<uint64_t> checksum = std::nullopt; // recorded for the file, checked before decoding
    int16_t* samples = nullptr;
    const char* reason = nullptr; // null on success
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<bool> done{false}; // set when the decode has finished
};

// Starts a thread like pthread_create; returns 0 or an error number.
using StartThreadFunction = int (*)(pthread_t* thread, void* (*run)(void*), void* argument);
int StartThread(pthread_t* thread, void* (*run)(void*), void* argument);

// Decodes the first bank on a second thread while this thread decodes the
// other. When the thread cannot start, says so and decodes both here.
void DecodeBanks(BankDecode& onThread, BankDecode& here, StartThreadFunction start = StartThread);

// Both banks decoding on threads of their own (SoundBank::startOpening).
// Going away, it stops and waits for the decoding and frees whatever was
// decoded and not taken, also when the program stops for another reason.
struct SoundBankOpening {
    std::filesystem::path monoPath;
    std::filesystem::path stereoPath;
    std::atomic<bool> cancel{false};
    BankDecode mono;
    BankDecode stereo;
    pthread_t threads[2] = {};
    bool threaded[2] = {};

    SoundBankOpening() = default;
    SoundBankOpening(const SoundBankOpening&) = delete;
    SoundBankOpening& operator=(const SoundBankOpening&) = delete;
    ~SoundBankOpening();

    void join();
    // A bank has already failed: the other need not be waited for.
    bool failed() const;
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
    SoundBuffer* sounds = nullptr;    // the sound table
    size_t soundCount = 0;
    const uint32_t* ids = nullptr;    // sorted identifiers; entry i belongs to sounds[i]
    size_t idCount = 0;

    std::shared_ptr<SoundBankOpening> opening; // while the banks decode

    // Maps and decodes both banks and fills every sound's data pointer.
    // Returns only on success: a missing or damaged bank ends the program.
    void open(const SoundBankFiles& files);
    // The same in two halves, so that the caller can go on (show frames,
    // say) while the banks decode on threads of their own. startOpening
    // maps both files, which stops the program there when one is missing,
    // and starts decoding; ready tells whether the decoding has finished;
    // finishOpening waits for it, stops the program for a damaged bank and
    // fills every sound's data pointer. Until then no sound has samples, so
    // nothing can play from the bank. ready is also true as soon as one
    // bank has failed, so that the fatal stop comes without waiting for the
    // other.
    void startOpening(const SoundBankFiles& files, StartThreadFunction start = StartThread);
    bool ready() const;
    void finishOpening();
    // Unmaps and frees both banks and clears the sounds' data pointers; a
    // bank still decoding is stopped first.
    void close();
    // Points every sound at its samples in the decoded banks.
    void pointSounds(const std::filesystem::path& monoPath, const std::filesystem::path& stereoPath,
                     const uint8_t* monoBase, const uint8_t* stereoBase);
    // The index of the identifier, or none.
    uint32_t lookup(uint32_t identifier) const;
    // The index of each identifier in turn; unknown ones are left out.
    std::vector<uint32_t> lookup(std::span<const uint32_t> identifiers) const;
};
