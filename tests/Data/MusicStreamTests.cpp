// The game's music played straight from the compressed bank: the mix is,
// sample for sample, the one the whole decoded bank gives.
#include "Common/AudioMixer.h"
#include "Data/SoundBank.h"

#include "Generated/AssetSounds.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path binFolder = MORLICET_BIN_DIR;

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

TEST_F(MusicStream, OnlyTheMusicIsStreamedAndTheRestIsDecoded)
{
    const int32_t music[] = {Assets::Sound::music_konecdema, Assets::Sound::music_miseprohrana,
                             Assets::Sound::music_misevyhrana, Assets::Sound::music_predmisi,
                             Assets::Sound::music_theme};
    uint64_t streamedCount = 0;
    for (uint32_t i = 0; i < soundBank.soundCount; ++i) {
        const SoundBuffer& sound = soundBank.sounds[i];
        if (soundBank.streamed(i)) {
            ++streamedCount;
            EXPECT_EQ(sound.data, nullptr) << i;
            continue;
        }
        ASSERT_NE(sound.data, nullptr) << i;
        EXPECT_EQ(std::memcmp(sound.data, decodedTable[i].data, sound.samples * 2), 0) << i;
    }
    for (const int32_t track : music)
        EXPECT_TRUE(soundBank.streamed(Index(track))) << track;
    EXPECT_EQ(streamedCount, std::size(music));
    // The music is all of the stereo bank but its interface blip.
    EXPECT_LT(soundBank.decodedBytes(2), 64u << 10);
    EXPECT_EQ(soundBank.decodedBytes(1), sound_bank_mono_bytes);
    EXPECT_NE(soundBank.stereoMapping.data, nullptr); // the streams read it
    EXPECT_EQ(soundBank.monoMapping.data, nullptr);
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
        const uint64_t frames = soundBank.sounds[sound].samples / 2;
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
