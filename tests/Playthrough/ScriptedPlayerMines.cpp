// ScriptedPlayer's mine sweeping: a mine is shot only from where neither
// it nor any mine its blast sets off in turn, nor any mine a stray bullet
// could strike, reaches a living recruit.
#include <algorithm>
#include <cmath>
#include <optional>

#include "Game/Actors/Explosion.h"
#include "Game/Actors/Mine.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/PlayGeometry.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float chainReach = 118.0f;   // a blast of 100 reaches a mine's 20-wide box
constexpr float recruitSafety = 130.0f;  // a blast of 100 reaches a recruit's box, and a step more
constexpr float strayAngle = 0.25f;    // radians: the gun's scatter seen from the shooter, and more
constexpr float strayWidth = 14.0f;    // a bullet beside the line still clips a mine's box
constexpr float mineBlastTime = 0.5f;   // game seconds an explosion takes to strike, and more
constexpr float blastWait = 260.0f;    // blasts this close are waited out where the unit stands
constexpr float stepBack = 141.0f;     // out of a mine's blast, within the gun's reach
constexpr float mineWay = 80.0f;       // a mine this close to the way on closes it
constexpr int spotCount = 24;          // spots tried around a mine to shoot it from
constexpr float spotSearch = 320.0f;   // mines this close are tried
constexpr float mineShunned = 130.0f;  // routes keep this far from mines where they can
constexpr float mineShunCost = 6.0f;   // cells of detour worth a cell right beside a mine

std::vector<Recruit*> SquadAlive()
{
    std::vector<Recruit*> recruits;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Recruit) continue;
        auto* recruit = static_cast<Recruit*>(actor.get());
        if (recruit->getEnergy()->get() > 0.0f && !recruit->isHidden()) recruits.push_back(recruit);
    }
    return recruits;
}

// Whether a bullet from `from` aimed at `at`, scattered, may strike a body at p.
bool InFireCone(Vector2 from, Vector2 at, Vector2 p, float range)
{
    const Vector2 aim = at - from;
    const Vector2 to = p - from;
    const float distance = Length(to);
    if (distance > range + strayWidth || Length(aim) < 1.0f) return false;
    const float along = (to.x * aim.x + to.y * aim.y) / Length(aim);
    if (along <= 0.0f) return false;
    const float across = std::fabs(to.x * aim.y - to.y * aim.x) / Length(aim);
    return across <= along * std::tan(strayAngle) + strayWidth;
}

} // namespace

bool ScriptedPlayer::mineSafeToShoot(Recruit& unit, Vector2 target)
{
    return !mineInTheWay(unit, target).has_value();
}

std::optional<Vector2> ScriptedPlayer::mineInTheWay(Recruit& unit, Vector2 target)
{
    const std::vector<Recruit*> recruits = SquadAlive();
    const float range = unit.gun.getRange();
    // The mines that may go off: those the bullets may strike, from the
    // unit and from the followers that fire with it, then their chains.
    std::vector<Vector2> pending;
    std::vector<bool> taken(mines.size(), false);
    for (size_t i = 0; i < mines.size(); ++i) {
        bool struck = Length(mines[i] - target) < 1.0f;
        for (Recruit* recruit : recruits)
            struck = struck || InFireCone(recruit->getBody()->getPosition(), target, mines[i], range);
        if (struck) {
            taken[i] = true;
            pending.push_back(mines[i]);
        }
    }
    while (!pending.empty()) {
        const Vector2 blast = pending.back();
        pending.pop_back();
        for (Recruit* recruit : recruits)
            if (Length(recruit->getBody()->getPosition() - blast) < recruitSafety) return blast;
        for (size_t i = 0; i < mines.size(); ++i) {
            if (taken[i] || Length(mines[i] - blast) > chainReach) continue;
            taken[i] = true;
            pending.push_back(mines[i]);
        }
    }
    return std::nullopt;
}

bool ScriptedPlayer::backOffMines(Recruit& unit, Vector2 target)
{
    const std::optional<Vector2> mine = mineInTheWay(unit, target);
    if (!mine) return false;
    const Vector2 position = unit.getBody()->getPosition();
    const float distance = Length(position - *mine);
    const Vector2 away = distance > 1.0f ? (position - *mine) / distance : Vector2{0.0f, 1.0f};
    walkTo(unit, position + away * 100.0f, 4.0f);
    return true;
}

Actor* ScriptedPlayer::mineToShoot(Recruit& unit)
{
    const Vector2 position = unit.getBody()->getPosition();
    const float range = unit.gun.getRange() * 0.95f;
    Actor* best = nullptr;
    float bestDistance = range;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Mine || actor->getBody() == nullptr) continue;
        if (!static_cast<const Mine*>(actor.get())->armed()) continue;
        const Vector2 p = actor->getBody()->getPosition();
        const float distance = Length(p - position);
        if (distance >= bestDistance || unit.blockingCheck.isLineBlocked(position, p)) continue;
        if (!mineSafeToShoot(unit, p)) continue;
        bestDistance = distance;
        best = actor.get();
    }
    return best;
}

float ScriptedPlayer::mineCost(int column, int row)
{
    if (mines.empty()) return 0.0f;
    const size_t cells = size_t(grid.columns) * size_t(grid.rows);
    if (mineCosts.size() != cells || mineCostsFor != mines.size()) {
        mineCosts.assign(cells, -1.0f);
        mineCostsFor = mines.size();
    }
    float& cached = mineCosts[size_t(row) * size_t(grid.columns) + size_t(column)];
    if (cached < 0.0f) {
        const Vector2 centre = {(float(column) + 0.5f) * grid.cell, (float(row) + 0.5f) * grid.cell};
        float nearest = mineShunned;
        for (const Vector2& mine : mines) nearest = std::min(nearest, Length(mine - centre));
        cached = mineShunCost * (1.0f - nearest / mineShunned);
    }
    return cached;
}

bool ScriptedPlayer::awaitBlasts(Recruit& unit)
{
    // Only where mines lie: elsewhere the blasts are the unit's own, and
    // its grenades have their own retreat.
    minesSeen = minesSeen || !mines.empty();
    if (!minesSeen) return false;
    // Where mines went off lately: their explosions strike a moment later.
    for (const Vector2& gone : minesBefore)
        if (std::none_of(mines.begin(), mines.end(), [&](Vector2 m) { return Length(m - gone) < 0.5f; }))
            mineBlasts.push_back({gone, game.timer.time});
    minesBefore = mines;
    std::erase_if(mineBlasts, [&](const auto& blast) { return game.timer.time > blast.second + mineBlastTime; });
    // The mines' explosions that have not yet struck, the mines set off and
    // not yet gone, and every mine they may set off.
    std::vector<Vector2> blasts;
    std::vector<const Mine*> armed;
    for (const auto& actor : game.actors) {
        const auto* explosion = dynamic_cast<const Explosion*>(actor.get());
        if (explosion != nullptr && !explosion->damaged &&
            std::any_of(mineBlasts.begin(), mineBlasts.end(), [&](const auto& blast) {
                return Length(blast.first - explosion->body.getPosition()) < 1.0f;
            }))
            blasts.push_back(explosion->body.getPosition());
        if (actor->actorType() != ActorType::Mine || actor->getBody() == nullptr) continue;
        const auto* mine = static_cast<const Mine*>(actor.get());
        if (mine->armed())
            armed.push_back(mine);
        else
            blasts.push_back(mine->position());
    }
    for (size_t done = 0; done < blasts.size(); ++done) {
        for (const Mine*& mine : armed) {
            if (mine == nullptr || Length(mine->position() - blasts[done]) > chainReach) continue;
            blasts.push_back(mine->position());
            mine = nullptr;
        }
    }
    if (blasts.empty()) return false;
    const Vector2 position = unit.getBody()->getPosition();
    const Vector2 nearest = *std::min_element(blasts.begin(), blasts.end(), [&](Vector2 a, Vector2 b) {
        return Length(a - position) < Length(b - position);
    });
    const float distance = Length(nearest - position);
    if (distance > blastWait) return false;
    if (distance < recruitSafety + 10.0f) {
        const Vector2 away = distance > 1.0f ? (position - nearest) / distance : Vector2{0.0f, 1.0f};
        walkTo(unit, position + away * 80.0f, 4.0f);
    } else {
        stopWalking();
    }
    return true;
}

bool ScriptedPlayer::stepBackFromMines(Recruit& unit)
{
    if (!routeShort) return false;
    // Closed by mines: one lies by the way on from the route's end.
    const Vector2 end = route.empty() ? unit.getBody()->getPosition() : route.back();
    const bool mined = std::any_of(mines.begin(), mines.end(), [&](Vector2 m) {
        return DistanceToSegment(m, end, routeGoal) < mineWay;
    });
    Vector2 spot;
    if (!mined || !findMineSpot(unit, spot)) return false;
    walkTo(unit, spot, 4.0f);
    return true;
}

bool ScriptedPlayer::findMineSpot(Recruit& unit, Vector2& spot)
{
    // A spot beyond the blast of every mine, in the gun's reach of one of
    // the mines near, with a clear line to it: the nearest of a ring around
    // each.
    const Vector2 position = unit.getBody()->getPosition();
    float best = 1e30f;
    for (const Vector2& mine : mines) {
        if (Length(mine - position) > spotSearch) continue;
        for (int k = 0; k < spotCount; ++k) {
            const float angle = 6.2831853f * float(k) / float(spotCount);
            const Vector2 candidate = mine + Vector2{std::cos(angle), std::sin(angle)} * stepBack;
            const float distance = Length(candidate - position);
            if (distance >= best) continue;
            if (unit.blockingCheck.isRadiusBlocked(candidate, 12.0f) || unit.blockingCheck.isLineBlocked(candidate, mine)) continue;
            if (std::any_of(mines.begin(), mines.end(), [&](Vector2 m) { return Length(m - candidate) < recruitSafety; })) continue;
            best = distance;
            spot = candidate;
        }
    }
    return best < 1e30f;
}
