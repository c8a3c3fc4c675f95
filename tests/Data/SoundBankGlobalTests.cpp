// The game's sound bank over the generated table and the shipped files.
#include "Data/SoundBank.h"

#include "Generated/AssetSounds.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SoundBankGlobal, StartsClosedOverTheGeneratedTable)
{
    EXPECT_EQ(soundBank.format, 1);
    EXPECT_EQ(soundBank.expectedMonoBytes, sound_bank_mono_bytes);
    EXPECT_EQ(soundBank.expectedStereoBytes, sound_bank_stereo_bytes);
    EXPECT_EQ(soundBank.soundCount, 274u);
    EXPECT_EQ(soundBank.idCount, 274u);
    EXPECT_EQ(soundBank.monoSamples, nullptr);
    EXPECT_EQ(soundBank.lookup(Assets::Sound::AcidHitCharacter1), 0u);
    EXPECT_EQ(soundBank.lookup(Assets::Sound::use_nothing_2), 273u);
    EXPECT_EQ(soundBank.lookup(938), SoundBank::none);
    EXPECT_EQ(soundBank.lookup(1213), SoundBank::none);
}

TEST(SoundBankGlobal, OpensTheShippedBanksAndEverySoundLiesInItsBank)
{
    const std::filesystem::path folder = MORLICET_BIN_DIR;
    soundBank.open({folder / "audio_mono", folder / "audio_stereo"});
    for (size_t i = 0; i < soundBank.soundCount; ++i) {
        const SoundBuffer& sound = soundBank.sounds[i];
        ASSERT_NE(sound.data, nullptr) << i;
        const int16_t* base = sound.channels == 1 ? soundBank.monoSamples : soundBank.stereoSamples;
        const uint64_t bytes = sound.channels == 1 ? soundBank.expectedMonoBytes : soundBank.expectedStereoBytes;
        EXPECT_GE(sound.data, base) << i;
        EXPECT_LE(sound.data + sound.samples, base + bytes / 2) << i;
    }
    const SoundBuffer& blip = soundBank.sounds[soundBank.lookup(Assets::Sound::MenuBlip)];
    EXPECT_EQ(blip.channels, 2);
    soundBank.close();
    EXPECT_EQ(soundBank.sounds[0].data, nullptr);
}
