/*
 * Assembles the game's full list of sounds. Grouped Add functions feed a CatalogBuilder that
 * records each sound's name, channel count, length in frames, recipe and variant. BuildCatalog
 * then sorts the list by name, checks the count and that no name repeats, and sets the length of
 * each bank's one absorbing sound so the bank's frames reach its fixed total. Absorb has to run
 * after those checks, and the final zero-frame check has to run after Absorb, because absorbing
 * sounds start with zero frames.
 */
#include "Audio/SoundCatalog.h"

#include <algorithm>
#include <cmath>
#include "Audio/Format.h"

namespace AssetGen::Audio {
namespace {

// Every helper appends a SoundDef by position as name, channels, frames, recipe, variant,
// absorbsRemainder and loop; where the last field is left out, loop stays false.
class CatalogBuilder {
public:
    // Takes the length in seconds and converts it with Frames.
    void one(std::string name, double seconds, Recipe recipe, int variant = 0) {
        defs_.push_back({std::move(name), 1, Frames(seconds), recipe, variant, false});
    }
    // Takes the length as a frame count, which is kept as given, unlike the seconds-based helpers.
    void exact(std::string name, int64_t frames, Recipe recipe, int variant = 0) {
        defs_.push_back({std::move(name), 1, frames, recipe, variant, false});
    }
    // A mono sound the game plays looping.
    void loop(std::string name, double seconds, Recipe recipe, int variant = 0) {
        defs_.push_back({std::move(name), 1, Frames(seconds), recipe, variant, false, true});
    }
    // A mono ambience loop that takes up the rest of the mono bank.
    void absorber(std::string name, Recipe recipe, int variant) {
        // Starts at zero frames; Absorb later gives it the bank's remainder.
        defs_.push_back({std::move(name), 1, 0, recipe, variant, true, true});
    }
    // Stereo sounds always get variant 0, whatever recipe they use.
    void stereo(std::string name, int64_t frames, Recipe recipe, bool absorbs = false, bool loops = false) {
        defs_.push_back({std::move(name), 2, frames, recipe, 0, absorbs, loops});
    }
    // prefix + first..last; the lengths spread over [base, base + spread)
    // by a golden-ratio walk so that neighbours differ.
    void series(const std::string& prefix, int first, int last, Recipe recipe, double base, double spread) {
        for (int v = first; v <= last; ++v) {
            // For example, with base 0.22 and spread 0.1, v = 1, 2 and 3 give jitter 0.618, 0.236
            // and 0.854, which makes the lengths 0.2818 s, 0.2436 s and 0.3054 s.
            const double jitter = std::fmod(v * 0.6180339887498949, 1.0);
            // The number is both appended to the name and passed as the variant, so "Walk14"
            // renders with variant 14.
            one(prefix + std::to_string(v), base + spread * jitter, recipe, v);
        }
    }
    std::vector<SoundDef>& defs() { return defs_; }

private:
    std::vector<SoundDef> defs_;
};

void AddWeaponsAndImpacts(CatalogBuilder& b) {
    using namespace Recipes;
    b.exact("AcidHitCharacter1", 14544, AcidHit, 1);
    b.exact("AcidHitCharacter2", 11296, AcidHit, 2);
    b.one("AcidHitCharacter3", 0.30, AcidHit, 3);
    b.series("AcidSpit_", 1, 2, AcidSpit, 0.38, 0.1);
    b.series("BulletHitCharacter", 1, 3, BulletHitCharacter, 0.22, 0.1);
    b.series("MachineGun", 1, 3, MachineGun, 0.34, 0.08);
    b.series("GunCock", 1, 3, GunCock, 0.40, 0.12);
    b.series("Ricochet_", 1, 3, Ricochet, 0.55, 0.25);
    b.series("MetalHit_", 1, 4, MetalHit, 0.45, 0.2);
    b.series("MetalHitRic_", 1, 3, MetalHitRic, 0.75, 0.25);
    b.series("Laser", 1, 3, Laser, 0.32, 0.1);
    b.series("LaserHit", 1, 9, LaserHit, 0.25, 0.15);
    b.series("LaserBigHit", 1, 2, LaserBigHit, 0.95, 0.2);
    b.series("LaserOutOfRange", 1, 3, LaserOutOfRange, 0.38, 0.12);
    b.one("LaserTurretZap1", 0.55, LaserTurretZap, 1);
    b.series("GrenadeThrow_", 1, 3, GrenadeThrow, 0.36, 0.1);
    b.series("GrenadeHitGround", 1, 5, GrenadeHitGround, 0.22, 0.1);
    b.series("GrenadeHitWater", 1, 3, GrenadeHitWater, 0.65, 0.2);
    b.series("use_nothing_", 1, 2, UseNothing, 0.22, 0.06);
}

// Explosion variants: 0 grenade, 1 car, 2 robot, 3 saucer, 4 structure,
// 5 small boom, 6 dropped bomb.
void AddExplosions(CatalogBuilder& b) {
    using namespace Recipes;
    b.one("grenadeExplode_1", 2.4, Explosion, 0);
    // Variants 10 and 14 fall outside the 0..6 list above and reach Explosion unchanged.
    b.one("grenadeExplode_2", 2.7, Explosion, 10);
    b.one("CarExplode1", 3.2, Explosion, 1);
    b.one("RobotExplode1", 2.8, Explosion, 2);
    b.one("SaucerExplode_1", 3.8, Explosion, 3);
    b.one("structureExplode_1", 3.6, Explosion, 4);
    b.one("structureExplode_2", 3.3, Explosion, 14);
    b.one("Small_boom_BBC18_6", 1.4, Explosion, 5);
    b.one("bombExplode", 3.4, Explosion, 6);
    b.series("SonicBoom", 1, 3, SonicBoom, 1.8, 0.6);
    b.series("thunder", 1, 2, Thunder, 5.0, 1.5);
    b.one("bomb", 2.4, BombWhistle, 0);
    b.one("bombBefore", 1.6, BombWhistle, 1);
    b.one("bombAfter", 2.2, BombAfter, 0);
    b.one("bomber", 4.5, Bomber, 0);
    b.series("GibBig_", 1, 4, Gib, 0.75, 0.25);
    b.series("GibsLow_", 1, 5, Gib, 0.42, 0.15);
    b.one("FurballPop1", 0.5, FurballPop, 1);
}

void AddMachines(CatalogBuilder& b) {
    using namespace Recipes;
    // loop differs from one only in setting the loop flag; the length is still converted from
    // seconds.
    b.loop("CarEngineLoop", 2.0, CarEngineLoop, 0);
    b.one("CarEngineStart1", 1.3, CarEngineStart, 1);
    b.one("CarEngineStop1", 1.1, CarEngineStop, 1);
    b.one("CarDoorShut1", 0.45, CarDoorShut, 1);
    b.series("CarCrash_", 1, 2, CarCrash, 1.2, 0.3);
    b.series("CarLowBattery", 1, 2, CarLowBattery, 1.1, 0.3);
    b.one("CarRemoteBeep", 0.6, CarRemoteBeep, 0);
    b.loop("TankEngineLoop", 2.4, TankEngineLoop, 0);
    b.one("TankEngineStart1", 2.2, TankEngineStart, 1);
    b.series("TankEngineStop", 1, 2, TankEngineStop, 1.5, 0.4);
    b.series("RocketStart", 1, 3, RocketStart, 1.4, 0.4);
    b.loop("RocketLoop", 2.0, RocketLoop, 0);
    b.one("RocketFadeIn", 2.2, RocketFadeIn, 0);
    b.loop("RobotIdle1", 2.0, RobotIdle, 1);
    b.loop("RobotWalk1", 1.2, RobotWalk, 1);
    b.series("RobotMotor", 1, 3, RobotMotor, 0.45, 0.25);
    b.loop("LaserTurretHum", 2.0, LaserTurretHum, 0);
    b.loop("FurBallRolling", 1.6, FurBallRolling, 0);
    b.series("SaucerNoise", 1, 8, SaucerNoise, 1.8, 1.4);
    b.series("TeleportShort_", 1, 3, Teleport, 0.6, 0.2);
    b.one("Teleport_1", 2.0, Teleport, 0);
}

void AddSteps(CatalogBuilder& b) {
    using namespace Recipes;
    b.series("Walk", 1, 14, Walk, 0.18, 0.08);
    b.series("Wade", 1, 3, Wade, 0.42, 0.12);
    b.series("Bubble", 1, 7, Bubble, 0.12, 0.1);
}

void AddSignals(CatalogBuilder& b) {
    using namespace Recipes;
    b.series("PickupAmmo_", 1, 3, PickupAmmo, 0.42, 0.1);
    b.one("PickupHint", 0.9, PickupHint, 0);
    b.series("PickupMoney", 1, 3, PickupMoney, 0.6, 0.15);
    b.one("PickupPortable", 0.45, PickupPortable, 0);
    b.one("PickupRankBoost", 1.3, PickupRankBoost, 0);
    b.one("PickupTimeFast", 1.1, PickupTime, 0);
    b.one("PickupTimeSlow", 1.3, PickupTime, 1);
    b.series("checkpoint", 1, 3, Checkpoint, 0.8, 0.2);
    b.one("mine_beep", 0.15, Beep, 0);
    b.one("bulb_beep", 0.22, Beep, 1);
    b.one("MineDetector", 0.35, Beep, 2);
    b.one("MenuClick", 0.09, MenuClick, 0);
    b.one("MainMenuBuyNowIconIn", 0.4, IconWhoosh, 0);
    b.one("MainMenuBuyNowIconOut", 0.4, IconWhoosh, 1);
}

void AddVoices(CatalogBuilder& b) {
    using namespace Recipes;
    b.series("AlienVoiceHurt_", 1, 17, AlienHurt, 0.45, 0.35);
    b.series("AlienVoiceIdle_", 1, 39, AlienIdle, 0.6, 0.8);
    b.series("n", 1, 23, BrainVoice, 0.55, 0.7);
    b.series("mm", 1, 5, RecruitMumble, 0.35, 0.25);
    b.one("Sheep01", 0.95, Sheep, 1);
    b.one("Sheep02", 1.15, Sheep, 2);
    b.one("Sheep03", 0.8, Sheep, 3);
    b.one("SheepBell01", 1.3, SheepBell, 1);
    b.one("SheepBell02", 1.1, SheepBell, 2);
    b.one("SheepBell03", 1.5, SheepBell, 3);
}

void AddAmbience(CatalogBuilder& b) {
    using namespace Recipes;
    b.loop("AirportTraffic", 18.0, AirportTraffic, 0);
    b.loop("AtmoDesert1", 22.0, DesertWind, 0);
    // This is the only absorbing mono sound, so Absorb gives it whatever the mono bank still
    // needs.
    b.absorber("AtmoGrass01", Meadow, 1);
    b.loop("AtmoGrass02", 22.0, Meadow, 2);
    b.loop("AtmoSnow01", 22.0, SnowWind, 0);
    b.loop("cricket", 12.0, Crickets, 0);
    b.loop("rain2", 16.0, Rain, 0);
    b.loop("Finale01", 12.0, Finale, 0);
    b.loop("SaucerBackground1", 6.0, SaucerHum, 1);
    b.loop("SaucerBackground2", 6.5, SaucerHum, 2);
    b.loop("SaucerBackground3", 6.0, SaucerHum, 3);
    b.loop("SaucerBackground4", 7.0, SaucerHum, 4);
    b.loop("tuckaSilver", 5.0, SaucerHum, 5);
    b.loop("tuckaGold", 5.0, SaucerHum, 6);
}

void AddStereo(CatalogBuilder& b) {
    using namespace Recipes;
    b.stereo("MenuBlip", Frames(0.07), MenuBlip);
    // Each track's length comes from MusicNaturalFrames; a result of 0 here would stop
    // BuildCatalog at its zero-frame check.
    for (const char* name : {"music_konecdema", "music_miseprohrana", "music_misevyhrana", "music_predmisi"})
        b.stereo(name, MusicNaturalFrames(name), Music);
    // This is the stereo bank's absorbing sound; the zero length here is a placeholder that Absorb
    // replaces.
    b.stereo("music_theme", 0, Music, true, true);
}

// Gives the one absorbing sound of a bank what the bank still needs.
bool Absorb(std::vector<SoundDef>& defs, int channels, int64_t total, double minSeconds, double maxSeconds,
            std::string& error) {
    // Only sounds with the given channel count are counted; every other one adds its frames to
    // used.
    int64_t used = 0;
    SoundDef* absorber = nullptr;
    for (SoundDef& def : defs) {
        if (def.channels != channels) continue;
        if (def.absorbsRemainder)
            absorber = &def;
        else
            used += def.frames;
    }
    // A bank without an absorbing sound cannot reach its total, so the whole catalog fails.
    if (!absorber) {
        error = fmt::format("no sound takes up the rest of the {}-channel bank", channels);
        return false;
    }
    // If the other sounds already exceed the total, this value is zero or negative, and the range
    // check below rejects it.
    absorber->frames = total - used;
    const double seconds = static_cast<double>(absorber->frames) / kSampleRate;
    if (seconds < minSeconds || seconds > maxSeconds) {
        error = fmt::format("\"{}\" would last {:.2f} s, outside {}..{} s", absorber->name, seconds, minSeconds,
                            maxSeconds);
        return false;
    }
    return true;
}

}  // namespace

bool BuildCatalog(std::vector<SoundDef>& out, std::string& error) {
    CatalogBuilder b;
    AddWeaponsAndImpacts(b);
    AddExplosions(b);
    AddMachines(b);
    AddSteps(b);
    AddSignals(b);
    AddVoices(b);
    AddAmbience(b);
    AddStereo(b);
    std::vector<SoundDef>& defs = b.defs();
    // Sorting by std::string comparison gives the byte-wise order in which ids are numbered from
    // kFirstSoundId. It also places duplicate names next to each other for the check below.
    std::sort(defs.begin(), defs.end(), [](const SoundDef& x, const SoundDef& y) { return x.name < y.name; });

    // The count is checked before absorption, so a sound that is missing or extra shows up as a
    // count error rather than as a wrong absorber length.
    if (static_cast<int>(defs.size()) != kSoundCount) {
        error = fmt::format("{} sounds where {} were expected", defs.size(), kSoundCount);
        return false;
    }
    // Comparing neighbours only finds every duplicate because the list is already sorted.
    for (size_t i = 1; i < defs.size(); ++i) {
        if (defs[i - 1].name == defs[i].name) {
            error = fmt::format("\"{}\" is listed twice", defs[i].name);
            return false;
        }
    }
    // The mono absorber must end up between 20 and 60 seconds, and the stereo one between 100 and
    // 160 seconds; otherwise the error names that sound and its length.
    if (!Absorb(defs, 1, kMonoBankSamples, 20.0, 60.0, error)) return false;
    if (!Absorb(defs, 2, kStereoBankFrames, 100.0, 160.0, error)) return false;
    // This catches any sound whose length converted to zero frames, such as a one-shot track with
    // no natural length.
    for (const SoundDef& def : defs) {
        if (def.frames < 1) {
            error = fmt::format("\"{}\" has no frames", def.name);
            return false;
        }
    }
    // out is replaced only when every check has passed; on failure it is left untouched and error
    // holds the reason.
    out = std::move(defs);
    return true;
}

}  // namespace AssetGen::Audio
