/*
 * Keeps effects as plain FX records in one vector. The helpers turn each game event into one or
 * more records with a start time and a kind, and prune drops a record once its kind's lifetime has
 * passed since its start. The records are not ordered by time, and a record's start time may lie
 * in the future, as with bubbles.
 */
#include "Game/FXList.h"

#include <cmath>

#include "Common/Random.h"
#include "Game/Actors/Uniform.h"

double FXList::lifetime(FXKind kind)
{
    // Seconds after startTime until prune drops the record.
    switch (kind) {
    case FXKind::BulletHole: return 3.0;
    case FXKind::BulletSpray: return 0.75;
    case FXKind::BulletDebris: return 0.8;
    case FXKind::Explosion: return 1.4;
    case FXKind::Smoke: return 4.0;
    case FXKind::ExplosionSmoke: return 2.5;
    case FXKind::SmokeWhite: return 1.4;
    case FXKind::WaterSplash: return 3.0;
    case FXKind::Step: return 1.5;
    case FXKind::BloodSpray: return 0.75;
    case FXKind::BloodSplatter: return 6.0;
    case FXKind::Bubbles: return 1.4;
    case FXKind::Flash: return 0.4;
    }
    // A value outside the cases, such as the unused 11, lives one second.
    return 1.0;
}

void FXList::add(FXKind kind, double time, Vector2 p, Material m, Vector2 v, BloodColor blood, ExplosionSprite sprite)
{
    // The direction goes in `vector`, which stays zero unless a blood helper passes one.
    records.push_back({kind, time, p, v, m, blood, sprite});
}

void FXList::step(double time, Vector2 p, Material m)
{
    add(FXKind::Step, time, p, m);
}

void FXList::explosion(double time, Vector2 p, ExplosionSprite sprite)
{
    add(FXKind::Explosion, time, p, Material::None, {}, BloodColor::None, sprite);
    for (int k = 0; k < 10; ++k) {
        add(FXKind::ExplosionSmoke, time, {p.x, p.y + static_cast<float>(k) / 10.0f});
    }
}

void FXList::smoke(double time, Vector2 p)
{
    add(FXKind::Smoke, time, p);
}

void FXList::smokeWhite(double time, Vector2 p)
{
    add(FXKind::SmokeWhite, time, p);
}

void FXList::flash(double time)
{
    add(FXKind::Flash, time, {0.0f, 0.0f});
}

void FXList::grenadeWaterSplash(double time, Vector2 p)
{
    add(FXKind::WaterSplash, time, p, Material::Water);
}

void FXList::bubbles(double time, Vector2 p, float radius)
{
    const float r = std::fabs(radius);
    // 3 plus a remainder below 3 gives three to five records.
    const uint32_t n = 3 + Random::xorshift128() % 3;
    for (uint32_t i = 0; i < n; ++i) {
        // Each record starts at its own time, and its x and y are each drawn separately within
        // `radius` of p.
        const double start = time + 0.6 * Uniform();
        const float x = p.x + (-r + 2.0f * r * Uniform());
        const float y = p.y + (-r + 2.0f * r * Uniform());
        add(FXKind::Bubbles, start, {x, y});
    }
}

void FXList::bulletSplash(double time, Vector2 p, BulletType, Material m)
{
    add(FXKind::BulletSpray, time, p, m);
    // A material whose value is 5 gets the spray and nothing else.
    if (static_cast<uint8_t>(m) == 5) {
        return;
    }
    if (m == Material::Water) {
        add(FXKind::WaterSplash, time, p, Material::Water);
        return;
    }
    add(FXKind::BulletHole, time, p, m);
    for (int i = 0; i < 6; ++i) {
        // The same offset goes to x and y, so the chips lie on a diagonal line through p.
        const float d = static_cast<float>(Random::xorshift128() / 2147483647.5 - 1.0);
        add(FXKind::BulletDebris, time, p + Vector2{d, d}, m);
    }
}

void FXList::bulletHit(double time, Vector2 p, Vector2 dir, Vector2 offset, Material m, BloodColor blood, bool big)
{
    if (blood == BloodColor::None) {
        return;
    }
    // Only creatures, sheep and recruits bleed, and only with a blood colour set.
    if (m != Material::Creature && m != Material::Sheep && m != Material::Recruit) {
        return;
    }
    // Two sprays point opposite ways from either side of the hit. A big hit adds a splatter twice
    // the offset out along `dir`.
    add(FXKind::BloodSpray, time, p - offset, m, -dir, blood);
    add(FXKind::BloodSpray, time, p + offset, m, dir, blood);
    if (big) {
        add(FXKind::BloodSplatter, time, p + offset * 2.0f, m, dir, blood);
    }
}

void FXList::prune(double now)
{
    size_t i = 0;
    while (i < records.size()) {
        // With strict comparison, a bullet hole started at 10 is kept at now = 13 and dropped
        // after it. The last record fills the freed slot, and `i` stays put so that record is
        // checked next.
        if (now - records[i].startTime > lifetime(records[i].kind)) {
            records[i] = records.back();
            records.pop_back();
        } else {
            ++i;
        }
    }
}
