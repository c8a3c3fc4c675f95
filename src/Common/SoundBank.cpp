// Sections: DECODING | OPENING AND CLOSING | LOOKUP
#include "Common/SoundBank.h"

#include "Common/DataFileCheck.h"
#include "Common/Log.h"
#include "Common/OggPages.h"
#include "Common/StbVorbis.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr const char* cannotDecode = "cannot be decoded";
constexpr const char* doesNotMatch = "does not match the generated code";
constexpr const char* truncated = "is truncated or corrupt";

constexpr const char* cancelled = "was not decoded to the end";

// Frames asked of the decoder at once, so that a cancel is seen soon.
constexpr uint64_t pieceFrames = 1 << 16;

void* DecodeJob(void* argument)
{
    BankDecode& job = *static_cast<BankDecode*>(argument);
    job.reason = DataFileIntact(*job.mapping, job.checksum)
                     ? DecodeVorbis(*job.mapping, job.channels, job.expectedBytes, &job.samples, job.cancel)
                     : DamagedDataFileReason;
    job.done.store(true, std::memory_order_release);
    return nullptr;
}

// Decodes the whole stream into out, values 16-bit values in all. False
// when the stream ends early or the decode is cancelled.
bool DecodeAll(stb_vorbis* vorbis, int channels, int16_t* out, uint64_t values, const std::atomic<bool>* cancel)
{
    const uint64_t most = pieceFrames * static_cast<uint64_t>(channels);
    uint64_t done = 0;
    while (done < values) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return false;
        const int wanted = static_cast<int>(std::min(values - done, most));
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, channels, out + done, wanted);
        if (frames <= 0)
            return false;
        done += static_cast<uint64_t>(frames) * static_cast<uint64_t>(channels);
    }
    return true;
}

std::filesystem::path WithExtension(std::filesystem::path path, const char* extension)
{
    path.replace_extension(extension);
    return path;
}

} // namespace

// ============================================================== DECODING

const char* DecodeVorbis(const File::Loaded& mapping, int channels, uint32_t expectedBytes, int16_t** samples,
                         const std::atomic<bool>* cancel)
{
    *samples = nullptr;
    if (mapping.data == nullptr || mapping.size > static_cast<uint64_t>(INT_MAX) || channels <= 0)
        return cannotDecode;
    // Checked before the decoder reads a byte: a damaged page would
    // otherwise decode to noise, or feed the decoder a damaged header.
    if (!OggPagesIntact(mapping.data, mapping.size))
        return truncated;
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(mapping.data, static_cast<int>(mapping.size), &error, nullptr);
    if (vorbis == nullptr)
        return cannotDecode;

    const uint64_t values = expectedBytes / 2;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const uint64_t length = stb_vorbis_stream_length_in_samples(vorbis);
    if (info.channels != channels || values != static_cast<uint64_t>(channels) * length) {
        stb_vorbis_close(vorbis);
        return doesNotMatch;
    }

    auto* out = static_cast<int16_t*>(std::malloc(std::max<size_t>(expectedBytes, 1)));
    if (out == nullptr) {
        Log::error("Sound bank: no memory for {} decoded bytes", expectedBytes);
        stb_vorbis_close(vorbis);
        return cannotDecode;
    }
    const bool complete = DecodeAll(vorbis, channels, out, values, cancel);
    stb_vorbis_close(vorbis);
    if (!complete) {
        std::free(out);
        return cancel != nullptr && cancel->load() ? cancelled : truncated;
    }
    *samples = out;
    return nullptr;
}

int StartThread(pthread_t* thread, void* (*run)(void*), void* argument)
{
    return pthread_create(thread, nullptr, run, argument);
}

void DecodeBanks(BankDecode& onThread, BankDecode& here, StartThreadFunction start)
{
    pthread_t thread{};
    const int error = start(&thread, DecodeJob, &onThread);
    if (error != 0) {
        Log::error("Sound bank: cannot start a decoding thread ({}); decoding both banks on this thread",
                   std::strerror(error));
        DecodeJob(&onThread);
    }
    DecodeJob(&here);
    if (error == 0)
        pthread_join(thread, nullptr);
}

// ============================================================== OPENING AND CLOSING

void SoundBank::open(const SoundBankFiles& files)
{
    startOpening(files);
    finishOpening();
}

void SoundBank::startOpening(const SoundBankFiles& files, StartThreadFunction start)
{
    const char* extension = format == formatVorbis ? ".ogg" : ".raw";
    const std::filesystem::path monoPath = WithExtension(files.mono, extension);
    const std::filesystem::path stereoPath = WithExtension(files.stereo, extension);
    if (format != formatVorbis) {
        // A raw bank is used in place, so a short one must not be read past its end.
        monoMapping = File(monoPath).load(expectedMonoBytes);
        CheckDataFile(monoPath, monoMapping, monoChecksum);
        stereoMapping = File(stereoPath).load(expectedStereoBytes);
        CheckDataFile(stereoPath, stereoMapping, stereoChecksum);
        pointSounds(monoPath, stereoPath, monoMapping.data, stereoMapping.data);
        return;
    }
    monoMapping = File(monoPath).load();
    stereoMapping = File(stereoPath).load();
    opening = std::make_shared<SoundBankOpening>();
    SoundBankOpening& o = *opening;
    o.monoPath = monoPath;
    o.stereoPath = stereoPath;
    BankDecode* jobs[2] = {&o.mono, &o.stereo};
    const File::Loaded* mappings[2] = {&monoMapping, &stereoMapping};
    const uint32_t bytes[2] = {expectedMonoBytes, expectedStereoBytes};
    const std::optional<uint64_t> checksums[2] = {monoChecksum, stereoChecksum};
    for (int i = 0; i < 2; ++i) {
        BankDecode& job = *jobs[i];
        job.mapping = mappings[i];
        job.checksum = checksums[i];
        job.channels = i + 1;
        job.expectedBytes = bytes[i];
        job.cancel = &o.cancel;
        const int error = start(&o.threads[i], DecodeJob, &job);
        o.threaded[i] = error == 0;
        if (error != 0) {
            Log::error("Sound bank: cannot start a decoding thread ({}); decoding on this thread",
                       std::strerror(error));
            DecodeJob(&job);
        }
    }
}

// ============================================================== OPENING ON THREADS

SoundBankOpening::~SoundBankOpening()
{
    cancel.store(true);
    join();
    std::free(mono.samples);
    std::free(stereo.samples);
}

void SoundBankOpening::join()
{
    for (int i = 0; i < 2; ++i)
        if (threaded[i])
            pthread_join(threads[i], nullptr);
    threaded[0] = threaded[1] = false;
}

bool SoundBankOpening::failed() const
{
    for (const BankDecode* job : {&mono, &stereo})
        if (job->done.load(std::memory_order_acquire) && job->reason != nullptr)
            return true;
    return false;
}

bool SoundBank::ready() const
{
    return !opening || opening->failed() ||
           (opening->mono.done.load(std::memory_order_acquire) && opening->stereo.done.load(std::memory_order_acquire));
}

void SoundBank::finishOpening()
{
    if (!opening)
        return;
    std::shared_ptr<SoundBankOpening> o = std::move(opening);
    if (o->failed())
        o->cancel.store(true); // the other bank is of no use now
    o->join();
    const char* monoReason = o->mono.reason == cancelled ? nullptr : o->mono.reason;
    const char* stereoReason = o->stereo.reason == cancelled ? nullptr : o->stereo.reason;
    if (monoReason || stereoReason) {
        const std::filesystem::path path = monoReason ? o->monoPath : o->stereoPath;
        const char* reason = monoReason ? monoReason : stereoReason;
        o.reset(); // frees what was decoded
        close();
        File::fatal(path, reason);
    }
    monoMapping.unload();
    stereoMapping.unload();
    monoSamples = std::exchange(o->mono.samples, nullptr);
    stereoSamples = std::exchange(o->stereo.samples, nullptr);
    pointSounds(o->monoPath, o->stereoPath, reinterpret_cast<const uint8_t*>(monoSamples),
                reinterpret_cast<const uint8_t*>(stereoSamples));
}

void SoundBank::pointSounds(const std::filesystem::path& monoPath, const std::filesystem::path& stereoPath,
                            const uint8_t* monoBase, const uint8_t* stereoBase)
{
    for (size_t i = 0; i < soundCount; ++i) {
        SoundBuffer& sound = sounds[i];
        const bool isMono = sound.channels == 1;
        const uint64_t bankBytes = isMono ? expectedMonoBytes : expectedStereoBytes;
        // The table and the expected sizes come from one generator run; a
        // sound outside its bank means they do not belong together.
        if (sound.offset % 2 != 0 || sound.offset > bankBytes || sound.samples > (bankBytes - sound.offset) / 2) {
            const std::filesystem::path path = isMono ? monoPath : stereoPath;
            close();
            File::fatal(path, doesNotMatch);
        }
        sound.data = reinterpret_cast<const int16_t*>((isMono ? monoBase : stereoBase) + sound.offset);
    }
}

void SoundBank::close()
{
    opening.reset(); // stops a decoding that still runs
    monoMapping.unload();
    stereoMapping.unload();
    std::free(monoSamples);
    std::free(stereoSamples);
    monoSamples = nullptr;
    stereoSamples = nullptr;
    for (size_t i = 0; i < soundCount; ++i)
        sounds[i].data = nullptr;
}

// ============================================================== LOOKUP

uint32_t SoundBank::lookup(uint32_t identifier) const
{
    const uint32_t* end = ids + idCount;
    const uint32_t* found = std::lower_bound(ids, end, identifier);
    if (found == end || *found != identifier)
        return none;
    return static_cast<uint32_t>(found - ids);
}

std::vector<uint32_t> SoundBank::lookup(std::span<const uint32_t> identifiers) const
{
    std::vector<uint32_t> indices;
    indices.reserve(identifiers.size());
    for (const uint32_t identifier : identifiers) {
        const uint32_t index = lookup(identifier);
        if (index != none)
            indices.push_back(index);
    }
    return indices;
}
