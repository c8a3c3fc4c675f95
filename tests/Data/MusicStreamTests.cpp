// The game's music and ambient loops played straight from the compressed
// banks: the mix is, sample for sample, the one the whole decoded bank gives.
#include "Common/AudioMixer.h"
#include "Data/SoundBank.h"

#include "Generated/AssetSounds.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

const std::filesystem::path binFolder = MORLICET_BIN_DIR;

// Decoding threads started by StartHeld wait until this is set.
std::atomic<bool> decodingAllowed{true};

// The game's bank opened as the game opens it, beside a bank over the same
// table whose every sound points into one decode of each whole stream.
class MusicStream : public ::testing::Test {
protected:
    int16_t* whole[2] = {};
    std::vector<SoundBuffer> decodedTable;
    SoundBank decoded;

    void SetUp() override
    {
        for (int bank = 0; bank < 2; ++bank) {
            File::Loaded file = File(binFolder / (bank == 0 ? "audio_mono.ogg" : "audio_stereo.ogg")).load();
            const uint32_t bytes = bank == 0 ? sound_bank_mono_bytes : sound_bank_stereo_bytes;
            ASSERT_EQ(DecodeVorbis(file, bank + 1, bytes, &whole[bank]), nullptr);
            file.unload();
        }
        decodedTable.assign(soundBank.sounds, soundBank.sounds + soundBank.soundCount);
        for (SoundBuffer& sound : decodedTable)
            sound.data = whole[sound.channels - 1] + sound.offset / 2;
        decoded.sounds = decodedTable.data();
        decoded.soundCount = decodedTable.size();

        soundBank.streamedBytes = streamedSoundBytes;
        soundBank.open({binFolder / "audio_mono", binFolder / "audio_stereo"});
    }

    void TearDown() override
    {
        decodingAllowed = true; // a test that stopped early leaves no decoding thread waiting
        soundBank.close();
        soundBank.streamedBytes = UINT64_MAX;
        std::free(whole[0]);
        std::free(whole[1]);
    }
};

uint32_t Index(int32_t sound)
{
    return soundBank.lookup(static_cast<uint32_t>(sound));
}

} // namespace

const int32_t streamedSounds[] = {
    Assets::Sound::music_konecdema, Assets::Sound::music_miseprohrana, Assets::Sound::music_misevyhrana,
    Assets::Sound::music_predmisi,  Assets::Sound::music_theme,        Assets::Sound::AirportTraffic,
    Assets::Sound::AtmoDesert1,     Assets::Sound::AtmoGrass01,        Assets::Sound::AtmoGrass02,
    Assets::Sound::AtmoSnow01,      Assets::Sound::cricket,            Assets::Sound::Finale01,
    Assets::Sound::rain2,           Assets::Sound::SaucerBackground1,  Assets::Sound::SaucerBackground2,
    Assets::Sound::SaucerBackground3, Assets::Sound::SaucerBackground4, Assets::Sound::tuckaGold,
    Assets::Sound::tuckaSilver,     Assets::Sound::thunder1,           Assets::Sound::thunder2,
};

// Whole pages of [from, from + bytes) that are resident.
size_t ResidentPages(const void* from, uint64_t bytes)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) / page * page;
    if (end <= first)
        return 0;
    std::vector<unsigned char> resident((end - first) / page);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0)
        return SIZE_MAX;
    size_t count = 0;
    for (const unsigned char r : resident)
        count += r & 1u;
    return count;
}

TEST_F(MusicStream, OnlyTheMusicTheAmbientLoopsAndTheThunderAreStreamedAndTheRestIsDecoded)
{
    uint64_t streamedCount = 0;
    for (uint32_t i = 0; i < soundBank.soundCount; ++i) {
        const SoundBuffer& sound = soundBank.sounds[i];
        if (soundBank.streamed(i)) {
            ++streamedCount;
            EXPECT_EQ(sound.data, nullptr) << i;
            // Passed over by the decoding: its room in the decoded bank (when
            // it lies before the bank's last decoded sound) is never touched.
            const auto* bankBytes = reinterpret_cast<const uint8_t*>(sound.channels == 1 ? soundBank.monoSamples
                                                                                         : soundBank.stereoSamples);
            if (sound.offset < soundBank.decodedBytes(sound.channels)) {
                EXPECT_EQ(ResidentPages(bankBytes + sound.offset, sound.samples * 2), 0u) << i;
            }
            continue;
        }
        ASSERT_NE(sound.data, nullptr) << i;
        EXPECT_EQ(std::memcmp(sound.data, decodedTable[i].data, sound.samples * 2), 0) << i;
    }
    for (const int32_t sound : streamedSounds)
        EXPECT_TRUE(soundBank.streamed(Index(sound))) << sound;
    EXPECT_EQ(streamedCount, std::size(streamedSounds));
    // The music is all of the stereo bank but its interface blip.
    EXPECT_LT(soundBank.decodedBytes(2), 64u << 10);
    EXPECT_EQ(soundBank.decodedBytes(1), sound_bank_mono_bytes);
    EXPECT_NE(soundBank.stereoMapping.data, nullptr); // the streams read them
    EXPECT_NE(soundBank.monoMapping.data, nullptr);
}

// Each case starts a track on two submixes, one over each bank, from a
// frame of its own, and mixes it for two seconds in buffers that end at
// every place of a chunk: over refills of the stream's ring, over the end
// of a looping track into its start, at other pitches, after going unheard
// for longer than the ring holds, and to the end of a track played once.
TEST_F(MusicStream, MixesSampleForSampleAsTheWholeDecode)
{
    struct Case {
        const char* name;
        int32_t track;
        int64_t fromEnd;   // frames before the track's end to start at; 0: at its start
        float pitch;
        bool loop;
        uint32_t unheard;  // frames the voice stays silent at first
    };
    const Case cases[] = {
        {"from the start", Assets::Sound::music_misevyhrana, 0, 1.0f, true, 0},
        {"over the loop", Assets::Sound::music_theme, 30011, 1.0f, true, 0},
        {"faster over the loop", Assets::Sound::music_predmisi, 50000, 1.7f, true, 0},
        {"slower after a silence", Assets::Sound::music_theme, 70000, 0.61f, true, 20000},
        {"played once to its end", Assets::Sound::music_miseprohrana, 40000, 1.0f, false, 0},
        {"an ambient loop over its loop", Assets::Sound::AtmoGrass01, 25013, 1.0f, true, 0},
        {"an ambient loop, faster, after a silence", Assets::Sound::cricket, 60000, 1.3f, true, 15000},
        {"an ambient loop from its start", Assets::Sound::rain2, 0, 0.8f, true, 0},
        {"a saucer's hum over its loop", Assets::Sound::SaucerBackground4, 20011, 1.0f, true, 0},
        {"a thunder played once to its end", Assets::Sound::thunder2, 30000, 0.9f, false, 0},
    };
    constexpr uint32_t bufferFrames = 1000;
    constexpr uint32_t buffers = 88;
    for (const Case& c : cases) {
        AudioSubmix streamedMix{"streamed"};
        AudioSubmix decodedMix{"decoded"};
        streamedMix.bank = &soundBank;
        decodedMix.bank = &decoded;
        SoundID ids[2];
        AudioSubmix* mixes[2] = {&streamedMix, &decodedMix};
        const uint32_t sound = Index(c.track);
        const uint64_t frames = soundBank.sounds[sound].samples / soundBank.sounds[sound].channels;
        for (int m = 0; m < 2; ++m) {
            mixes[m]->init(8);
            SoundParameters parameters;
            parameters.pitch = {c.pitch, c.pitch, 1.0f};
            parameters.gain = {0.0f, 0.0f, 60.0f};
            ids[m] = mixes[m]->playSound(sound, parameters, {c.loop, c.unheard > 0, false});
            ASSERT_NE(ids[m].generation, 0u) << c.name;
            if (c.fromEnd > 0)
                mixes[m]->voices[ids[m].index].position = static_cast<double>(frames - c.fromEnd);
        }
        ASSERT_NE(streamedMix.voices[ids[0].index].stream, nullptr) << c.name;
        double energy = 0.0;
        for (uint32_t b = 0; b < buffers; ++b) {
            if (c.unheard > 0 && b * bufferFrames >= c.unheard)
                for (int m = 0; m < 2; ++m)
                    mixes[m]->setSoundFlag(ids[m], SoundFlagType::Silent, false);
            // Buffers of 1000 frames, one of 999 now and then, so chunks end everywhere.
            const uint32_t n = bufferFrames - (b % 7 == 3 ? 1 : 0);
            streamedMix.mix(n);
            decodedMix.mix(n);
            ASSERT_EQ(streamedMix.mixBuffer, decodedMix.mixBuffer) << c.name << ", buffer " << b;
            for (const float value : streamedMix.mixBuffer)
                energy += std::fabs(value);
        }
        EXPECT_GT(energy, 0.0) << c.name; // music, not silence
        EXPECT_EQ(streamedMix.valid(ids[0]), c.loop) << c.name;
        EXPECT_EQ(decodedMix.valid(ids[1]), c.loop) << c.name;
    }
}

namespace {

SoundParameters FullGain()
{
    SoundParameters parameters;
    parameters.gain = {0.0f, 0.0f, 60.0f};
    return parameters;
}

struct HeldThread {
    void* (*run)(void*);
    void* argument;
};

void* RunOnceAllowed(void* held)
{
    const HeldThread thread = *static_cast<HeldThread*>(held);
    delete static_cast<HeldThread*>(held);
    while (!decodingAllowed.load())
        std::this_thread::yield();
    return thread.run(thread.argument);
}

int StartHeld(pthread_t* thread, void* (*run)(void*), void* argument)
{
    auto* held = new HeldThread{run, argument};
    const int error = pthread_create(thread, nullptr, RunOnceAllowed, held);
    if (error != 0)
        delete held;
    return error;
}

} // namespace

// The decoder of a streamed voice opens on the thread that asks for the
// sound, with its first frames decoded; mixing, over loops too, opens none.
TEST_F(MusicStream, TheDecoderOpensWherePlayIsAskedAndNeverWhileMixing)
{
    AudioSubmix mix{"game"};
    mix.bank = &soundBank;
    mix.init(8);
    const uint32_t sound = Index(Assets::Sound::AtmoSnow01);
    const SoundID id = mix.playSound(sound, FullGain(), {true, false, false});
    ASSERT_NE(id.generation, 0u);
    const SoundStream* stream = mix.voices[id.index].stream;
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->prepared());
    EXPECT_EQ(stream->openedCount(), 1u);
    mix.voices[id.index].position = static_cast<double>(soundBank.sounds[sound].samples - 5000);
    for (int b = 0; b < 20; ++b)
        mix.mix(1000);
    EXPECT_TRUE(mix.valid(id));
    EXPECT_EQ(mix.voices[id.index].passes, 1u);
    EXPECT_EQ(stream->openedCount(), 1u);
}

// Music asked for while its bank is still being checked waits, silent and
// where it is, without the mixing opening a decoder; the game thread
// prepares it once the bank has passed, and it then plays from its start.
TEST_F(MusicStream, AVoiceAskedForBeforeItsBankIsCheckedWaitsForTheGameThread)
{
    soundBank.close();
    decodingAllowed = false;
    soundBank.startOpening({binFolder / "audio_mono", binFolder / "audio_stereo"}, SoundBank::none, false, StartHeld);
    const uint32_t sound = Index(Assets::Sound::music_predmisi);
    AudioSubmix streamedMix{"streamed"};
    AudioSubmix decodedMix{"decoded"};
    streamedMix.bank = &soundBank;
    decodedMix.bank = &decoded;
    streamedMix.init(8);
    decodedMix.init(8);
    const SoundID id = streamedMix.playSound(sound, FullGain(), {true, false, false});
    ASSERT_NE(id.generation, 0u);
    const SoundStream* stream = streamedMix.voices[id.index].stream;
    ASSERT_NE(stream, nullptr);
    for (int b = 0; b < 5; ++b) {
        streamedMix.mix(1000);
        streamedMix.prepareStreams(); // the bank has not passed its checks
        for (const float value : streamedMix.mixBuffer)
            ASSERT_EQ(value, 0.0f);
    }
    EXPECT_EQ(streamedMix.voices[id.index].position, 0.0);
    EXPECT_FALSE(stream->prepared());
    EXPECT_EQ(stream->openedCount(), 0u);

    decodingAllowed = true;
    while (!soundBank.ready())
        std::this_thread::yield();
    soundBank.finishOpening();
    streamedMix.prepareStreams();
    EXPECT_TRUE(stream->prepared());
    EXPECT_EQ(stream->openedCount(), 1u);
    ASSERT_NE(decodedMix.playSound(sound, FullGain(), {true, false, false}).generation, 0u);
    for (int b = 0; b < 20; ++b) {
        streamedMix.mix(1000);
        decodedMix.mix(1000);
        ASSERT_EQ(streamedMix.mixBuffer, decodedMix.mixBuffer) << "buffer " << b;
    }
    EXPECT_EQ(stream->openedCount(), 1u);
}

// A submix lends at most streamLimit streams; a streamed sound beyond them
// is not played, as when every voice is taken, while decoded sounds still
// are, and a stream goes back to the submix with its voice.
TEST_F(MusicStream, StreamedVoicesShareAFewStreamsOfTheirSubmix)
{
    AudioSubmix mix{"game"};
    mix.bank = &soundBank;
    mix.init(16);
    const uint32_t loop = Index(Assets::Sound::AtmoGrass02);
    std::vector<SoundID> playing;
    for (size_t i = 0; i < AudioSubmix::streamLimit; ++i) {
        playing.push_back(mix.playSound(loop, FullGain(), {true, false, false}));
        ASSERT_NE(playing.back().generation, 0u) << i;
    }
    EXPECT_EQ(mix.playSound(loop, FullGain(), {true, false, false}).generation, 0u);
    EXPECT_NE(mix.playSound(Index(Assets::Sound::AcidSpit_1), FullGain(), {}).generation, 0u);

    mix.removeSound(playing[0]);
    EXPECT_EQ(mix.playSound(loop, FullGain(), {true, false, false}).generation, 0u); // until the frame's recycling
    mix.recycleFinishedSounds();
    const SoundID again = mix.playSound(loop, FullGain(), {true, false, false});
    ASSERT_NE(again.generation, 0u);
    EXPECT_TRUE(mix.voices[again.index].stream->prepared());
    EXPECT_EQ(mix.streams.size(), AudioSubmix::streamLimit);

    mix.stopAllSounds();
    EXPECT_EQ(mix.freeStreams.size(), AudioSubmix::streamLimit);
    for (const AudioSubmix::Channel& voice : mix.voices)
        EXPECT_EQ(voice.stream, nullptr);
}
