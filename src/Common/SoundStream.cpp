/*
 * Streams one sound of a bank through a private Vorbis decoder into a ring of interleaved 16-bit
 * frames. serve binds the stream to a voice and reopens the decoder only when the bank, its
 * opening or the channel count changed. prepare adds a first fill, then publishes the stream
 * through the ready flag. fill decodes forward from end and seeks whenever decoderAt disagrees
 * with the frame wanted, so each loop of the sound is a seek back to its start.
 */
#include "Common/SoundStream.h"

#include "Common/SoundBank.h"
#include "Common/StbVorbis.h"

#include <algorithm>
#include <climits>

namespace {

// The decoder's next frame is unknown: the next decode seeks first.
constexpr uint64_t unknown = UINT64_MAX;

} // namespace

SoundStream::SoundStream() : arena(arenaBytes), ring(ringFrames * 2) {}

SoundStream::~SoundStream()
{
    close();
}

void SoundStream::serve(const SoundBank& from, uint32_t sound, uint64_t voiceGeneration)
{
    // The same voice on the same opening of the same bank keeps its ring and decoder position, so
    // a repeated call costs nothing.
    if (generation == voiceGeneration && bank == &from && opening == from.openings && vorbis != nullptr)
        return;
    generation = voiceGeneration;
    first = end = 0;
    // The ring holds the previous voice's frames; an unknown decoder position makes the first
    // decode seek instead of continuing where that voice stopped.
    decoderAt = unknown;
    const SoundBuffer& buffer = from.sounds[sound];
    channels = buffer.channels;
    if (channels != 1 && channels != 2) {
        close(); // the ring holds one or two channels
        return;
    }
    // offset counts bytes of 16-bit samples: halved to samples, then divided into frames. For
    // example, offset 8000 in stereo gives frame 2000.
    start = buffer.offset / 2 / channels;
    frames = buffer.samples / channels;
    if (vorbis == nullptr || bank != &from || opening != from.openings || channelsOpened != buffer.channels)
        open(from, sound);
}

void SoundStream::prepare(const SoundBank& from, uint32_t sound, uint64_t voiceGeneration)
{
    serve(from, sound, voiceGeneration);
    fill(0, 1, false); // a failure shows again, and ends the voice, at its first mix
    ready.store(true, std::memory_order_release);
}

bool SoundStream::open(const SoundBank& from, uint32_t sound)
{
    close();
    ++opened;
    bank = &from;
    opening = from.openings;
    channelsOpened = from.sounds[sound].channels;
    const File::Loaded& mapping = from.compressed(channelsOpened);
    if (mapping.data == nullptr || mapping.size > static_cast<uint64_t>(INT_MAX))
        return false;
    const stb_vorbis_alloc memory{arena.data(), static_cast<int>(arena.size())};
    int error = 0;
    vorbis = stb_vorbis_open_memory(mapping.data, static_cast<int>(mapping.size), &error, &memory);
    if (vorbis == nullptr)
        return false; // the voice ends: checked banks always open
    if (stb_vorbis_get_info(vorbis).channels != channelsOpened) {
        close();
        return false;
    }
    return true;
}

void SoundStream::close()
{
    if (vorbis != nullptr)
        stb_vorbis_close(vorbis); // its memory is the arena's
    vorbis = nullptr;
    bank = nullptr;
}

bool SoundStream::fill(uint64_t from, uint64_t to, bool loop)
{
    if (vorbis == nullptr || frames == 0 || to < from || to - from > ringFrames)
        return false;
    const uint64_t last = loop ? UINT64_MAX : frames;
    if (to > last)
        return false;
    if (to <= end && from >= first)
        return true;
    // Far ahead of what the ring holds (a voice that went unheard): seek there.
    if (from > end + ringFrames)
        first = end = from;
    const uint64_t want = std::min(from + ringFrames, last);
    while (end < want) {
        const uint64_t inSound = end % frames;
        const uint64_t slot = end & (ringFrames - 1);
        // Each piece stops at the sound's end, so the next piece seeks to the start for the loop,
        // and at the ring's wrap, so one decode writes one contiguous block. For example, with
        // frames 10000 and end 8190, the slot is 8190 and the count is at most 2.
        const uint64_t count = std::min({want - end, frames - inSound, ringFrames - slot});
        if (decoderAt != start + inSound && !seek(start + inSound))
            return false;
        if (!decode(count))
            return false;
    }
    // Frames more than a ring behind end have been overwritten.
    first = std::max(first, end > ringFrames ? end - ringFrames : 0);
    // The compressed pages behind the decoder are read again only at a loop.
    bank->compressed(channelsOpened).dropPages(stb_vorbis_get_file_offset(vorbis));
    return from >= first;
}

bool SoundStream::seek(uint64_t frame)
{
    if (frame > UINT_MAX || stb_vorbis_seek(vorbis, static_cast<unsigned int>(frame)) == 0)
        return false;
    decoderAt = frame;
    return true;
}

bool SoundStream::decode(uint64_t count)
{
    int16_t* to = ring.data() + (end & (ringFrames - 1)) * channels;
    const int c = static_cast<int>(channels);
    const int got = stb_vorbis_get_samples_short_interleaved(vorbis, c, to, static_cast<int>(count) * c);
    if (got <= 0)
        return false;
    // got counts frames (samples per channel), so both counters advance in frames.
    end += static_cast<uint64_t>(got);
    decoderAt += static_cast<uint64_t>(got);
    return true;
}
