// Sections: LOCK | VOICES (game thread) | MIXING (audio thread) | MIXER
#include "Common/AudioMixer.h"

#include "Common/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The fade speed used when a ducking time is zero or less.
constexpr float infinity = std::numeric_limits<float>::infinity();

// The read rate of a voice: its pitch, or 0 when that is negative or not a
// finite number, so that no position ever becomes unusable.
double Rate(float pitch)
{
    return std::isfinite(pitch) && pitch > 0.0f ? static_cast<double>(pitch) : 0.0;
}

// Source frame for output frame i: the nearest lower sample, modulo frames.
uint64_t ReadIndex(double position, uint32_t i, double rate, uint64_t frames)
{
    const double framesD = static_cast<double>(frames);
    double p = position + static_cast<double>(i) * rate;
    // fmod runs only once the read passes the end: position 99.5, i 1, rate 1 and 100 frames give
    // 100.5, which wraps to 0.5 and index 0.
    if (p >= framesD)
        p = std::fmod(p, framesD);
    const uint64_t index = static_cast<uint64_t>(p);
    return index < frames ? index : frames - 1;
}

// Reads m frames from the read position on, frame i to to[i * stride].
template <uint64_t channels>
void ReadFrames(const int16_t* data, uint64_t frames, double position, double rate, float* to, uint32_t stride,
                uint32_t m)
{
    // Frame i goes to to[i * stride], so the same loop fills a lane block (stride laneCount) or a
    // voice slot (stride = channel count).
    for (uint32_t i = 0; i < m; ++i) {
        const uint64_t frame = ReadIndex(position, i, rate, frames);
        for (uint64_t c = 0; c < channels; ++c)
            to[static_cast<size_t>(i) * stride + c] = data[channels * frame + c];
    }
}

// The frame of a streamed voice that output frame i reads (the one
// ReadIndex gives), counted across the passes of a looping sound.
uint64_t StreamFrame(const AudioSubmix::Channel& voice, uint32_t i, double rate, uint64_t frames)
{
    // Example: 100 frames, passes 2, position 90, i 20, rate 1 gives 110, which wraps, so the
    // frame is 3 * 100 + 10 = 310.
    const bool wrapped = voice.position + static_cast<double>(i) * rate >= static_cast<double>(frames);
    return (voice.passes + (wrapped ? 1 : 0)) * frames + ReadIndex(voice.position, i, rate, frames);
}

// ReadFrames for a streamed voice: the same frames, from its stream.
template <uint64_t channels>
void ReadStreamFrames(const AudioSubmix::Channel& voice, uint64_t frames, double rate, float* to, uint32_t stride,
                      uint32_t m)
{
    for (uint32_t i = 0; i < m; ++i) {
        const int16_t* frame = voice.stream->frame(StreamFrame(voice, i, rate, frames));
        for (uint64_t c = 0; c < channels; ++c)
            to[static_cast<size_t>(i) * stride + c] = frame[c];
    }
}

// Adds one voice's chunk, read stride floats per frame, to the mix.
template <uint32_t stride, uint32_t right>
void AddVoice(const AudioSubmix::VoiceChunk& chunk, float* out)
{
    const float* s = chunk.samples;
    for (uint32_t i = 0; i < chunk.frames; ++i) {
        // The left sample is weighted by leftGain and the sample at offset right by rightGain;
        // with right 0 a mono voice feeds both sides.
        out[2 * i] += s[i * stride] * chunk.leftGain;
        out[2 * i + 1] += s[i * stride + right] * chunk.rightGain;
    }
}

// Whether every frame that m output frames read from the position on is
// decoded already (a read that wraps around needs the whole sound).
bool Decoded(const SoundBank& bank, uint32_t sound, uint64_t frames, double position, double rate, uint32_t m)
{
    const uint64_t decoded = bank.decodedFrames(sound);
    // A fully decoded sound covers any read, including one that wraps.
    if (decoded >= frames)
        return true;
    const double last = position + static_cast<double>(m - 1) * rate;
    // One decoded frame is held back: with 50 frames decoded, a read may end at frame 48. From
    // position 40 with m 10 and rate 1 the read ends at 49, so the voice waits.
    return last < static_cast<double>(decoded) - 1.0;
}

void End(AudioSubmix::Channel& voice)
{
    // Only the generation is cleared, and the voice keeps its sound. This lets
    // recycleFinishedSounds on the game thread take back its stream and return the slot, so the
    // audio thread never touches the free lists.
    voice.generation = 0;
}

float Peak(const float* samples, uint32_t frames, uint32_t channel, float peak)
{
    // The peak is carried in and out, so it accumulates over the chunks since prepare reset it.
    for (uint32_t i = 0; i < frames; ++i)
        peak = std::max(peak, std::fabs(samples[2 * i + channel]));
    return peak;
}

} // namespace

// ============================================================== LOCK

std::recursive_mutex& AudioSubmix::lock()
{
    // One lock for the mixer and every submix. It is recursive because mix, prepare, mixChunk and
    // the calls on children take it again while it is held.
    static std::recursive_mutex audioLock;
    return audioLock;
}

// ============================================================== VOICES (game thread)

void AudioSubmix::init(uint8_t voiceCount)
{
    const Guard hold(lock());
    // Fresh voices hold no stream, so clearing the stream pool after this leaves no voice pointing
    // into it.
    voices.assign(voiceCount, Channel{});
    streams.clear();
    freeStreams.clear();
    // Reserving every index up front means pushing free indices never allocates.
    freeVoices.reserve(voiceCount);
    mixBuffer.reserve(reservedFloats);
    sizeScratch();
    resetChannels();
}

void AudioSubmix::resetChannels()
{
    const Guard hold(lock());
    freeVoices.clear();
    for (size_t i = 0; i < voices.size(); ++i) {
        voices[i].generation = 0;
        voices[i].sound = noSound;
        takeBackStream(voices[i]);
        // Indices are pushed in ascending order and playSound takes them from the back, so the
        // highest free index is used first.
        freeVoices.push_back(static_cast<uint8_t>(i));
    }
    // The next play gets generation 1.
    playCounter = 0;
}

SoundStream* AudioSubmix::lendStream()
{
    // The pool grows only when every stream is lent, and never past streamLimit; streams owns
    // them, while freeStreams holds pointers to those not lent.
    if (freeStreams.empty() && streams.size() < streamLimit) {
        streams.push_back(std::make_unique<SoundStream>());
        freeStreams.push_back(streams.back().get());
    }
    if (freeStreams.empty())
        return nullptr;
    SoundStream* stream = freeStreams.back();
    freeStreams.pop_back();
    return stream;
}

void AudioSubmix::takeBackStream(Channel& voice)
{
    if (voice.stream == nullptr)
        return;
    // The stream is released before it goes back to the pool.
    voice.stream->release();
    freeStreams.push_back(voice.stream);
    voice.stream = nullptr;
}

SoundID AudioSubmix::playSound(uint32_t sound, const SoundParameters& parameters, const SoundFlags& flags)
{
    SoundID id;
    SoundStream* stream = nullptr;
    {
        const Guard hold(lock());
        if (sound == noSound || bank == nullptr || sound >= bank->soundCount || freeVoices.empty())
            return {};
        // A streamed sound with no free stream fails before a voice is taken, so no slot is lost.
        if (bank->streamed(sound) && (stream = lendStream()) == nullptr)
            return {};
        const uint8_t index = freeVoices.back();
        freeVoices.pop_back();
        Channel& voice = voices[index];
        voice.sound = sound;
        voice.position = 0.0;
        voice.parameters = parameters;
        voice.flags = flags;
        // Both filters start as off, so if one is on for the first chunk, begin clears its state.
        voice.lowPass.offWeight = 1.0f;
        voice.highPass.offWeight = 1.0f;
        voice.passes = 0;
        voice.stream = stream;
        // The generation tells this play apart from earlier plays of the same slot; 0 marks a slot
        // with nothing playing.
        voice.generation = ++playCounter;
        id = {index, voice.generation};
    }
    // Outside the lock: the audio thread mixes on meanwhile, leaving this
    // voice waiting until its stream is handed over.
    if (stream != nullptr && bank->streamReady(sound))
        stream->prepare(*bank, sound, id.generation);
    return id;
}

void AudioSubmix::stopAllSounds()
{
    const Guard hold(lock());
    for (AudioSubmix* child : children)
        if (child)
            child->stopAllSounds();
    resetChannels();
}

void AudioSubmix::recycleFinishedSounds()
{
    const Guard hold(lock());
    for (AudioSubmix* child : children)
        if (child)
            child->recycleFinishedSounds();
    for (size_t i = 0; i < voices.size(); ++i) {
        Channel& voice = voices[i];
        // Generation 0 with a sound still set marks a voice that was ended; only here does its
        // slot return to the free list.
        if (voice.generation == 0 && voice.sound != noSound) {
            voice.sound = noSound;
            takeBackStream(voice);
            freeVoices.push_back(static_cast<uint8_t>(i));
        }
    }
}

void AudioSubmix::prepareStreams()
{
    struct Waiting {
        SoundStream* stream;
        uint32_t sound;
        uint64_t generation;
    };
    // Waiting streams are gathered under the lock and prepared after it is released, so preparing
    // does not stall the audio thread.
    std::vector<Waiting> waiting;
    std::vector<AudioSubmix*> submixes;
    {
        const Guard hold(lock());
        // Children are copied so the list can be walked after the lock is released.
        submixes = children;
        for (const Channel& voice : voices)
            if (voice.stream != nullptr && voice.generation != 0 && !voice.stream->prepared() &&
                bank->streamReady(voice.sound))
                waiting.push_back({voice.stream, voice.sound, voice.generation});
    }
    // Only this thread takes a stream back from its voice, so each stays
    // lent while it is prepared.
    for (const Waiting& w : waiting)
        w.stream->prepare(*bank, w.sound, w.generation);
    for (AudioSubmix* child : submixes)
        if (child)
            child->prepareStreams();
}

const AudioSubmix::Channel* AudioSubmix::find(SoundID id) const
{
    // A handle of another submix may name an index this one lacks.
    if (id.generation == 0 || id.index >= voices.size())
        return nullptr;
    const Channel& voice = voices[id.index];
    return voice.generation == id.generation ? &voice : nullptr;
}

AudioSubmix::Channel* AudioSubmix::find(SoundID id)
{
    return const_cast<Channel*>(std::as_const(*this).find(id));
}

bool AudioSubmix::valid(SoundID id) const
{
    const Guard hold(lock());
    return find(id) != nullptr;
}

void AudioSubmix::setSoundParameter(SoundID id, SoundParameterType type, const SoundFaderTarget& target)
{
    const Guard hold(lock());
    Channel* voice = find(id);
    if (!voice)
        return;
    // Any type other than Pitch selects the pan.
    SoundParameter& parameter =
        type == SoundParameterType::Pitch ? voice->parameters.pitch : voice->parameters.pan;
    parameter.target = target.target;
    // Without a fade the value jumps; with one, only the target moves, and step carries current
    // toward it chunk by chunk.
    if (!target.fade)
        parameter.current = target.target;
}

void AudioSubmix::setSoundGain(SoundID id, const SoundGainTarget& target)
{
    const Guard hold(lock());
    Channel* voice = find(id);
    if (!voice)
        return;
    GainParameter& gain = voice->parameters.gain;
    gain.target = target.target;
    // A rate of zero or less keeps the previous fade rate; the same rule holds for the cutoff
    // below.
    if (target.dbPerSecond > 0.0f)
        gain.dbPerSecond = target.dbPerSecond;
    if (!target.fade)
        gain.current = target.target;
}

void AudioSubmix::setSoundFilter(SoundID id, AudioFilter::Mode mode, const SoundFilterTarget& target)
{
    const Guard hold(lock());
    Channel* voice = find(id);
    if (!voice)
        return;
    FrequencyParameter& cutoff =
        mode == AudioFilter::LowPass ? voice->parameters.lowPass : voice->parameters.highPass;
    cutoff.target = target.target;
    if (target.octavesPerSecond > 0.0f)
        cutoff.octavesPerSecond = target.octavesPerSecond;
    if (!target.fade)
        cutoff.current = target.target;
}

void AudioSubmix::setSoundFlag(SoundID id, SoundFlagType type, bool value)
{
    const Guard hold(lock());
    Channel* voice = find(id);
    if (!voice)
        return;
    switch (type) {
    case SoundFlagType::Loop: voice->flags.loop = value; break;
    case SoundFlagType::Silent: voice->flags.silent = value; break;
    case SoundFlagType::Paused: voice->flags.paused = value; break;
    }
}

bool AudioSubmix::removeSound(SoundID id)
{
    const Guard hold(lock());
    Channel* voice = find(id);
    if (!voice)
        return false;
    End(*voice);
    return true;
}

float AudioSubmix::getSoundGain(SoundID id) const
{
    const Guard hold(lock());
    const Channel* voice = find(id);
    // An unknown handle reads as silence.
    return voice ? voice->parameters.gain.current : GainParameter::silenceDb;
}

float AudioSubmix::getSoundParameter(SoundID id, SoundParameterType type) const
{
    const Guard hold(lock());
    const Channel* voice = find(id);
    if (!voice)
        return 0.0f;
    return type == SoundParameterType::Pitch ? voice->parameters.pitch.current
                                             : voice->parameters.pan.current;
}

float AudioSubmix::getSoundFilter(SoundID id, AudioFilter::Mode mode) const
{
    const Guard hold(lock());
    const Channel* voice = find(id);
    // An unknown handle reads as a filter that is off: highest for the low-pass, lowest for the
    // high-pass.
    if (mode == AudioFilter::LowPass)
        return voice ? voice->parameters.lowPass.current : FrequencyParameter::highest;
    return voice ? voice->parameters.highPass.current : FrequencyParameter::lowest;
}

bool AudioSubmix::getSoundFlag(SoundID id, SoundFlagType type) const
{
    const Guard hold(lock());
    const Channel* voice = find(id);
    if (!voice)
        return false;
    switch (type) {
    case SoundFlagType::Loop: return voice->flags.loop;
    case SoundFlagType::Silent: return voice->flags.silent;
    case SoundFlagType::Paused: return voice->flags.paused;
    }
    return false;
}

int AudioSubmix::getSoundState(SoundID id) const
{
    const Guard hold(lock());
    const Channel* voice = find(id);
    if (!voice)
        return 0;
    // State codes, by priority: 3 paused, then 4 silent, then 2 looping or 1 playing; 0 is an
    // unknown handle.
    if (voice->flags.paused)
        return 3;
    if (voice->flags.silent)
        return 4;
    return voice->flags.loop ? 2 : 1;
}

bool AudioSubmix::isPlaying() const
{
    const Guard hold(lock());
    // A muted or paused submix counts as not playing, whatever its children do; stepDucking relies
    // on this for its sidechain.
    if (muted || paused)
        return false;
    for (const Channel& voice : voices)
        if (voice.generation != 0 && voice.sound != noSound && !voice.flags.paused && !voice.flags.silent)
            return true;
    for (const AudioSubmix* child : children)
        if (child && child->isPlaying())
            return true;
    return false;
}

void AudioSubmix::setMonitoringRecursive(bool on)
{
    const Guard hold(lock());
    metering = on;
    for (AudioSubmix* child : children)
        if (child)
            child->setMonitoringRecursive(on);
}

unsigned AudioSubmix::countActiveChannels() const
{
    const Guard hold(lock());
    // voicesMixed comes from the last chunk mixed, not from the whole buffer.
    unsigned count = voicesMixed;
    for (const AudioSubmix* child : children)
        if (child)
            count += child->countActiveChannels();
    return count;
}

// ============================================================== MIXING (audio thread)

void AudioSubmix::prepare(uint32_t frames)
{
    const Guard hold(lock());
    // Growing fills with zeros and keeps existing samples; mixChunk clears its own range in any
    // case.
    mixBuffer.resize(2 * static_cast<size_t>(frames), 0.0f);
    peakLeft = 0.0f;
    peakRight = 0.0f;
    for (AudioSubmix* child : children)
        if (child)
            child->prepare(frames);
}

void AudioSubmix::mix(uint32_t frames)
{
    const Guard hold(lock());
    prepare(frames);
    // The last chunk may be shorter: 600 frames with chunks of 256 would give 256, 256 and 88.
    for (uint32_t offset = 0; offset < frames; offset += chunkFrames)
        mixChunk(offset, std::min(chunkFrames, frames - offset));
}

void AudioSubmix::stepDucking()
{
    if (!sidechain)
        return;
    const bool playing = sidechain->isPlaying();
    const float time = playing ? duckAttack : duckRelease;
    // The negated test also treats a NaN time as instant.
    const bool instant = !(time > 0.0f);
    duckGain.target = playing ? duckLevel : 0.0f;
    // The full duck depth is spread over the time: a level of -12 dB with a 0.5 s attack fades at
    // 24 dB per second.
    duckGain.dbPerSecond = instant ? infinity : std::fabs(duckLevel) / time;
    const float span = duckCutoff < 20.0f ? std::log2(1000.0f)
                                           : std::log2(20000.0f / std::min(20000.0f, duckCutoff));
    duckLowPass.target = playing ? duckCutoff : 20000.0f;
    duckLowPass.octavesPerSecond = instant ? infinity : span / time;
}

void AudioSubmix::mixChunk(uint32_t offset, uint32_t frames)
{
    const Guard hold(lock());
    // mixBuffer is grown here when needed, so mixChunk works even without a prior mix or prepare.
    const uint32_t n = std::min(frames, chunkFrames);
    if (mixBuffer.size() < 2 * (static_cast<size_t>(offset) + n))
        mixBuffer.resize(2 * (static_cast<size_t>(offset) + n), 0.0f); // mixed without prepare
    if (voiceChunks.size() < voices.size())
        sizeScratch(); // mixed without init
    // Fades move once per chunk by the chunk's duration, in seconds.
    const double dt = static_cast<double>(n) / static_cast<double>(sampleRate);
    const float rate = static_cast<float>(sampleRate);

    gain.step(dt);
    lowPass.step(dt);
    highPass.step(dt);
    stepDucking();
    duckGain.step(dt);
    duckLowPass.step(dt);
    // The lower of the ducking cutoff and the submix's own low-pass wins.
    lowPassFilter.cutoff = std::min(duckLowPass.current, lowPass.current);
    highPassFilter.cutoff = highPass.current;

    const float total = gain.linear() * duckGain.linear();
    // The negated test catches a zero, negative or NaN total gain.
    const bool silent = !(total > 0.0f) || muted;

    float* out = mixBuffer.data() + 2 * static_cast<size_t>(offset);
    std::fill(out, out + 2 * n, 0.0f);
    // Voices advance even while silent; they are only not heard.
    voicesMixed = mixVoices(out, n, silent);
    mixChildren(out, offset, n, silent);

    // Filters run even on a silent chunk, so their on and off state keeps pace; begin skips the
    // work while a filter stays off.
    lowPassFilter.process2(out, n, rate);
    highPassFilter.process2(out, n, rate);
    // A silent chunk is all zeros already, and a gain of exactly 1 changes nothing, so both skip
    // the multiply.
    if (!silent && total != 1.0f)
        for (uint32_t i = 0; i < 2 * n; ++i)
            out[i] *= total;
    if (metering) {
        // Peaks grow across the chunks of one mix and are reset in prepare.
        peakLeft = Peak(out, n, 0, peakLeft);
        peakRight = Peak(out, n, 1, peakRight);
    }
    // Counted even for silent chunks.
    framesMixed += n;
}

// Room for every voice's chunk: the lane blocks first, then one slot per voice.
void AudioSubmix::sizeScratch()
{
    // Rounds up: 5 voices with 4 lanes need 2 blocks.
    const size_t blocks = (voices.size() + AudioFilter::laneCount - 1) / AudioFilter::laneCount;
    // The lane blocks come first in scratch, then one slot of scratchFloats per voice. readVoice
    // and filterVoices compute addresses from this layout.
    scratch.assign(blocks * laneBlockFloats + voices.size() * scratchFloats, 0.0f);
    voiceChunks.assign(voices.size(), VoiceChunk{});
    laneBlocks.assign(blocks, LaneBlock{});
}

uint8_t AudioSubmix::mixVoices(float* out, uint32_t frames, bool silent)
{
    const double dt = static_cast<double>(frames) / static_cast<double>(sampleRate);
    for (Channel& voice : voices) {
        if (voice.generation == 0 || voice.sound == noSound || voice.flags.paused)
            continue;
        SoundParameters& p = voice.parameters;
        // Fades step once per chunk before any voice is read; paused voices keep their values.
        p.pitch.step(dt);
        p.pan.step(dt);
        p.gain.step(dt);
        p.lowPass.step(dt);
        p.highPass.step(dt);
    }
    uint8_t mixed = 0;
    uint32_t laned = 0;
    uint32_t slotted = 0;
    for (size_t i = 0; i < voices.size(); ++i) {
        Channel& voice = voices[i];
        // Every chunk is reset, so a voice not read this time is not added from stale data.
        voiceChunks[i] = VoiceChunk{};
        if (voice.generation != 0 && voice.sound != noSound && !voice.flags.paused)
            readVoice(voice, voiceChunks[i], frames, silent, laned, slotted, mixed);
    }
    // Filtering waits until every voice is read, so the lane blocks are filled before they run.
    filterVoices(laned, frames);
    addVoices(out);
    return mixed;
}

void AudioSubmix::readVoice(Channel& voice, VoiceChunk& chunk, uint32_t n, bool silent, uint32_t& laned,
                            uint32_t& slotted, uint8_t& mixed)
{
    // With no bank, or a sound index past its end, the voice ends.
    if (bank == nullptr || voice.sound >= bank->soundCount) {
        End(voice);
        return;
    }
    const SoundBuffer& sound = bank->sounds[voice.sound];
    const uint64_t channels = sound.channels;
    const uint64_t frames = channels > 0 ? sound.samples / channels : 0;
    if (frames == 0) {
        End(voice); // nothing to read: never divide or index by an empty sound
        return;
    }
    const double rate = Rate(voice.parameters.pitch.current);

    // Output frames: a voice that does not loop stops at its last frame,
    // also when it reads faster than one source frame per output frame.
    uint32_t m = n;
    if (!voice.flags.loop) {
        const double left = static_cast<double>(frames) - voice.position;
        if (!(left > 0.0)) {
            End(voice);
            return;
        }
        // Example: 10.5 frames left with n 256 gives 10; at rate 2, ceil(10.5 / 2) = 6 output
        // frames. With less than one frame left, m is 0 and the voice ends.
        double count = left >= n ? n : std::floor(left);
        if (rate > 1.0)
            count = std::min(count, std::ceil(left / rate));
        m = static_cast<uint32_t>(count);
        if (m == 0) {
            End(voice);
            return;
        }
    }

    // Samples still being decoded, or a stream not yet prepared (its bank
    // still being checked): the voice waits, silent, where it is.
    if (voice.stream != nullptr ? !voice.stream->prepared()
                                : !Decoded(*bank, voice.sound, frames, voice.position, rate, m))
        return;

    const float g = voice.parameters.gain.linear();
    // A voice is heard only when it is audible, has one or two channels and has data, either in
    // the bank or from a stream. A voice that is not heard still advances below.
    chunk.heard = !voice.flags.silent && g > 0.0f && !silent && (channels == 1 || channels == 2) &&
                  (sound.data != nullptr || voice.stream != nullptr);
    // Only streamed voices that will be heard are filled.
    if (chunk.heard && voice.stream != nullptr && !fillStream(voice, frames, rate, m)) {
        chunk.heard = false;
        End(voice); // the stream cannot be decoded
        return;
    }
    if (chunk.heard) {
        const float pan = voice.parameters.pan.current;
        const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
        // Pan only cuts the opposite side: pan 0.5 gives left 0.5 g and right g; pan 0 gives g on
        // both.
        chunk.leftGain = (1.0f - std::max(p, 0.0f)) * g;
        chunk.rightGain = (1.0f - std::max(-p, 0.0f)) * g;
        chunk.frames = m;
        voice.lowPass.cutoff = voice.parameters.lowPass.current;
        voice.highPass.cutoff = voice.parameters.highPass.current;
        float lowWeights[2] = {};
        float highWeights[2] = {};
        // begin runs each chunk for heard voices, so offWeight tracks whether the filter was on
        // for this voice's previous heard chunk.
        const bool lowOn = voice.lowPass.begin(lowWeights[0], lowWeights[1]);
        const bool highOn = voice.highPass.begin(highWeights[0], highWeights[1]);
        // Lanes take only mono chunks of full length with a filter on, because runLanes needs
        // equal lengths. Lane 0 starts each block afresh.
        if (channels == 1 && m == n && (lowOn || highOn)) {
            const uint32_t lane = laned % AudioFilter::laneCount;
            LaneBlock& block = laneBlocks[laned / AudioFilter::laneCount];
            if (lane == 0)
                block = LaneBlock{};
            block.lowPass.filters[lane] = lowOn ? &voice.lowPass : nullptr;
            block.lowPass.w0[lane] = lowWeights[0];
            block.lowPass.w1[lane] = lowWeights[1];
            block.highPass.filters[lane] = highOn ? &voice.highPass : nullptr;
            block.highPass.w0[lane] = highWeights[0];
            block.highPass.w1[lane] = highWeights[1];
            // Frame i of this voice is at i * laneCount floats past its lane.
            chunk.samples = scratch.data() + (laned / AudioFilter::laneCount) * laneBlockFloats + lane;
            chunk.stride = AudioFilter::laneCount;
            ++laned;
        } else {
            // Slots follow the lane blocks, one per voice that is not laned.
            chunk.samples = scratch.data() + laneBlocks.size() * laneBlockFloats + slotted * scratchFloats;
            chunk.stride = static_cast<uint32_t>(channels);
            // A mono voice has offset 0 and stride 1.
            chunk.rightOffset = static_cast<uint32_t>(channels - 1);
            chunk.lowPassOn = lowOn;
            chunk.highPassOn = highOn;
            std::copy(lowWeights, lowWeights + 2, chunk.lowPassWeights);
            std::copy(highWeights, highWeights + 2, chunk.highPassWeights);
            ++slotted;
        }
        if (voice.stream != nullptr && channels == 1)
            ReadStreamFrames<1>(voice, frames, rate, chunk.samples, chunk.stride, m);
        else if (voice.stream != nullptr)
            ReadStreamFrames<2>(voice, frames, rate, chunk.samples, chunk.stride, m);
        else if (channels == 1)
            ReadFrames<1>(sound.data, frames, voice.position, rate, chunk.samples, chunk.stride, m);
        else
            ReadFrames<2>(sound.data, frames, voice.position, rate, chunk.samples, chunk.stride, m);
    }

    // Counts every voice read this chunk, heard or not.
    ++mixed;
    const double framesD = static_cast<double>(frames);
    const double next = voice.position + static_cast<double>(m) * rate;
    if (voice.flags.loop) {
        if (next >= framesD)
            voice.passes += static_cast<uint64_t>(next / framesD);
        voice.position = std::fmod(next, framesD);
    } else if (next >= framesD) {
        // A voice that does not loop ends clamped at its last frame.
        voice.position = framesD;
        End(voice);
    } else {
        voice.position = next;
    }
}

// Makes the frames that m output frames of a streamed voice read available.
bool AudioSubmix::fillStream(Channel& voice, uint64_t frames, double rate, uint32_t m)
{
    // serve runs first, then fill covers the frames this chunk reads; to is one past the last.
    voice.stream->serve(*bank, voice.sound, voice.generation);
    const uint64_t from = StreamFrame(voice, 0, rate, frames);
    const uint64_t to = StreamFrame(voice, m - 1, rate, frames) + 1;
    return voice.stream->fill(from, to, voice.flags.loop);
}

// Each voice's low-pass, then its high-pass: the lane blocks several voices
// at a time, the others one by one.
void AudioSubmix::filterVoices(uint32_t laned, uint32_t frames)
{
    const float rate = static_cast<float>(sampleRate);
    const uint32_t blocks = (laned + AudioFilter::laneCount - 1) / AudioFilter::laneCount;
    // Only blocks that got a voice this chunk are run.
    for (uint32_t b = 0; b < blocks; ++b)
        AudioFilter::runLanes(laneBlocks[b].lowPass, laneBlocks[b].highPass, scratch.data() + b * laneBlockFloats,
                              frames, rate);
    for (size_t i = 0; i < voices.size(); ++i) {
        const VoiceChunk& chunk = voiceChunks[i];
        if (!chunk.heard)
            continue; // laned voices carry no filter flags of their own
        Channel& voice = voices[i];
        if (chunk.lowPassOn)
            voice.lowPass.run(chunk.samples, chunk.frames, chunk.stride, rate, chunk.lowPassWeights[0],
                              chunk.lowPassWeights[1]);
        if (chunk.highPassOn)
            voice.highPass.run(chunk.samples, chunk.frames, chunk.stride, rate, chunk.highPassWeights[0],
                               chunk.highPassWeights[1]);
    }
}

void AudioSubmix::addVoices(float* out) const
{
    for (const VoiceChunk& chunk : voiceChunks) {
        if (!chunk.heard)
            continue;
        // Stride laneCount means a laned mono voice; stride 2 is a stereo slot, and anything else
        // a mono slot.
        if (chunk.stride == AudioFilter::laneCount)
            AddVoice<AudioFilter::laneCount, 0>(chunk, out);
        else if (chunk.stride == 2)
            AddVoice<2, 1>(chunk, out);
        else
            AddVoice<1, 0>(chunk, out);
    }
}

void AudioSubmix::mixChildren(float* out, uint32_t offset, uint32_t frames, bool silent)
{
    for (AudioSubmix* child : children) {
        // Paused children are neither mixed nor advanced. A silent parent still mixes its
        // children, so they advance, but it does not add them.
        if (!child || child->paused)
            continue;
        child->mixChunk(offset, frames);
        if (silent)
            continue;
        const float* in = child->mixBuffer.data() + 2 * static_cast<size_t>(offset);
        for (uint32_t i = 0; i < 2 * frames; ++i)
            out[i] += in[i];
    }
}

// ============================================================== MIXER

void AudioMixer::mixLimited(uint32_t frames)
{
    // The mix is limited before the tap, so recording gets what is played, still on the 16-bit
    // scale.
    mix(frames);
    limiter.process2(mixBuffer.data(), frames);
    if (AudioTap* recording = tap.load(std::memory_order_acquire))
        recording->push(mixBuffer.data(), frames);
}

void AudioMixer::refill(float* output, uint32_t frames)
{
    if (output == nullptr)
        return;
    const Guard hold(lock());
    constexpr float scale = 1.0f / 32768.0f;
    for (uint32_t done = 0; done < frames;) {
        // Each piece is mixed into mixBuffer from index 0 and copied out before the next piece
        // overwrites it.
        const uint32_t piece = std::min(frames - done, maxBufferFrames);
        mixLimited(piece);
        float* to = output + 2 * static_cast<size_t>(done);
        for (uint32_t i = 0; i < 2 * piece; ++i)
            to[i] = mixBuffer[i] * scale;
        done += piece;
    }
}

void AudioMixer::refill(int16_t* output, uint32_t frames)
{
    if (output == nullptr)
        return;
    const Guard hold(lock());
    for (uint32_t done = 0; done < frames;) {
        const uint32_t piece = std::min(frames - done, maxBufferFrames);
        mixLimited(piece);
        int16_t* to = output + 2 * static_cast<size_t>(done);
        for (uint32_t i = 0; i < 2 * piece; ++i) {
            // Truncation toward zero; the clamp guards a limiter set above full scale.
            const float value = std::isnan(mixBuffer[i]) ? 0.0f : std::clamp(mixBuffer[i], -32768.0f, 32767.0f);
            to[i] = static_cast<int16_t>(value);
        }
        done += piece;
    }
}
