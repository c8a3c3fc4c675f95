/*
 * Works out the gun's stats from the owner's rank skills and fires it. update compares game time
 * against the last shot, and fire spawns a bullet, a muzzle flash and a sound. Each stat getter
 * picks the controlled or AI column depending on whether the owner is controlled at that moment,
 * so a change of control changes range, interval, damage and spread at the next call.
 */
#include "Game/Actors/MachineGun.h"

#include <memory>

#include "Game/Actors/Aiming.h"
#include "Game/Actors/MuzzleFlash.h"
#include "Game/Actors/Projectile.h"
#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Game/Missions/Sounds.h"

float MachineGun::getRange() const
{
    const RankSkills& skills = Skills(owner.identity.rank);
    return owner.isControlled() ? skills.controlledRange : skills.aiRange;
}

float MachineGun::getFiringRate() const
{
    const RankSkills& skills = Skills(owner.identity.rank);
    return owner.isControlled() ? skills.controlledFiringInterval : skills.aiFiringInterval;
}

float MachineGun::getDamage() const
{
    const RankSkills& skills = Skills(owner.identity.rank);
    return owner.isControlled() ? skills.controlledDamage : skills.aiDamage;
}

float MachineGun::getInaccuracy() const
{
    const RankSkills& skills = Skills(owner.identity.rank);
    return owner.isControlled() ? skills.controlledInaccuracy : skills.aiInaccuracy;
}

void MachineGun::update()
{
    const float now = game.timer.time;
    // The test is strictly greater, so with an interval of 0.1 and a last shot at 2.0, the next
    // shot comes at the first update after 2.1. There is at most one bullet per update, however
    // long a step is.
    if (shooting && now - lastFireTime > getFiringRate()) {
        fire(now);
    }
}

void MachineGun::fire(float now)
{
    lastFireTime = now;
    const Vector2 p = owner.body.getPosition();
    // Spread is applied to the aim point first, so both the bullet's origin and its end come from
    // the scattered point.
    const Vector2 aimed = AccuracyAim(aimPoint, getInaccuracy());
    const Vector2 origin = SafeFiringOrigin::getFireOrigin(p, aimed, muzzleDistance);
    const Vector2 end = SafeFiringOrigin::getFireTarget(p, aimed, muzzleDistance);

    auto bullet = std::make_unique<ProjectileBullet>(game, &owner, origin, end,
                                                     ProjectileProperties{getDamage(), getRange(), bulletSpeed, true});
    bullet->place();
    game.addActor(std::move(bullet));

    // The offset is kept relative to the owner, because the flash adds it to the owner's position
    // on every think; 8 is added to y.
    const Vector2 offset = SafeFiringOrigin::getFireOrigin(p, aimed, flashDistance) - p + Vector2{0.0f, 8.0f};
    game.addActor(std::make_unique<MuzzleFlash>(game, &owner, offset));

    PlaySound(Sounds::MachineGun(), p, 1.0f);
}
