// The game's positional sounds: every sound of a level is played here, placed
// around one listener point on the "game" submix. A sound is named by a
// SoundSet, a few interchangeable variations of which one plays at random;
// the namespace Sounds holds one set per game event.
//
// Sections: SETS AND HANDLES | PLAYING | SOUND SETS
#pragma once

#include "Common/Sound.h"
#include "Common/Vector2.h"
#include "Generated/AssetSounds.h"

#include <cstdint>
#include <iterator>
#include <string_view>

struct AudioSubmix;

// ============================================================== SETS AND HANDLES

// A non-owning view of sound identifiers (Assets::Sound values). Passed by
// value; a single identifier plays as a set of one over a local copy.
struct SoundSet {
    const int32_t* ids = nullptr;
    uint64_t count = 0;
};

// One tracked sound on the "game" submix. The handle does not own the sound:
// dropping it leaves the sound playing. Besides the voice it remembers the
// submix epoch it was made in, because the submix numbers its voices afresh
// whenever all of them are stopped (a level being cleared), and a handle kept
// from an earlier level must never reach a voice of the next one.
struct SoundHandle {
    SoundID id;
    uint64_t epoch = 0; // 0: empty; a live epoch is never 0

    // Whether the sound still plays: false once it ended, was stopped, its
    // voice was reused, or the submix was cleared since it started.
    bool playing() const;
    // Ends the sound when it still plays, then empties the handle.
    void stop();
};

// ============================================================== PLAYING

// Points the sound functions at the submix that plays the game's sounds and
// whose bank they look identifiers up in (the engine's "game" submix; tests
// build their own). Null plays nothing. Every handle made so far goes stale.
void SetGameSoundSubmix(AudioSubmix* submix);

// The point positional sounds are heard from, in world units.
void SetSoundListener(Vector2 position);

// Plays one member of the set once at a world position.
void PlaySound(SoundSet set, Vector2 position, float volume);
// Plays one member of the set once, centred and not attenuated by distance.
void PlaySound(SoundSet set, float volume);
// As the positional PlaySound with a loop flag; the handle is empty when
// nothing was started.
SoundHandle PlaySoundTracked(SoundSet set, Vector2 position, float volume, bool loop);
// Re-places a tracked sound; a handle that no longer plays is ignored.
void MoveSound(SoundHandle handle, Vector2 position, float volume);

// The identifier of an ambience file by its name with extension ("cricket.wav"),
// -1 when there is none.
int SoundNamed(std::string_view name);

// ============================================================== SOUND SETS

// Members in the numeric order of their names' suffixes.
namespace Sounds {

inline SoundSet AcidHitCharacter()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::AcidHitCharacter1, S::AcidHitCharacter2, S::AcidHitCharacter3
    };
    return {ids, std::size(ids)};
}

inline SoundSet AcidSpit()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::AcidSpit_1, S::AcidSpit_2};
    return {ids, std::size(ids)};
}

inline SoundSet AlienVoiceHurt()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::AlienVoiceHurt_1, S::AlienVoiceHurt_2, S::AlienVoiceHurt_3, S::AlienVoiceHurt_4,
        S::AlienVoiceHurt_5, S::AlienVoiceHurt_6, S::AlienVoiceHurt_7, S::AlienVoiceHurt_8,
        S::AlienVoiceHurt_9, S::AlienVoiceHurt_10, S::AlienVoiceHurt_11,
        S::AlienVoiceHurt_12, S::AlienVoiceHurt_13, S::AlienVoiceHurt_14,
        S::AlienVoiceHurt_15, S::AlienVoiceHurt_16, S::AlienVoiceHurt_17
    };
    return {ids, std::size(ids)};
}

inline SoundSet AlienVoiceIdle()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::AlienVoiceIdle_1, S::AlienVoiceIdle_2, S::AlienVoiceIdle_3, S::AlienVoiceIdle_4,
        S::AlienVoiceIdle_5, S::AlienVoiceIdle_6, S::AlienVoiceIdle_7, S::AlienVoiceIdle_8,
        S::AlienVoiceIdle_9, S::AlienVoiceIdle_10, S::AlienVoiceIdle_11,
        S::AlienVoiceIdle_12, S::AlienVoiceIdle_13, S::AlienVoiceIdle_14,
        S::AlienVoiceIdle_15, S::AlienVoiceIdle_16, S::AlienVoiceIdle_17,
        S::AlienVoiceIdle_18, S::AlienVoiceIdle_19, S::AlienVoiceIdle_20,
        S::AlienVoiceIdle_21, S::AlienVoiceIdle_22, S::AlienVoiceIdle_23,
        S::AlienVoiceIdle_24, S::AlienVoiceIdle_25, S::AlienVoiceIdle_26,
        S::AlienVoiceIdle_27, S::AlienVoiceIdle_28, S::AlienVoiceIdle_29,
        S::AlienVoiceIdle_30, S::AlienVoiceIdle_31, S::AlienVoiceIdle_32,
        S::AlienVoiceIdle_33, S::AlienVoiceIdle_34, S::AlienVoiceIdle_35,
        S::AlienVoiceIdle_36, S::AlienVoiceIdle_37, S::AlienVoiceIdle_38,
        S::AlienVoiceIdle_39
    };
    return {ids, std::size(ids)};
}

inline SoundSet BrainVoice()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::n1, S::n2, S::n3, S::n4, S::n5, S::n6, S::n7, S::n8, S::n9, S::n10, S::n11,
        S::n12, S::n13, S::n14, S::n15, S::n16, S::n17, S::n18, S::n19, S::n20, S::n21,
        S::n22, S::n23
    };
    return {ids, std::size(ids)};
}

inline SoundSet BulletHitCharacter()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::BulletHitCharacter1, S::BulletHitCharacter2, S::BulletHitCharacter3
    };
    return {ids, std::size(ids)};
}

inline SoundSet CarCrash()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::CarCrash_1, S::CarCrash_2};
    return {ids, std::size(ids)};
}

inline SoundSet CarDoorShut()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::CarDoorShut1};
    return {ids, std::size(ids)};
}

inline SoundSet CarEngineLoop()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::CarEngineLoop};
    return {ids, std::size(ids)};
}

inline SoundSet CarEngineStart()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::CarEngineStart1};
    return {ids, std::size(ids)};
}

inline SoundSet CarEngineStop()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::CarEngineStop1};
    return {ids, std::size(ids)};
}

inline SoundSet CarExplode()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::CarExplode1};
    return {ids, std::size(ids)};
}

inline SoundSet CarLowBattery()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::CarLowBattery1, S::CarLowBattery2};
    return {ids, std::size(ids)};
}

inline SoundSet Checkpoint()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::checkpoint1, S::checkpoint2, S::checkpoint3};
    return {ids, std::size(ids)};
}

inline SoundSet FurBallPop()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::FurballPop1};
    return {ids, std::size(ids)};
}

inline SoundSet FurBallRolling()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::FurBallRolling};
    return {ids, std::size(ids)};
}

inline SoundSet GibBig()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::GibBig_1, S::GibBig_2, S::GibBig_3, S::GibBig_4};
    return {ids, std::size(ids)};
}

inline SoundSet GibsLow()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::GibsLow_1, S::GibsLow_2, S::GibsLow_3, S::GibsLow_4, S::GibsLow_5
    };
    return {ids, std::size(ids)};
}

inline SoundSet GrenadeExplode()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::grenadeExplode_1, S::grenadeExplode_2};
    return {ids, std::size(ids)};
}

inline SoundSet GrenadeHitGround()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::GrenadeHitGround1, S::GrenadeHitGround2, S::GrenadeHitGround3,
        S::GrenadeHitGround4, S::GrenadeHitGround5
    };
    return {ids, std::size(ids)};
}

inline SoundSet GrenadeHitWater()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::GrenadeHitWater1, S::GrenadeHitWater2, S::GrenadeHitWater3
    };
    return {ids, std::size(ids)};
}

inline SoundSet GrenadeThrow()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::GrenadeThrow_1, S::GrenadeThrow_2, S::GrenadeThrow_3};
    return {ids, std::size(ids)};
}

inline SoundSet Laser()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::Laser1, S::Laser2, S::Laser3};
    return {ids, std::size(ids)};
}

inline SoundSet LaserBigHit()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::LaserBigHit1, S::LaserBigHit2};
    return {ids, std::size(ids)};
}

inline SoundSet LaserHit()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::LaserHit1, S::LaserHit2, S::LaserHit3, S::LaserHit4, S::LaserHit5, S::LaserHit6,
        S::LaserHit7, S::LaserHit8, S::LaserHit9
    };
    return {ids, std::size(ids)};
}

inline SoundSet LaserOutOfRange()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::LaserOutOfRange1, S::LaserOutOfRange2, S::LaserOutOfRange3
    };
    return {ids, std::size(ids)};
}

inline SoundSet LaserTurretHum()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::LaserTurretHum};
    return {ids, std::size(ids)};
}

inline SoundSet MachineGun()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::MachineGun1, S::MachineGun2, S::MachineGun3};
    return {ids, std::size(ids)};
}

inline SoundSet MetalHit()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::MetalHit_1, S::MetalHit_2, S::MetalHit_3, S::MetalHit_4};
    return {ids, std::size(ids)};
}

inline SoundSet MetalHitRic()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::MetalHitRic_1, S::MetalHitRic_2, S::MetalHitRic_3};
    return {ids, std::size(ids)};
}

inline SoundSet MineBeep()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::mine_beep};
    return {ids, std::size(ids)};
}

inline SoundSet PickupAmmo()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::PickupAmmo_1, S::PickupAmmo_2, S::PickupAmmo_3};
    return {ids, std::size(ids)};
}

inline SoundSet PickupHint()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::PickupHint};
    return {ids, std::size(ids)};
}

inline SoundSet PickupMoney()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::PickupMoney1, S::PickupMoney2, S::PickupMoney3};
    return {ids, std::size(ids)};
}

inline SoundSet PickupPortable()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::PickupPortable};
    return {ids, std::size(ids)};
}

inline SoundSet PickupRankBoost()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::PickupRankBoost};
    return {ids, std::size(ids)};
}

inline SoundSet PickupTimeFast()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::PickupTimeFast};
    return {ids, std::size(ids)};
}

inline SoundSet PickupTimeSlow()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::PickupTimeSlow};
    return {ids, std::size(ids)};
}

inline SoundSet Ricochet()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::Ricochet_1, S::Ricochet_2, S::Ricochet_3};
    return {ids, std::size(ids)};
}

inline SoundSet RobotExplode()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::RobotExplode1};
    return {ids, std::size(ids)};
}

inline SoundSet RobotIdle()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::RobotIdle1};
    return {ids, std::size(ids)};
}

inline SoundSet RobotMotor()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::RobotMotor1, S::RobotMotor2, S::RobotMotor3};
    return {ids, std::size(ids)};
}

inline SoundSet RobotWalk()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::RobotWalk1};
    return {ids, std::size(ids)};
}

inline SoundSet RocketLoop()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::RocketLoop};
    return {ids, std::size(ids)};
}

inline SoundSet RocketStart()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::RocketStart1, S::RocketStart2, S::RocketStart3};
    return {ids, std::size(ids)};
}

inline SoundSet SaucerExplode()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::SaucerExplode_1};
    return {ids, std::size(ids)};
}

inline SoundSet Sheep()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::Sheep01, S::Sheep02, S::Sheep03};
    return {ids, std::size(ids)};
}

inline SoundSet SheepBell()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::SheepBell01, S::SheepBell02, S::SheepBell03};
    return {ids, std::size(ids)};
}

inline SoundSet SonicBoom()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::SonicBoom1, S::SonicBoom2, S::SonicBoom3};
    return {ids, std::size(ids)};
}

inline SoundSet StructureExplode()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::structureExplode_1, S::structureExplode_2};
    return {ids, std::size(ids)};
}

inline SoundSet TankEngineLoop()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::TankEngineLoop};
    return {ids, std::size(ids)};
}

inline SoundSet TankEngineStart()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::TankEngineStart1};
    return {ids, std::size(ids)};
}

inline SoundSet TankEngineStop()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::TankEngineStop1, S::TankEngineStop2};
    return {ids, std::size(ids)};
}

inline SoundSet Teleport()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::Teleport_1};
    return {ids, std::size(ids)};
}

inline SoundSet TeleportShort()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::TeleportShort_1, S::TeleportShort_2, S::TeleportShort_3};
    return {ids, std::size(ids)};
}

inline SoundSet Thunder()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::thunder1, S::thunder2};
    return {ids, std::size(ids)};
}

inline SoundSet UseNothing()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::use_nothing_1, S::use_nothing_2};
    return {ids, std::size(ids)};
}

inline SoundSet Wade()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {S::Wade1, S::Wade2, S::Wade3};
    return {ids, std::size(ids)};
}

inline SoundSet Walk()
{
    namespace S = Assets::Sound;
    static constexpr int32_t ids[] = {
        S::Walk1, S::Walk2, S::Walk3, S::Walk4, S::Walk5, S::Walk6, S::Walk7, S::Walk8,
        S::Walk9, S::Walk10, S::Walk11, S::Walk12, S::Walk13, S::Walk14
    };
    return {ids, std::size(ids)};
}

} // namespace Sounds
