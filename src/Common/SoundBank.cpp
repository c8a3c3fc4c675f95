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

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr const char* cannotDecode = "cannot be decoded";
constexpr const char* doesNotMatch = "does not match the generated code";
constexpr const char* truncated = "is truncated or corrupt";

constexpr const char* cancelled = "was not decoded to the end";

// Frames asked of the decoder at once: small enough that a cancel is seen
// soon and that a sound starts playing soon after its first samples.
constexpr uint64_t pieceFrames = 1 << 14;

// The niceness of a thread that decodes behind the first screens: it gives
// way to drawing them, and still runs far ahead of any sound playing.
constexpr int backgroundNice = 10;
// How much of a bank is checked between givings back of its pages.
constexpr uint64_t oggReadStep = uint64_t(1) << 20;

void* DecodeJob(void* argument)
{
    BankDecode& job = *static_cast<BankDecode*>(argument);
    if (job.background)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), backgroundNice); // a failure changes nothing else
    // Without a buffer of its own the job decodes the whole bank into a new one.
    if (!DataFileIntact(*job.mapping, job.checksum))
        job.reason = DamagedDataFileReason;
    else if (job.samples != nullptr)
        job.reason = DecodeVorbisPart(job);
    else
        job.reason = DecodeVorbis(*job.mapping, job.channels, job.expectedBytes, &job.samples, job.cancel);
    job.done.store(true, std::memory_order_release);
    return nullptr;
}

// Decodes values [first, end) of the stream into out + first, publishing
// the count written after each piece; the streamed sounds' values are
// sought past. False when the stream ends early, a seek fails or the
// decode is cancelled.
bool DecodeAll(const File::Loaded& mapping, stb_vorbis* vorbis, const BankDecode& job, int16_t* out,
               uint64_t first, uint64_t end, std::atomic<uint64_t>& decoded)
{
    const uint64_t channels = static_cast<uint64_t>(job.channels);
    const uint64_t most = pieceFrames * channels;
    auto skip = job.streamed.begin();
    uint64_t at = first;
    while (at < end) {
        if (job.cancel != nullptr && job.cancel->load(std::memory_order_relaxed))
            return false;
        while (skip != job.streamed.end() && skip->end <= at)
            ++skip;
        const bool inStreamed = skip != job.streamed.end() && skip->first <= at;
        if (inStreamed) {
            at = std::min(skip->end, end);
            if (at < end && stb_vorbis_seek(vorbis, static_cast<unsigned int>(at / channels)) == 0)
                return false;
        } else {
            const uint64_t stop = skip != job.streamed.end() ? std::min(skip->first, end) : end;
            const int wanted = static_cast<int>(std::min(stop - at, most));
            const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, job.channels, out + at, wanted);
            if (frames <= 0)
                return false;
            at += static_cast<uint64_t>(frames) * channels;
        }
        decoded.store(std::min(at, end) - first, std::memory_order_release);
        // The compressed pages behind the decoder are not read again.
        mapping.dropPages(stb_vorbis_get_file_offset(vorbis));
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
    BankDecode job{&mapping, channels, expectedBytes};
    job.cancel = cancel;
    job.samples = static_cast<int16_t*>(std::malloc(std::max<size_t>(expectedBytes, 1)));
    if (job.samples == nullptr) {
        Log::error("Sound bank: no memory for {} decoded bytes", expectedBytes);
        return cannotDecode;
    }
    const char* reason = DecodeVorbisPart(job);
    if (reason != nullptr) {
        std::free(job.samples);
        return reason;
    }
    *samples = job.samples;
    return nullptr;
}

const char* DecodeVorbisPart(BankDecode& job)
{
    const File::Loaded& mapping = *job.mapping;
    const int channels = job.channels;
    if (mapping.data == nullptr || mapping.size > static_cast<uint64_t>(INT_MAX) || channels <= 0 ||
        job.samples == nullptr)
        return cannotDecode;
    // Checked before the decoder reads a byte: a damaged page would
    // otherwise decode to noise, or feed the decoder a damaged header.
    // The pages checked go back as the check goes on: the decoder reads them once more.
    const auto read = [&mapping](uint64_t bytes) { mapping.dropPages(bytes); };
    if (!OggPagesIntact(mapping.data, mapping.size, oggReadStep, read))
        return truncated;
    mapping.dropPages(mapping.size);
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(mapping.data, static_cast<int>(mapping.size), &error, nullptr);
    if (vorbis == nullptr)
        return cannotDecode;

    const uint64_t values = job.expectedBytes / 2;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const uint64_t length = stb_vorbis_stream_length_in_samples(vorbis);
    if (info.channels != channels || values != static_cast<uint64_t>(channels) * length) {
        stb_vorbis_close(vorbis);
        return doesNotMatch;
    }
    const uint64_t end = std::min(job.end, values);
    const uint64_t first = std::min(job.first, end);
    // A part that starts inside the stream begins at a whole frame.
    bool complete = first % static_cast<uint64_t>(channels) == 0;
    if (complete && first > 0)
        complete = stb_vorbis_seek(vorbis, static_cast<unsigned int>(first / static_cast<uint64_t>(channels))) != 0;
    if (complete)
        complete = DecodeAll(mapping, vorbis, job, job.samples, first, end, job.decoded);
    stb_vorbis_close(vorbis);
    if (!complete)
        return job.cancel != nullptr && job.cancel->load() ? cancelled : truncated;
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

void SoundBank::startOpening(const SoundBankFiles& files, uint32_t first, bool background, StartThreadFunction start)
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
    ++openings;
    monoMapping = File(monoPath).load();
    stereoMapping = File(stereoPath).load();
    monoSamples = allocateBank(monoPath, decodedBytes(1));
    stereoSamples = allocateBank(stereoPath, decodedBytes(2));
    pointSounds(monoPath, stereoPath, reinterpret_cast<const uint8_t*>(monoSamples),
                reinterpret_cast<const uint8_t*>(stereoSamples));
    opening = std::make_shared<SoundBankOpening>();
    opening->monoPath = monoPath;
    opening->stereoPath = stereoPath;
    planParts(first, background);
    startParts(start);
}

int16_t* SoundBank::allocateBank(const std::filesystem::path& path, uint32_t bytes)
{
    auto* samples = static_cast<int16_t*>(std::malloc(std::max<size_t>(bytes, 1)));
    if (samples == nullptr) {
        Log::error("Sound bank: no memory for {} decoded bytes", bytes);
        close();
        File::fatal(path, cannotDecode);
    }
    return samples;
}

// The mono bank whole; the stereo bank whole, or split where the first
// sound begins when that sound is a stereo one. A mono first sound splits
// the mono bank instead, its second part taking the place of a stereo one.
// Each bank file is checked against its checksum once, by the part that
// begins it: the part of the first sound is not held up by the sum.
void SoundBank::planParts(uint32_t first, bool background)
{
    SoundBankOpening& o = *opening;
    const File::Loaded* mappings[2] = {&monoMapping, &stereoMapping};
    const uint32_t bytes[2] = {expectedMonoBytes, expectedStereoBytes};
    const std::optional<uint64_t> checksums[2] = {monoChecksum, stereoChecksum};
    int16_t* buffers[2] = {monoSamples, stereoSamples};
    const bool split = first < soundCount && sounds[first].offset > 0 && !streamed(first);
    const int splitBank = split ? sounds[first].channels - 1 : -1;
    const int banks[SoundBankOpening::partCount] = {0, 1, splitBank == 0 ? 0 : 1};
    for (int i = 0; i < SoundBankOpening::partCount; ++i) {
        BankDecode& part = o.parts[i];
        const int bank = banks[i];
        part.mapping = mappings[bank];
        part.channels = bank + 1;
        part.expectedBytes = bytes[bank];
        part.samples = buffers[bank];
        part.end = decodedBytes(bank + 1) / 2;
        part.cancel = &o.cancel;
        part.background = background;
        part.streamed = streamedRanges(bank + 1);
        if (i == bank) // parts 0 and 1 begin their banks
            part.checksum = checksums[bank];
    }
    BankDecode& head = o.parts[splitBank == 0 ? 0 : 1];
    BankDecode& tail = o.parts[2];
    if (split) {
        head.end = tail.first = sounds[first].offset / 2;
    } else {
        tail.first = tail.end = 0; // nothing to do
        tail.done.store(true);
    }
}

void SoundBank::startParts(StartThreadFunction start)
{
    SoundBankOpening& o = *opening;
    // The part that holds the first sound starts first.
    for (int i : {2, 0, 1}) {
        BankDecode& part = o.parts[i];
        if (part.done.load())
            continue;
        const int error = start(&o.threads[i], DecodeJob, &part);
        o.threaded[i] = error == 0;
        if (error != 0) {
            Log::error("Sound bank: cannot start a decoding thread ({}); decoding on this thread",
                       std::strerror(error));
            part.background = false; // this thread keeps its priority
            DecodeJob(&part);
        }
    }
}

// ============================================================== OPENING ON THREADS

SoundBankOpening::~SoundBankOpening()
{
    cancel.store(true);
    join();
}

void SoundBankOpening::join()
{
    for (int i = 0; i < partCount; ++i)
        if (threaded[i])
            pthread_join(threads[i], nullptr);
    for (bool& t : threaded)
        t = false;
}

bool SoundBankOpening::failed() const
{
    for (const BankDecode& part : parts)
        if (part.done.load(std::memory_order_acquire) && part.reason != nullptr)
            return true;
    return false;
}

bool SoundBankOpening::finished() const
{
    for (const BankDecode& part : parts)
        if (!part.done.load(std::memory_order_acquire))
            return false;
    return true;
}

bool SoundBank::ready() const
{
    return !opening || opening->failed() || opening->finished();
}

void SoundBank::finishOpening()
{
    if (!opening)
        return;
    SoundBankOpening& o = *opening;
    if (o.failed())
        o.cancel.store(true); // the rest is of no use now
    o.join();
    const char* monoReason = nullptr;
    const char* stereoReason = nullptr;
    // The parts that begin the banks come first: their check of the checksum,
    // made even when cancelled, names a damaged file before any other reason.
    for (const BankDecode& part : o.parts) {
        const char* reason = part.reason == cancelled ? nullptr : part.reason;
        const char*& kept = part.channels == 1 ? monoReason : stereoReason;
        if (kept == nullptr)
            kept = reason;
    }
    if (monoReason || stereoReason) {
        const std::filesystem::path path = monoReason ? o.monoPath : o.stereoPath;
        const char* reason = monoReason ? monoReason : stereoReason;
        close();
        File::fatal(path, reason);
    }
    // The decoded samples replace the compressed files, but for a bank
    // with streamed sounds, whose pages the streams read again as they
    // need them. The parts stay until close, as the audio thread may be
    // asking how far they came.
    for (int channels : {1, 2}) {
        File::Loaded& mapping = channels == 1 ? monoMapping : stereoMapping;
        if (streamedRanges(channels).empty())
            mapping.unload();
        else
            mapping.dropPages(mapping.size); // read by the checks
    }
}

uint32_t SoundBank::decodedBytes(int channels) const
{
    const uint32_t whole = channels == 1 ? expectedMonoBytes : expectedStereoBytes;
    bool anyStreamed = false;
    uint64_t decodedEnd = 0;
    for (uint32_t i = 0; i < soundCount; ++i) {
        if (sounds[i].channels != channels)
            continue;
        if (streamed(i))
            anyStreamed = true;
        else
            decodedEnd = std::max(decodedEnd, sounds[i].offset + sounds[i].samples * 2);
    }
    return anyStreamed ? static_cast<uint32_t>(std::min<uint64_t>(decodedEnd, whole)) : whole;
}

std::vector<BankRange> SoundBank::streamedRanges(int channels) const
{
    std::vector<BankRange> ranges;
    for (uint32_t i = 0; i < soundCount; ++i)
        if (sounds[i].channels == channels && streamed(i))
            ranges.push_back({sounds[i].offset / 2, sounds[i].offset / 2 + sounds[i].samples});
    std::sort(ranges.begin(), ranges.end(), [](const BankRange& a, const BankRange& b) { return a.first < b.first; });
    return ranges;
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
        sound.data = streamed(static_cast<uint32_t>(i))
                         ? nullptr
                         : reinterpret_cast<const int16_t*>((isMono ? monoBase : stereoBase) + sound.offset);
    }
}

void SoundBank::close()
{
    opening.reset(); // stops a decoding that still runs, before its buffers go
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
