/*
 * Checks the sound sets, each built by a Sounds function as an ids array with a count. The
 * setCases table gives each set's name, its building function and its expected size, and every
 * test walks that table. Each member must be known to soundBank and must appear only once in its
 * set. Repeated calls must return the same array, members must follow the numbers in their names,
 * and each identifier of the generated table must be claimed exactly once across the sets, the
 * named files, music, interface sounds and the listed unused ids.
 */
#include "Game/Missions/Sounds.h"

#include "Data/SoundBank.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// One row per set: the name that SCOPED_TRACE shows on a failure, the function that builds the
// set, and the number of members it must hold.
struct SetCase {
    const char* name;
    SoundSet (*make)();
    uint64_t count;
};

// A new set needs a row here and new totals in the first test, which checks both the number of
// rows and the sum of their counts.
const SetCase setCases[] = {
    {"AcidHitCharacter", Sounds::AcidHitCharacter, 3},
    {"AcidSpit", Sounds::AcidSpit, 2},
    {"AlienVoiceHurt", Sounds::AlienVoiceHurt, 17},
    {"AlienVoiceIdle", Sounds::AlienVoiceIdle, 39},
    {"BrainVoice", Sounds::BrainVoice, 23},
    {"BulletHitCharacter", Sounds::BulletHitCharacter, 3},
    {"CarCrash", Sounds::CarCrash, 2},
    {"CarDoorShut", Sounds::CarDoorShut, 1},
    {"CarEngineLoop", Sounds::CarEngineLoop, 1},
    {"CarEngineStart", Sounds::CarEngineStart, 1},
    {"CarEngineStop", Sounds::CarEngineStop, 1},
    {"CarExplode", Sounds::CarExplode, 1},
    {"CarLowBattery", Sounds::CarLowBattery, 2},
    {"Checkpoint", Sounds::Checkpoint, 3},
    {"FurBallPop", Sounds::FurBallPop, 1},
    {"FurBallRolling", Sounds::FurBallRolling, 1},
    {"GibBig", Sounds::GibBig, 4},
    {"GibsLow", Sounds::GibsLow, 5},
    {"GrenadeExplode", Sounds::GrenadeExplode, 2},
    {"GrenadeHitGround", Sounds::GrenadeHitGround, 5},
    {"GrenadeHitWater", Sounds::GrenadeHitWater, 3},
    {"GrenadeThrow", Sounds::GrenadeThrow, 3},
    {"Laser", Sounds::Laser, 3},
    {"LaserBigHit", Sounds::LaserBigHit, 2},
    {"LaserHit", Sounds::LaserHit, 9},
    {"LaserOutOfRange", Sounds::LaserOutOfRange, 3},
    {"LaserTurretHum", Sounds::LaserTurretHum, 1},
    {"MachineGun", Sounds::MachineGun, 3},
    {"MetalHit", Sounds::MetalHit, 4},
    {"MetalHitRic", Sounds::MetalHitRic, 3},
    {"MineBeep", Sounds::MineBeep, 1},
    {"PickupAmmo", Sounds::PickupAmmo, 3},
    {"PickupHint", Sounds::PickupHint, 1},
    {"PickupMoney", Sounds::PickupMoney, 3},
    {"PickupPortable", Sounds::PickupPortable, 1},
    {"PickupRankBoost", Sounds::PickupRankBoost, 1},
    {"PickupTimeFast", Sounds::PickupTimeFast, 1},
    {"PickupTimeSlow", Sounds::PickupTimeSlow, 1},
    {"Ricochet", Sounds::Ricochet, 3},
    {"RobotExplode", Sounds::RobotExplode, 1},
    {"RobotIdle", Sounds::RobotIdle, 1},
    {"RobotMotor", Sounds::RobotMotor, 3},
    {"RobotWalk", Sounds::RobotWalk, 1},
    {"RocketLoop", Sounds::RocketLoop, 1},
    {"RocketStart", Sounds::RocketStart, 3},
    {"SaucerExplode", Sounds::SaucerExplode, 1},
    {"Sheep", Sounds::Sheep, 3},
    {"SheepBell", Sounds::SheepBell, 3},
    {"SonicBoom", Sounds::SonicBoom, 3},
    {"StructureExplode", Sounds::StructureExplode, 2},
    {"TankEngineLoop", Sounds::TankEngineLoop, 1},
    {"TankEngineStart", Sounds::TankEngineStart, 1},
    {"TankEngineStop", Sounds::TankEngineStop, 2},
    {"Teleport", Sounds::Teleport, 1},
    {"TeleportShort", Sounds::TeleportShort, 3},
    {"Thunder", Sounds::Thunder, 2},
    {"UseNothing", Sounds::UseNothing, 2},
    {"Wade", Sounds::Wade, 3},
    {"Walk", Sounds::Walk, 14},
};

} // namespace

TEST(SoundSet, EverySetHasItsMembersAllKnownToTheSoundTable)
{
    // Sums the counts of all sets, so that a changed count in any row also shifts the expected
    // total of 217.
    uint64_t total = 0;
    for (const SetCase& c : setCases) {
        SCOPED_TRACE(c.name);
        const SoundSet set = c.make();
        // An assertion rather than an expectation, so a wrong count stops this test before the
        // loop below reads ids past the array's end.
        ASSERT_EQ(set.count, c.count);
        ASSERT_NE(set.ids, nullptr);
        // Catches an id repeated inside one set; an id shared between two sets is caught by the
        // last test instead.
        std::set<int32_t> distinct;
        for (uint64_t i = 0; i < set.count; ++i) {
            const int32_t id = set.ids[i];
            // SoundBank::none is what the lookup returns for an id that the bank does not hold.
            EXPECT_NE(soundBank.lookup(static_cast<uint32_t>(id)), SoundBank::none) << "member " << i << ": " << id;
            EXPECT_TRUE(distinct.insert(id).second) << "member " << i << " repeats " << id;
        }
        total += set.count;
    }
    // Fifty-nine rows whose counts sum to 217; dropping a row or changing a count breaks one of
    // these two numbers.
    EXPECT_EQ(std::size(setCases), 59u);
    EXPECT_EQ(total, 217u);
}

TEST(SoundSet, ASetIsBuiltOnceAndReturnedAlike)
{
    // Holds the array pointer of every set already seen, so that two different sets returning the
    // same array fail the insert below.
    std::set<const int32_t*> arrays;
    for (const SetCase& c : setCases) {
        SCOPED_TRACE(c.name);
        const SoundSet first = c.make();
        const SoundSet second = c.make();
        // Checks for the same pointer, not just equal contents, so each set is built once and then
        // returned again.
        EXPECT_EQ(first.ids, second.ids);
        EXPECT_EQ(first.count, second.count);
        EXPECT_TRUE(arrays.insert(first.ids).second) << "shares its array with another set";
    }
}

// Identifier order sorts names as text, so Walk10 comes before Walk2. The sets must be in numeric
// order instead, so Walk holds Walk2 at index 1 and Walk10 at index 9.
TEST(SoundSet, MembersFollowTheNumbersOfTheirNamesNotTheIdentifierOrder)
{
    namespace S = Assets::Sound;
    const struct {
        SoundSet set;
        uint64_t index;
        int32_t id;
    } cases[] = {
        {Sounds::Walk(), 0, S::Walk1},
        {Sounds::Walk(), 1, S::Walk2},
        {Sounds::Walk(), 9, S::Walk10},
        {Sounds::Walk(), 13, S::Walk14},
        {Sounds::AlienVoiceHurt(), 1, S::AlienVoiceHurt_2},
        {Sounds::AlienVoiceHurt(), 9, S::AlienVoiceHurt_10},
        {Sounds::AlienVoiceHurt(), 16, S::AlienVoiceHurt_17},
        {Sounds::AlienVoiceIdle(), 2, S::AlienVoiceIdle_3},
        {Sounds::AlienVoiceIdle(), 38, S::AlienVoiceIdle_39},
        {Sounds::BrainVoice(), 0, S::n1},
        {Sounds::BrainVoice(), 1, S::n2},
        {Sounds::BrainVoice(), 9, S::n10},
        {Sounds::BrainVoice(), 22, S::n23},
        {Sounds::LaserHit(), 8, S::LaserHit9},
        {Sounds::FurBallPop(), 0, S::FurballPop1},
        {Sounds::Checkpoint(), 2, S::checkpoint3},
        {Sounds::TankEngineStop(), 1, S::TankEngineStop2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.set.ids[c.index], c.id) << "index " << c.index;
    // Shows the text order in the ids themselves: Walk10 is 1145 and Walk2 is 1150, so sorting a
    // set by id would put the members in the wrong order.
    EXPECT_EQ(S::Walk10, 1145);
    EXPECT_EQ(S::Walk2, 1150);
}

// Every identifier of the sound table has one use: a member of exactly one
// set, an ambience file, a music track, an interface sound, or nothing.
TEST(SoundSet, EveryIdentifierOfTheTableHasExactlyOneUse)
{
    namespace S = Assets::Sound;
    // Counts how many times each id is claimed, whether by a set member, a named file or one of
    // the listed ids.
    std::map<int32_t, int> uses;
    for (const SetCase& c : setCases) {
        const SoundSet set = c.make();
        for (uint64_t i = 0; i < set.count; ++i)
            ++uses[set.ids[i]];
    }
    for (const char* name : {"AirportTraffic.wav", "AtmoDesert1.wav", "AtmoGrass01.wav", "AtmoGrass02.wav",
                             "AtmoSnow01.wav", "CarRemoteBeep.wav", "cricket.wav", "Finale01.wav", "rain2.wav",
                             "SaucerBackground1.wav", "SaucerBackground2.wav", "SaucerBackground3.wav",
                             "SaucerBackground4.wav", "SaucerNoise1.wav", "SaucerNoise2.wav", "SaucerNoise3.wav",
                             "SaucerNoise4.wav", "SaucerNoise5.wav", "SaucerNoise6.wav", "SaucerNoise7.wav",
                             "SaucerNoise8.wav", "tuckaGold.wav", "tuckaSilver.wav"})
        ++uses[SoundNamed(name)];
    // Music tracks and interface sounds, which belong to no set.
    for (const int32_t id : {S::music_miseprohrana, S::music_misevyhrana, S::music_predmisi, S::music_theme,
                             S::MenuBlip, S::MenuClick})
        ++uses[id];
    // Ids with no use; each is counted once so that it passes the walk of the table below.
    for (const int32_t id : {S::Bubble1, S::Bubble2, S::Bubble3, S::Bubble4, S::Bubble5, S::Bubble6, S::Bubble7,
                             S::GunCock1, S::GunCock2, S::GunCock3, S::LaserTurretZap1, S::MainMenuBuyNowIconIn,
                             S::MainMenuBuyNowIconOut, S::MineDetector, S::RocketFadeIn, S::Small_boom_BBC18_6,
                             S::bomb, S::bombAfter, S::bombBefore, S::bombExplode, S::bomber, S::bulb_beep, S::mm1,
                             S::mm2, S::mm3, S::mm4, S::mm5, S::music_konecdema})
        ++uses[id];

    // No claim above may come out as the id -1.
    EXPECT_EQ(uses.count(-1), 0u);
    // Every id of the generated table must be claimed, and claimed exactly once. The assertion
    // stops at the first id that has no claim at all.
    for (size_t i = 0; i < sound_ids_count; ++i) {
        const auto found = uses.find(static_cast<int32_t>(sound_ids[i]));
        ASSERT_NE(found, uses.end()) << sound_ids[i];
        EXPECT_EQ(found->second, 1) << sound_ids[i];
    }
    // The loop only looks up ids of the table, so a claimed id outside the table would show only
    // here, as a map larger than the table.
    EXPECT_EQ(uses.size(), sound_ids_count);
}
