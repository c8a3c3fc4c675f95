// The game's sound bank over the generated table and the shipped files.
#include "Data/SoundBank.h"

#include "Generated/AssetSounds.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

// Before any open, the global bank already carries the generated table's totals and counts, while
// no sample memory is mapped yet.
TEST(SoundBankGlobal, StartsClosedOverTheGeneratedTable)
{
    EXPECT_EQ(soundBank.format, 1);
    EXPECT_EQ(soundBank.expectedMonoBytes, sound_bank_mono_bytes);
    EXPECT_EQ(soundBank.expectedStereoBytes, sound_bank_stereo_bytes);
    EXPECT_EQ(soundBank.soundCount, 274u);
    EXPECT_EQ(soundBank.idCount, 274u);
    EXPECT_EQ(soundBank.monoSamples, nullptr);
    // lookup turns a sound id into its index in the table: the first id gives 0, the last gives
    // 273, and ids the table does not hold give SoundBank::none.
    EXPECT_EQ(soundBank.lookup(Assets::Sound::AcidHitCharacter1), 0u);
    EXPECT_EQ(soundBank.lookup(Assets::Sound::use_nothing_2), 273u);
    EXPECT_EQ(soundBank.lookup(938), SoundBank::none);
    EXPECT_EQ(soundBank.lookup(1213), SoundBank::none);
}

TEST(SoundBankGlobal, OpensTheShippedBanksAndEverySoundLiesInItsBank)
{
    const std::filesystem::path folder = MORLICET_BIN_DIR;
    // Each sound must lie wholly inside the bank that matches its channel count.
    soundBank.open({folder / "audio_mono", folder / "audio_stereo"});
    for (size_t i = 0; i < soundBank.soundCount; ++i) {
        const SoundBuffer& sound = soundBank.sounds[i];
        ASSERT_NE(sound.data, nullptr) << i;
        const int16_t* base = sound.channels == 1 ? soundBank.monoSamples : soundBank.stereoSamples;
        const uint64_t bytes = sound.channels == 1 ? soundBank.expectedMonoBytes : soundBank.expectedStereoBytes;
        EXPECT_GE(sound.data, base) << i;
        // The expected byte size is halved to count int16 values, so a sound ending exactly at the
        // bank's last sample still passes.
        EXPECT_LE(sound.data + sound.samples, base + bytes / 2) << i;
    }
    const SoundBuffer& blip = soundBank.sounds[soundBank.lookup(Assets::Sound::MenuBlip)];
    EXPECT_EQ(blip.channels, 2);
    soundBank.close();
    // After close, the sounds' data pointers are null again; the first sound is checked.
    EXPECT_EQ(soundBank.sounds[0].data, nullptr);
}

// Whichever sound is decoded first, on a thread of its own from the middle
// of its bank, every sound ends up sample for sample as one decode of each
// whole stream gives it.
TEST(SoundBankGlobal, EverySoundDecodesAlikeWhicheverComesFirst)
{
    const std::filesystem::path folder = MORLICET_BIN_DIR;
    int16_t* whole[2] = {};
    // whole[0] holds the mono reference and whole[1] the stereo one, decoded with bank + 1
    // channels, so a sound's channels - 1 selects its bank.
    for (int bank = 0; bank < 2; ++bank) {
        File::Loaded file = File(folder / (bank == 0 ? "audio_mono.ogg" : "audio_stereo.ogg")).load();
        const uint32_t bytes = bank == 0 ? sound_bank_mono_bytes : sound_bank_stereo_bytes;
        ASSERT_EQ(DecodeVorbis(file, bank + 1, bytes, &whole[bank]), nullptr);
        file.unload();
    }
    const struct {
        const char* name;
        uint32_t first;
    } cases[] = {
        {"the menu's music", soundBank.lookup(Assets::Sound::music_theme)},
        {"a mono sound", soundBank.lookup(Assets::Sound::AlienVoiceIdle_1)},
        {"none", SoundBank::none},
    };
    for (const auto& c : cases) {
        soundBank.startOpening({folder / "audio_mono", folder / "audio_stereo"}, c.first);
        while (!soundBank.ready())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // finishOpening is called only once ready() reports true, polled every 5 ms.
        soundBank.finishOpening();
        for (uint32_t i = 0; i < soundBank.soundCount; ++i) {
            const SoundBuffer& sound = soundBank.sounds[i];
            // offset counts bytes, so halving it gives the sample index: a stereo sound at offset
            // 4000 starts at whole[1] + 2000.
            const int16_t* expected = whole[sound.channels - 1] + sound.offset / 2;
            ASSERT_EQ(std::memcmp(sound.data, expected, sound.samples * 2), 0) << c.name << ", sound " << i;
            // decodedFrames counts frames, not samples: a stereo sound of 8000 samples must report
            // 4000.
            ASSERT_EQ(soundBank.decodedFrames(i), sound.samples / sound.channels) << c.name << ", sound " << i;
        }
        // Closing before the next case lets each startOpening begin from a closed bank.
        soundBank.close();
    }
    std::free(whole[0]);
    std::free(whole[1]);
}
