// A player of the campaign that sees the whole game and touches none of it:
// each frame it reads the screen, the level and its actors, and answers
// with the input a person would give (held keys, the pointer, the mouse
// buttons and the events of their changes). In a level it follows its
// plan's goals in order, then hunts every enemy left; it shoots whatever
// hostile it can hit on the way and finds its routes around obstacles on a
// grid of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Event.h"
#include "Game/Actor.h"
#include "Game/MapBlockingCheck.h"
#include "Playthrough/LevelPlans.h"

class Actor;
class Body;
class MapBlockingCheck;
class Tank;
class Recruit;
class Sheep;
class Vehicle;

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
        float clearance = 12.0f;  // the mover's half width and a little
        int columns = 0;
        int rows = 0;
        std::vector<int8_t> blocked;   // -1 unknown, 0 free, 1 blocked
        std::vector<float> checkedAt;  // game time of the answer
        std::vector<int8_t> deep;      // -1 unknown, 0 not, 1 deep water
        // When given, what blocks the mover instead of its check.
        bool (*blockedAt)(Vector2 centre, float clearance) = nullptr;
    };

    const LevelPlan& plan;
    Input input;
    int clickPhase = 0;          // the campaign map's click: move, press, release
    size_t goal = 0;
    float goalStart = -1.0f;
    bool goalSeenActive = false;
    float lastThrow = -100.0f;
    Vector2 thrownAt;  // where the last grenade was aimed
    int lastGrenadeCount = -1;
    Grid grid;
    std::vector<Vector2> route;  // world points from the unit to the destination
    Vector2 routeGoal;
    float routeTime = -100.0f;
    bool routeShort = false;     // the last route ends short of its goal
    Vector2 stuckFrom;
    float stuckSince = 0.0f;
    float detourUntil = 0.0f;
    int detourTurn = 1;
    bool recovering = false;     // backing off until the energy is back
    bool goalFiring = false;     // the goal holds the trigger this frame
    const Actor* huntTarget = nullptr;  // compared only, never followed
    const Actor* trapBarrel = nullptr;  // compared only, never followed
    const Actor* firedAt = nullptr;     // compared only, never followed
    float firedAtEnergy = 0.0f;
    float firedAtSince = 0.0f;
    std::unordered_map<const Actor*, Vector2> lastPositions;
    // What each actor of the last frame was: a new actor may take the
    // address of one removed since.
    std::unordered_map<const Actor*, ActorType> lastTypes;
    std::vector<Vector2> mines;  // where the armed mines lie, given a wide berth
    std::vector<std::pair<Vector2, Vector2>> lasers;  // the live laser fences, kept off
    std::unordered_map<const Recruit*, float> lastShots;
    bool shootingMine = false;   // this frame's target is a mine
    bool minesSeen = false;      // the level has had mines
    std::vector<Vector2> minesBefore;  // the mines of the last frame
    std::vector<std::pair<Vector2, float>> mineBlasts;  // where and when mines went off
    std::vector<float> mineCosts;  // per route cell, -1 unknown
    size_t mineCostsFor = 0;       // the number of mines they were taken for
    // Driving: the stuck car backs off for a moment.
    float carStuckSince = -1.0f;
    Vector2 carStuckFrom;
    // The vehicle's routes: what stands in a car's way for good (not
    // creatures, which it may drive through), and deep water.
    MapBlockingCheck carCheck{nullptr};
    Grid carGrid;
    std::vector<Vector2> carRoute;
    Vector2 carRouteGoal;
    float carRouteTime = -100.0f;
    float carReverseUntil = 0.0f;
    float carSeenAt = -100.0f;   // game time the vehicle to blow up was last there
    bool bailingOut = false;     // out of the car to fight what holds it up
    int eFrames = 0;             // frames E has been pressed and let go, alternately
    std::unordered_map<const Actor*, float> shutCrates;  // crates no route reaches, until then
    std::vector<float> reachCost;  // walking cost from the unit to every cell
    float reachTime = -100.0f;
    const Actor* spotFor = nullptr;  // the target the firing spot was found for
    Vector2 spot;
    float spotTime = -100.0f;
    bool spotFound = false;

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
    // The same for any mover on its own grid, standing at `position`.
    bool steerTo(Grid& grid, const MapBlockingCheck& check, Vector2 position, Vector2 point, float near);
    bool cellBlocked(Grid& grid, const MapBlockingCheck& check, int column, int row);
    bool segmentFree(Grid& grid, const MapBlockingCheck& check, Vector2 a, Vector2 b);
    // The same on the recruit's own grid.
    bool cellBlocked(Recruit& unit, int column, int row);
    bool segmentFree(Recruit& unit, Vector2 a, Vector2 b);
    bool nearMine(Vector2 p) const;
    bool planRoute(Grid& grid, const MapBlockingCheck& check, Vector2 from, Vector2 to);
    // The same on the recruit's own grid, through teleport pads.
    bool planRoute(Recruit& unit, Vector2 from, Vector2 to);
    // Cells for the whole map, all unknown, when the grid has none yet.
    void sizeGrid(Grid& grid);

    // Teleport pads, for the routes: a cell from which a step touches a
    // pad leads only to the cell beside its destination.
    struct PadLink {
        Vector2 pad;
        int exit = -1;  // the cell the unit comes out at
    };
    std::vector<PadLink> padLinks;
    void findPadLinks(Recruit& unit);
    // The exit cell of the pad the point touches, or -1.
    int padExit(Vector2 point) const;

    // Reach (ScriptedPlayerReach.cpp): the walking cost from the unit to
    // every cell of the grid, 1e30 where no walk gets, kept for a second.
    const std::vector<float>& reachCosts(Recruit& unit);
    // Whether a walk gets to the point's cell or one beside it.
    bool walkable(Recruit& unit, Vector2 point);
    // The cells one step from the cell with the step's cost: its free
    // neighbours, corners not cut, or, on a teleport pad left by a step
    // (not where the walk starts), only the cell beside its destination.
    void stepsFrom(Recruit& unit, int cell, bool start, std::vector<std::pair<int, float>>& steps);
    void stepsFrom(Grid& grid, const MapBlockingCheck& check, int cell, bool start,
                   std::vector<std::pair<int, float>>& steps);
    // The dry cells within `rings` around the point that a walk gets to,
    // each with the score `score` gives its centre and walking cost, lowest
    // first; a negative score leaves the cell out.
    std::vector<std::pair<float, Vector2>> spotsAround(Recruit& unit, Vector2 point, int rings,
                                                       const std::function<float(Vector2, float)>& score);

    // Water (ScriptedPlayerWater.cpp): a swimmer cannot shoot and crawls.
    bool cellDeep(int column, int row);
    // The walk's cost of entering the cell.
    float cellCost(int column, int row);
    // A dry or shallow cell the unit can walk to within shooting reach of
    // the target with a clear line to it, the nearest walk; else the one
    // nearest to the target within its sight, where it will come; false
    // when there is none.
    bool firingSpot(Recruit& unit, Actor& target, Vector2& found);

    // Aiming and shooting at the best target in reach; true when firing.
    bool shootNearest(Recruit& unit);
    // Units per second since the last frame; none for an actor not seen then.
    Vector2 stepVelocity(Actor& actor) const;
    void aimAt(Vector2 world);
    // Mines (ScriptedPlayerMines.cpp): the nearest one in reach that can go
    // off, with every mine it sets off, far from the squad; null for none.
    Actor* mineToShoot(Recruit& unit);
    bool mineSafeToShoot(Recruit& unit, Vector2 target);
    // A mine that firing at the target may set off, itself or by a chain,
    // too close to a recruit.
    std::optional<Vector2> mineInTheWay(Recruit& unit, Vector2 target);
    // Walks away from such a mine; false when there is none.
    bool backOffMines(Recruit& unit, Vector2 target);
    // With the way on closed and mines near, the unit goes where one of them
    // can be shot from beyond every blast; false when there is no such spot.
    bool stepBackFromMines(Recruit& unit);
    // Such a spot near the unit; false when there is none.
    bool findMineSpot(Recruit& unit, Vector2& spot);
    // While set-off mines, and the mines they will set off, are about to go
    // off near the unit: it stands, or steps out of reach; false otherwise.
    bool awaitBlasts(Recruit& unit);
    // The extra cost of a route through the cell: the closer to a mine, the
    // more, so that followers cutting the leader's corners stay clear.
    float mineCost(int column, int row);

    // The plan's current goal; true while it still wants something.
    bool followGoal(Recruit& unit);
    bool take(Recruit& unit, Vector2 at);
    bool blast(Recruit& unit, Vector2 at);
    // Props (ScriptedPlayerProps.cpp): fire at the thing nearest the point
    // from a spot beyond its blast until it is gone.
    bool shootDown(Recruit& unit, Vector2 at);
    // Against an enemy bullets cannot hurt, with no grenades: waits by the
    // barrel nearest it and sets it off as the enemy passes; false when
    // there is none.
    bool barrelTrap(Recruit& unit);
    // A free, dry cell the unit can walk to between `nearest` and
    // `farthest` from the point with a clear line to the target's body, away
    // from the actor to avoid, the nearest walk.
    bool standOff(Recruit& unit, Vector2 point, const Body& target, float nearest, float farthest, Vector2& found,
                  Actor* avoid = nullptr);
    // Grenades at the target from a safe distance, fetching a crate when
    // there are none.
    void blastActor(Recruit& unit, Actor& target);
    // Away from where the last grenade went while it may still go off.
    bool retreatFromBlast(Recruit& unit);
    // Walks to the nearest grenade crate within that distance; false when
    // there is none.
    bool fetchGrenades(Recruit& unit, float within);
    // Crowds (ScriptedPlayerCrowds.cpp): a grenade into a group in reach;
    // true when thrown.
    bool grenadeCrowd(Recruit& unit);
    // Hurt: away from the enemy farthest inside its reach, a robot's longer
    // than the others'; false when none is that close.
    bool recover(Recruit& unit);
    // Whether the target has stood the unit's fire unhurt for a while, so
    // that it is better shot from closer.
    bool fruitless(Actor& target);
    void hunt(Recruit& unit);

    // Teleports (ScriptedPlayerTeleports.cpp): true until the unit has come
    // out beside the partner of the pad nearest the point, its squad after it.
    bool goThroughPad(Recruit& unit, Vector2 at);
    // Grenades from the goal's stand onto its point while its target stands.
    bool lob(Recruit& unit, const Goal& goal);
    // Bullets from the goal's stand at its point while its target stands.
    bool fireThrough(Recruit& unit, const Goal& goal);
    float padArrival = 0.0f;   // game time the unit came out of the last pad
    // While the unit heads for a pad its plan names, routes keep off every
    // other pad.
    bool onUnwantedPad(Vector2 p);
    const Actor* wantedPad = nullptr;  // the pad of this frame's goal
    std::vector<const Actor*> pads;    // the pads that send somewhere
    float padsNotedAt = -1.0f;         // the game time they were noted

    // Areas (ScriptedPlayerAreas.cpp): the hunt kept to the goal's circle
    // while anything hostile lives in it.
    bool clearArea(Recruit& unit, const Goal& goal);
    std::optional<std::pair<Vector2, float>> huntArea;  // centre and radius
    bool inHuntArea(Vector2 p) const;

    // Squads and fences, in ScriptedPlayerSquads.cpp. Takes command of the
    // recruit nearest the point by clicking it; false once it has it.
    bool command(Recruit& unit, Vector2 at);
    // Walks up to the aliens and brains within the radius of the point
    // until none is left there; false then.
    bool clearAround(Recruit& unit, Vector2 at, float radius);
    // Onto the teleport's pad; false once sent to the other end.
    bool teleport(Recruit& unit, Vector2 pad);
    void noteLasers();
    bool nearLaser(Vector2 p, float clearance) const;

    // Driving, in ScriptedPlayerDriving.cpp. On foot: into the vehicle
    // nearest the point; false once the squad is aboard and it drives.
    bool board(Recruit& unit, Vector2 at);
    // Shoots the vehicle nearest the point once the squad stands beyond
    // its blast; false once it is gone.
    bool detonate(Recruit& unit, Vector2 at);
    // Back into the nearest vehicle once no creature is close; those that
    // are, fought first.
    bool boardAgain(Recruit& unit);
    // At the wheel: the plan's current goal, the wheel let go between them.
    void drive(Vehicle& vehicle);
    bool driveGoal(Vehicle& vehicle, const Goal& current);
    // Steers toward the point below the speed, along a route around what
    // stands in the way or straight at it; false once within `near`.
    bool steerTo(Vehicle& vehicle, Vector2 point, float near, float topSpeed, bool routed = true, bool coast = true);
    // The route point to head for on the way to the point.
    Vector2 carHeadingPoint(Vehicle& vehicle, Vector2 point);
    bool carCellBlocked(int column, int row);
    bool carSegmentFree(Vector2 a, Vector2 b);
    void planCarRoute(Vector2 from, Vector2 to);
    bool runOver(Vehicle& vehicle, int count, Vector2 around = {}, float radius = 0.0f);
    void pressE();

    // Tanks (ScriptedPlayerVehicles.cpp): an empty tank is taken while
    // something only its rockets or grenades destroy stands and no
    // creature is near; from it rockets go at saucers, robots and fence
    // posts from beyond their blast, and a worn tank that creatures swarm
    // is left to the squad's guns on dry ground.
    Grid vehicleGrid;  // for the tank: set up when first driven
    float vehicleMovedAt = 0.0f;  // game time the driven vehicle last moved some way
    Vector2 vehicleMovedFrom;
    float lastDriven = -100.0f;   // game time of the last frame driven
    const Actor* tankTarget = nullptr;
    float reverseUntil = 0.0f;
    bool boardTank(Recruit& unit);
    void tankHunt(Tank& tank);
    // Rockets at the armoured thing nearest the point; false when none is left.
    bool tankBlast(Tank& tank, Vector2 at);
    // Into range of the target and rockets at it; out of the tank without one.
    void tankAttack(Tank& tank, Actor* target);
    bool driveTo(Vehicle& vehicle, Vector2 point, float near);
    // The middle of the nearest cell of the vehicle's grid that is open.
    Vector2 nearestOpen(Vehicle& vehicle);
    void noteMotion(Vehicle& vehicle);
    // A spot the vehicle fits where no deep water is near.
    Vector2 dryOpenNear(Vehicle& vehicle);
    // A spot to drive to, away from the threat.
    Vector2 escapeFrom(Vehicle& vehicle, Vector2 threat);
    // With every enemy left over deep water, the target is waited for on
    // the shore nearest it; false otherwise.
    bool waitAshore(Recruit& unit, Actor& target);
    Vector2 dryNear(Recruit& unit, Vector2 from);

    // Rafts (ScriptedPlayerRafts.cpp): true while the goal still wants
    // something.
    float raftMovedAt = 0.0f;  // game time the raft ridden last moved
    bool ride(Recruit& unit, Vector2 at);

    // Grenades over what the unit can neither pass nor shoot through: when
    // the place to throw from cannot be reached, the unit throws from the
    // end of its route if the blast still reaches the aimed point.
    const Actor* lobbing = nullptr;  // a hunted enemy out of reach
    float lobbingSince = -100.0f;
    bool lobFromHere(Recruit& unit, Vector2 spot, float distance) const;
    // Whether the unit's route toward the target ends far short of it with
    // no line of fire to it.
    bool walledOff(Recruit& unit, Vector2 target) const;
    // An actor's velocity over the last half second or more: walkers move
    // in uneven steps.
    struct Sighting {
        float time = 0.0f;
        Vector2 at;
    };
    std::unordered_map<const Actor*, std::pair<Sighting, Sighting>> sightings;  // older, newer
    Vector2 velocityOf(Actor& actor);
    // Where the actor will be after the seconds: an alien on its route
    // walks on along its marks, anything else goes on as it moves now.
    Vector2 predictWalker(Actor& actor, float seconds);

    // A swimmer cannot fire: within reach of its target it makes for the
    // nearest dry ground first. False when there is none near.
    Vector2 landing;
    float landingTime = -100.0f;
    bool headForLand(Recruit& unit);

    // Rolling fur balls crush whoever they roll over and only grenades hurt
    // them: the unit keeps out of their way, and with grenades it throws
    // one into the path of a ball that comes for it, then runs. True while
    // a ball is close enough to take over the unit's movement.
    std::vector<std::pair<Vector2, Vector2>> rollers;  // each ball's place and velocity
    float rollerThrow = -100.0f;
    void findRollers();
    bool nearRoller(Vector2 p) const;
    bool dodgeRollers(Recruit& unit);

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

    // Errands (ScriptedPlayerErrands.cpp): the money the level asks for, the
    // dots left to collect and the sheep it wants penned; true while one is run.
    bool runErrand(Recruit& unit);
};
