// The generated sound tables: ids, names and where each sound lies in its bank.
#include "Generated/AssetSounds.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The first and last sound ids. The ids run without gaps between them, so 1212 - 939 + 1 = 274
// entries, the count the next tests expect.
constexpr uint32_t kFirstId = 939;
constexpr uint32_t kLastId = 1212;

// Turns a sound id into its row in sound_buffers by subtracting the first id, which works because
// the ids are consecutive and ascending: MenuBlip, 1075, gives row 136. Only ids from 939 to 1212
// land inside the table.
size_t IndexOf(int32_t id) { return static_cast<size_t>(id - static_cast<int32_t>(kFirstId)); }

// Row 1's offset, 29088, is row 0's 14544 samples at 2 bytes each, so these two rows already show
// the packing that BanksArePackedBackToBackToTheirSizes checks across the whole table.
TEST(SoundTable, FirstEntriesMatchTheKnownRows) {
    EXPECT_EQ(sound_buffers[0].channels, 1);
    EXPECT_EQ(sound_buffers[0].samples, 14544u);
    EXPECT_EQ(sound_buffers[0].offset, 0u);
    EXPECT_EQ(sound_buffers[1].channels, 1);
    EXPECT_EQ(sound_buffers[1].samples, 11296u);
    EXPECT_EQ(sound_buffers[1].offset, 29088u);
    EXPECT_EQ(sound_bank_format, 1);
}

TEST(SoundTable, IdsAreConsecutiveAndAscending) {
    ASSERT_EQ(sound_ids_count, 274u);
    // The id list and the buffer list must be the same length, because row i of sound_buffers
    // belongs to sound_ids[i] and IndexOf relies on that.
    ASSERT_EQ(sound_buffers_count, sound_ids_count);
    // Entry i must hold kFirstId + i, so a gap or a swap fails at the entry where it happens
    // rather than only at the end.
    for (size_t i = 0; i < sound_ids_count; ++i) EXPECT_EQ(sound_ids[i], kFirstId + i) << "entry " << i;
    EXPECT_EQ(sound_ids[sound_ids_count - 1], kLastId);
}

// Ids follow the byte-wise order of the names: capitals before the
// underscore before small letters, "_10" before "_2".
TEST(SoundTable, IdsFollowByteWiseNameOrder) {
    // Pairs each name, spelled out as a string, with its generated constant, so the string order
    // can be compared with the id order.
    struct Named {
        const char* name;
        int32_t id;
    };
    const std::vector<Named> names = {
        {"AcidHitCharacter1", Assets::Sound::AcidHitCharacter1},
        {"AlienVoiceHurt_1", Assets::Sound::AlienVoiceHurt_1},
        {"AlienVoiceHurt_10", Assets::Sound::AlienVoiceHurt_10},
        {"AlienVoiceHurt_2", Assets::Sound::AlienVoiceHurt_2},
        {"AlienVoiceIdle_39", Assets::Sound::AlienVoiceIdle_39},
        {"AlienVoiceIdle_4", Assets::Sound::AlienVoiceIdle_4},
        {"CarRemoteBeep", Assets::Sound::CarRemoteBeep},
        {"FurBallRolling", Assets::Sound::FurBallRolling},
        {"FurballPop1", Assets::Sound::FurballPop1},
        {"MenuBlip", Assets::Sound::MenuBlip},
        {"MetalHitRic_3", Assets::Sound::MetalHitRic_3},
        {"MetalHit_1", Assets::Sound::MetalHit_1},
        {"Small_boom_BBC18_6", Assets::Sound::Small_boom_BBC18_6},
        {"SonicBoom1", Assets::Sound::SonicBoom1},
        {"TeleportShort_3", Assets::Sound::TeleportShort_3},
        {"Teleport_1", Assets::Sound::Teleport_1},
        {"Walk14", Assets::Sound::Walk14},
        {"Walk2", Assets::Sound::Walk2},
        {"Walk9", Assets::Sound::Walk9},
        {"bomb", Assets::Sound::bomb},
        {"grenadeExplode_2", Assets::Sound::grenadeExplode_2},
        {"music_theme", Assets::Sound::music_theme},
        {"n1", Assets::Sound::n1},
        {"n19", Assets::Sound::n19},
        {"n2", Assets::Sound::n2},
        {"n20", Assets::Sound::n20},
        {"n9", Assets::Sound::n9},
        {"use_nothing_2", Assets::Sound::use_nothing_2},
    };
    // Checks every ordered pair, including each entry with itself, where both sides are false.
    // strcmp below zero must hold exactly when the id is smaller. So "FurBallRolling" comes before
    // "FurballPop1" because 'B' sorts before 'b', and "Walk14" comes before "Walk2" because '1'
    // sorts before '2'.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = 0; j < names.size(); ++j)
            EXPECT_EQ(std::strcmp(names[i].name, names[j].name) < 0, names[i].id < names[j].id)
                << names[i].name << " and " << names[j].name;
}

// Pins ids roughly every tenth row, plus the neighbours MenuBlip and MenuClick. Adding or removing
// any name shifts at least one checked value.
TEST(SoundTable, NamedIdsHaveTheirPlaces) {
    struct Expected {
        int32_t id, value;
    };
    const Expected cases[] = {
        {Assets::Sound::AcidHitCharacter1, 939},
        {Assets::Sound::AlienVoiceHurt_13, 949},
        {Assets::Sound::AlienVoiceHurt_7, 959},
        {Assets::Sound::AlienVoiceIdle_16, 969},
        {Assets::Sound::AlienVoiceIdle_25, 979},
        {Assets::Sound::AlienVoiceIdle_34, 989},
        {Assets::Sound::AlienVoiceIdle_8, 999},
        {Assets::Sound::Bubble5, 1009},
        {Assets::Sound::CarEngineStart1, 1019},
        {Assets::Sound::GibBig_2, 1029},
        {Assets::Sound::GrenadeHitGround3, 1039},
        {Assets::Sound::GunCock2, 1049},
        {Assets::Sound::LaserHit4, 1059},
        {Assets::Sound::LaserTurretZap1, 1069},
        {Assets::Sound::MenuBlip, 1075},
        {Assets::Sound::MenuClick, 1076},
        {Assets::Sound::MetalHitRic_3, 1079},
        {Assets::Sound::PickupMoney1, 1089},
        {Assets::Sound::RobotExplode1, 1099},
        {Assets::Sound::RocketStart3, 1109},
        {Assets::Sound::SaucerNoise5, 1119},
        {Assets::Sound::Small_boom_BBC18_6, 1129},
        {Assets::Sound::TeleportShort_3, 1139},
        {Assets::Sound::Walk14, 1149},
        {Assets::Sound::bombAfter, 1159},
        {Assets::Sound::cricket, 1167},
        {Assets::Sound::grenadeExplode_2, 1169},
        {Assets::Sound::music_konecdema, 1176},
        {Assets::Sound::music_theme, 1180},
        {Assets::Sound::n17, 1189},
        {Assets::Sound::n5, 1199},
        {Assets::Sound::rain2, 1204},
        {Assets::Sound::tuckaGold, 1209},
        {Assets::Sound::use_nothing_2, 1212},
    };
    for (const Expected& c : cases) EXPECT_EQ(c.id, c.value);
}

TEST(SoundTable, OnlyTheMenuBlipAndTheMusicAreStereo) {
    // The six ids expected to be two-channel: MenuBlip and the five music tracks.
    const int32_t stereo[] = {Assets::Sound::MenuBlip,           Assets::Sound::music_konecdema,
                              Assets::Sound::music_miseprohrana, Assets::Sound::music_misevyhrana,
                              Assets::Sound::music_predmisi,     Assets::Sound::music_theme};
    int stereoCount = 0;
    // Every row must be mono or stereo. The stereo count must be six, and each listed id, mapped
    // to its row through IndexOf, must be stereo, so no unlisted sound can be stereo.
    for (size_t i = 0; i < sound_buffers_count; ++i) {
        const uint8_t channels = sound_buffers[i].channels;
        ASSERT_TRUE(channels == 1 || channels == 2) << "entry " << i;
        stereoCount += channels == 2;
    }
    EXPECT_EQ(stereoCount, 6);
    for (const int32_t id : stereo) EXPECT_EQ(sound_buffers[IndexOf(id)].channels, 2) << "id " << id;
}

// Each bank's sounds lie back to back from offset 0 and fill it exactly.
TEST(SoundTable, BanksArePackedBackToBackToTheirSizes) {
    // Running end offset of each bank, indexed by channel count: end[1] is the mono bank and
    // end[2] the stereo bank. end[0] is never reached, because every row has 1 or 2 channels.
    uint64_t end[3] = {0, 0, 0};
    for (size_t i = 0; i < sound_buffers_count; ++i) {
        const SoundBuffer& b = sound_buffers[i];
        EXPECT_GE(b.samples, b.channels) << "entry " << i << " has no frame";
        // samples counts single values across all channels, so a stereo row must hold an even
        // number.
        EXPECT_EQ(b.samples % b.channels, 0u) << "entry " << i << " ends inside a frame";
        // Mono and stereo rows are interleaved in the table, yet each row must start exactly where
        // the previous row of the same bank ended.
        EXPECT_EQ(b.offset, end[b.channels]) << "entry " << i;
        EXPECT_EQ(b.data, nullptr);
        // Each value takes 2 bytes. Row 0's 14544 samples end at byte 29088, which is where the
        // next mono row starts.
        end[b.channels] = b.offset + b.samples * 2;
    }
    // The totals are pinned both as plain numbers and against the generated bank-size constants,
    // so a change to either the table or the constants fails here.
    EXPECT_EQ(end[1], 38'021'928u);
    EXPECT_EQ(end[2], 58'761'596u);
    EXPECT_EQ(end[1], sound_bank_mono_bytes);
    EXPECT_EQ(end[2], sound_bank_stereo_bytes);
}

// Cross-checks the packing a second way: the mono samples, summed and doubled, must give the same
// 38,021,928-byte mono bank.
TEST(SoundTable, MonoSampleSumIsHalfTheMonoBank) {
    uint64_t mono = 0;
    for (size_t i = 0; i < sound_buffers_count; ++i)
        if (sound_buffers[i].channels == 1) mono += sound_buffers[i].samples;
    EXPECT_EQ(mono * 2, 38'021'928u);
}

}  // namespace
