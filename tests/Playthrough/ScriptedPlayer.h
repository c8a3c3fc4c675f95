// A player of the campaign that sees the whole game and touches none of it:
// each frame it reads the screen, the level and its actors, and answers
// with the input a person would give (held keys, the pointer, the mouse
// buttons and the events of their changes). In a level it follows its
// plan's goals in order, then hunts every enemy left; it shoots whatever
// hostile it can hit on the way and finds its routes around obstacles on a
// grid of its own.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Common/Event.h"
#include "Playthrough/LevelPlans.h"

class Actor;
class Recruit;
class Sheep;

// What the player notes of its play.
struct PlayStats {
    int shots = 0;     // bullets of the squad's guns
    int grenades = 0;  // thrown
};

class ScriptedPlayer {
public:
    PlayStats stats;

    explicit ScriptedPlayer(const LevelPlan& plan);

    // The input of the next frame.
    Input next();
    // The plan's goals already reached.
    size_t goalsDone() const { return goal; }

private:
    // The route grid: square cells, each free or blocked for the recruit,
    // asked of the map when first needed and again once it is old.
    struct Grid {
        float cell = 16.0f;
        int columns = 0;
        int rows = 0;
        std::vector<int8_t> blocked;   // -1 unknown, 0 free, 1 blocked
        std::vector<int8_t> deep;      // -1 unknown, 0 not, 1 deep water
        std::vector<float> checkedAt;  // game time of the answer
    };

    const LevelPlan& plan;
    Input input;
    int clickPhase = 0;          // the campaign map's click: move, press, release
    size_t goal = 0;
    float goalStart = -1.0f;
    bool goalSeenActive = false;
    float lastThrow = -100.0f;
    int lastGrenadeCount = -1;
    Grid grid;
    std::vector<Vector2> route;  // world points from the unit to the destination
    Vector2 routeGoal;
    float routeTime = -100.0f;
    Vector2 stuckFrom;
    float stuckSince = 0.0f;
    float detourUntil = 0.0f;
    int detourTurn = 1;
    bool recovering = false;     // backing off until the energy is back
    std::unordered_map<const Actor*, Vector2> lastPositions;
    std::vector<Vector2> mines;  // where the armed mines lie, given a wide berth
    std::unordered_map<const Recruit*, float> lastShots;

    void key(KeyCode code, bool down);
    void button(MouseButtons which, bool down);
    void pointAt(Vector2 screenPoint);
    void releaseAll();

    void onCampaignMap();
    void play();
    void countShots();

    // Movement: hold the keys toward the point along the route; false once
    // the unit stands within `near` of it.
    bool walkTo(Recruit& unit, Vector2 point, float near);
    void stopWalking();
    void holdDirection(Vector2 direction);
    void ensureGrid();
    bool cellBlocked(Recruit& unit, int column, int row);
    bool segmentFree(Recruit& unit, Vector2 a, Vector2 b);
    bool nearMine(Vector2 p) const;
    bool planRoute(Recruit& unit, Vector2 from, Vector2 to);

    // Aiming and shooting at the best target in reach; true when firing.
    bool shootNearest(Recruit& unit);
    void aimAt(Vector2 world);

    // The plan's current goal; true while it still wants something.
    bool followGoal(Recruit& unit);
    bool take(Recruit& unit, Vector2 at);
    bool blast(Recruit& unit, Vector2 at);
    // Grenades at the target from a safe distance, fetching a crate when
    // there are none.
    void blastActor(Recruit& unit, Actor& target);
    // Walks to the nearest grenade crate within that distance; false when
    // there is none.
    bool fetchGrenades(Recruit& unit, float within);
    void hunt(Recruit& unit);

    // Herding (ScriptedPlayerHerding.cpp): true while a sheep is driven
    // toward its pen.
    bool herd(Recruit& unit);
    Sheep* sheepToHerd(Vector2 from);
    void walkAround(Recruit& unit, Vector2 sheep, Vector2 point);
    Vector2 wayToPen(Recruit& unit, Sheep& sheep);
    std::vector<Vector2> sheepRoute;
    const Sheep* sheepRouteOf = nullptr;
    float sheepRouteTime = -100.0f;
    // Whether a shot toward `to`, flying `reach` far, could hit a sheep.
    static bool sheepInFire(Vector2 from, Vector2 to, float reach);
    Sheep* herded = nullptr;

    // Guarding (ScriptedPlayerGuard.cpp): true while the goal's time runs.
    bool guard(Recruit& unit, const Goal& goal);

    // Barrels (ScriptedPlayerBarrels.cpp): true while shooting a barrel
    // whose blast reaches what bullets cannot hurt.
    bool shootBarrelAtArmour(Recruit& unit);

    // Water (ScriptedPlayerWater.cpp): a swimmer cannot shoot and is slow,
    // so routes keep to land and targets over water are fought from the shore.
    bool deepCell(int column, int row);
    float stepCost(int column, int row);
    // The free cell out of deep water nearest the target.
    Vector2 standPoint(Recruit& unit, Vector2 target);
    Vector2 standFor;
    Vector2 standAt;
    float standTime = -100.0f;

    // Errands (ScriptedPlayerErrands.cpp): the money the level asks for and
    // the dots left to collect; true while one is run.
    bool runErrand(Recruit& unit);
};
