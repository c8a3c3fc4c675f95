// The synthesis recipes. Each renders one sound of `request.frames` frames
// (interleaved when stereo) from the request's seed and variant.
#pragma once

#include "Audio/Dsp.h"

#include <string_view>

namespace AssetGen::Audio {

struct SoundRequest {
    std::string_view name;
    int variant = 0;  // which member of a family (1-based where the name is numbered)
    int channels = 1;
    int64_t frames = 0;
    uint64_t seed = 0;
};

using Recipe = Buffer (*)(const SoundRequest&);

namespace Recipes {
// Weapons and impacts
Buffer AcidHit(const SoundRequest&);
Buffer AcidSpit(const SoundRequest&);
Buffer BulletHitCharacter(const SoundRequest&);
Buffer MachineGun(const SoundRequest&);
Buffer GunCock(const SoundRequest&);
Buffer Ricochet(const SoundRequest&);
Buffer MetalHit(const SoundRequest&);
Buffer MetalHitRic(const SoundRequest&);
Buffer Laser(const SoundRequest&);
Buffer LaserHit(const SoundRequest&);
Buffer LaserBigHit(const SoundRequest&);
Buffer LaserOutOfRange(const SoundRequest&);
Buffer LaserTurretZap(const SoundRequest&);
Buffer GrenadeThrow(const SoundRequest&);
Buffer GrenadeHitGround(const SoundRequest&);
Buffer GrenadeHitWater(const SoundRequest&);
Buffer UseNothing(const SoundRequest&);
// Explosions and booms (variant picks the size and colour)
Buffer Explosion(const SoundRequest&);
Buffer SonicBoom(const SoundRequest&);
Buffer Thunder(const SoundRequest&);
Buffer BombWhistle(const SoundRequest&);
Buffer BombAfter(const SoundRequest&);
Buffer Bomber(const SoundRequest&);
Buffer Gib(const SoundRequest&);
Buffer FurballPop(const SoundRequest&);
// Vehicles and machines
Buffer CarEngineLoop(const SoundRequest&);
Buffer CarEngineStart(const SoundRequest&);
Buffer CarEngineStop(const SoundRequest&);
Buffer CarDoorShut(const SoundRequest&);
Buffer CarCrash(const SoundRequest&);
Buffer CarLowBattery(const SoundRequest&);
Buffer CarRemoteBeep(const SoundRequest&);
Buffer TankEngineLoop(const SoundRequest&);
Buffer TankEngineStart(const SoundRequest&);
Buffer TankEngineStop(const SoundRequest&);
Buffer RocketStart(const SoundRequest&);
Buffer RocketLoop(const SoundRequest&);
Buffer RocketFadeIn(const SoundRequest&);
Buffer RobotIdle(const SoundRequest&);
Buffer RobotWalk(const SoundRequest&);
Buffer RobotMotor(const SoundRequest&);
Buffer LaserTurretHum(const SoundRequest&);
Buffer FurBallRolling(const SoundRequest&);
Buffer SaucerNoise(const SoundRequest&);
Buffer Teleport(const SoundRequest&);
// Footsteps and water
Buffer Walk(const SoundRequest&);
Buffer Wade(const SoundRequest&);
Buffer Bubble(const SoundRequest&);
// Pickups, signals and interface
Buffer PickupAmmo(const SoundRequest&);
Buffer PickupHint(const SoundRequest&);
Buffer PickupMoney(const SoundRequest&);
Buffer PickupPortable(const SoundRequest&);
Buffer PickupRankBoost(const SoundRequest&);
Buffer PickupTime(const SoundRequest&);  // variant 0 fast, 1 slow
Buffer Checkpoint(const SoundRequest&);
Buffer Beep(const SoundRequest&);  // variant 0 mine, 1 bulb, 2 detector sweep
Buffer MenuBlip(const SoundRequest&);
Buffer MenuClick(const SoundRequest&);
Buffer IconWhoosh(const SoundRequest&);  // variant 0 in, 1 out
// Voices
Buffer AlienHurt(const SoundRequest&);
Buffer AlienIdle(const SoundRequest&);
Buffer BrainVoice(const SoundRequest&);
Buffer RecruitMumble(const SoundRequest&);
Buffer Sheep(const SoundRequest&);
Buffer SheepBell(const SoundRequest&);
// Ambience loops
Buffer AirportTraffic(const SoundRequest&);
Buffer DesertWind(const SoundRequest&);
Buffer Meadow(const SoundRequest&);  // variant picks the birds
Buffer SnowWind(const SoundRequest&);
Buffer Crickets(const SoundRequest&);
Buffer Rain(const SoundRequest&);
Buffer SaucerHum(const SoundRequest&);  // variants 1..4 backgrounds, 5 silver, 6 gold
Buffer Finale(const SoundRequest&);
// Music (stereo)
Buffer Music(const SoundRequest&);
}  // namespace Recipes

// Frames of a one-shot music track, fixed by its tempo and form; 0 for the
// looping theme, whose length is whatever the bank leaves for it.
int64_t MusicNaturalFrames(std::string_view name);

}  // namespace AssetGen::Audio
