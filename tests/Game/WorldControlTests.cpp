/*
 * Checks how a player controller passes commands to one unit, how a team list picks free colours
 * and walks leader chains, and which actors the target filters accept and the nearest-target
 * search returns. TestUnit logs each command name, so tests can compare whole call sequences.
 * TestRecruit and TestVehicle carry only the water state, leader, colour and vehicle state that
 * the team list and filters read. Arena puts each actor's body in the game map before handing the
 * actor to the game, so map searches find exactly the actors added through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Game/Controllable.h"
#include "Game/Game.h"
#include "Game/PlayerController.h"
#include "Game/TeamList.h"
#include "Game/Targetting.h"
#include "WorldFixture.h"

namespace {

// A commandable unit that records what it was told.
class TestUnit : public Controllable {
public:
    // Linear model at (7, 8) with speed 0, so the unit never moves by itself; coast is expected to
    // send it back to this spot.
    Body body{nullptr, BodyMaterial::Recruit, std::make_unique<MotionModelLinear>(Vector2{7, 8}, 0.0f)};
    // Command names in the order they arrived; tests compare the whole vector, so each logged
    // override pushes exactly one entry.
    std::vector<std::string> calls;
    // Both goTo and aimAt write this, so a check reads whichever of them came last.
    Vector2 lastPoint;
    bool shooting = false;

    Body* getBody() override { return &body; }
    Energy* getEnergy() override { return nullptr; }
    void goTo(Vector2 p) override { calls.push_back("goTo"); lastPoint = p; }
    void aimAt(Vector2 p) override { calls.push_back("aimAt"); lastPoint = p; }
    void startShooting() override { calls.push_back("startShooting"); shooting = true; }
    void stopShooting() override { calls.push_back("stopShooting"); shooting = false; }
    // Reads the flag set by start/stopShooting without logging, so controller.isShooting adds
    // nothing to calls.
    bool isShooting() const override { return shooting; }
    void throwGrenade() override { calls.push_back("throwGrenade"); }
    bool onClick() override { return false; }
    std::vector<Controllable*> getControlGroup() override { return {this}; }
    bool isControlled() const override { return false; }
    // The start and stop entries let the hand-over tests follow the order in which units were
    // taken and released.
    void startControlling() override { calls.push_back("start"); }
    void stopControlling() override { calls.push_back("stop"); }
};

using Calls = std::vector<std::string>;

// What the team list and the enemy filters read of a recruit and a vehicle.
struct TestRecruit : TestActor {
    // Only the deep flag is read: the visible enemy filter rejects a recruit whose flag is set,
    // even in plain view.
    struct {
        bool deep = false;
    } waterState;
    // The recruit this one follows; null ends the chain. Tests build plain chains and cycles
    // through it.
    TestRecruit* leader = nullptr;
    TeamColor teamColor = TeamColor::None;

    // Defaults to the origin and colour None; the centred 20 by 20 box gives the body an extent
    // for sight and map checks.
    explicit TestRecruit(Vector2 p = {}, TeamColor color = TeamColor::None)
        : TestActor(ActorType::Recruit, BodyMaterial::Recruit, p), teamColor(color)
    {
        body.addBox(20, 20);
    }
};

struct TestVehicle : TestActor {
    // The enemy filter takes a vehicle only while it is Driving, Unloading or LowBattery; Empty
    // and Waiting are rejected.
    VehicleState state = VehicleState::Empty;

    // A centred 40 by 40 box, twice a recruit's size.
    explicit TestVehicle(Vector2 p) : TestActor(ActorType::Vehicle, BodyMaterial::Vehicle, p) { body.addBox(40, 40); }
};

using Enemy = TargetFilterEnemyOf<TestRecruit, TestVehicle>;
using EnemyVisible = TargetFilterEnemyVisibleOf<TestRecruit, TestVehicle>;
using Team = TeamListOf<TestRecruit>;

// A game whose map holds the given actors' bodies.
struct Arena {
    Game game;

    template <typename T>
    T& add(std::unique_ptr<T> actor)
    {
        // The reference is taken first because the unique_ptr is empty once it is moved into the
        // game.
        T& ref = *actor;
        game.map.add(ref.getBody());
        game.addActor(std::move(actor));
        return ref;
    }

    // Creature-material actor of any type with a centred 20 by 20 box; type None gives a prop that
    // the recruit filter skips.
    TestActor& enemy(ActorType type, Vector2 p)
    {
        auto actor = std::make_unique<TestActor>(type, BodyMaterial::Creature, p);
        actor->body.addBox(20, 20);
        return add(std::move(actor));
    }
};

} // namespace

// Each command with no unit set must return without effect, and isShooting then reports false.
TEST(WorldControl, ControllerWithoutAUnitDoesNothing)
{
    PlayerController controller;
    controller.goTo({1, 2});
    controller.coast();
    controller.aimAt({1, 2});
    controller.startShooting();
    controller.stopShooting();
    controller.throwGrenade();
    EXPECT_FALSE(controller.isShooting());
    EXPECT_EQ(controller.player, nullptr);
}

TEST(WorldControl, ControllerHandsOverAndForwards)
{
    PlayerController controller;
    TestUnit first, second;
    controller.setPlayer(&first);
    EXPECT_EQ(first.calls, (Calls{"start"}));
    // Setting the same unit again is not skipped: it is stopped and then started again.
    controller.setPlayer(&first);  // again: both calls on it
    EXPECT_EQ(first.calls, (Calls{"start", "stop", "start"}));

    controller.setPlayer(&second);
    EXPECT_EQ(first.calls.back(), "stop");
    EXPECT_EQ(second.calls, (Calls{"start"}));

    controller.startShooting();
    EXPECT_TRUE(controller.isShooting());
    // Coast is sent to the unit as a goTo with its body's position, (7, 8).
    controller.coast();  // the default: go to where it stands
    EXPECT_EQ(second.lastPoint, Vector2(7, 8));
    controller.goTo({40, 50});
    EXPECT_EQ(second.lastPoint, Vector2(40, 50));
    controller.throwGrenade();
    // aimAt was never called, and isShooting read the unit's flag without adding an entry.
    EXPECT_EQ(second.calls, (Calls{"start", "startShooting", "goTo", "goTo", "throwGrenade"}));

    controller.setPlayer(nullptr);  // stopControlling on the old unit only
    EXPECT_EQ(second.calls.back(), "stop");
    // The first unit holds start, stop, start, stop; nothing reached it after it was replaced.
    EXPECT_EQ(first.calls.size(), 4u);
    EXPECT_EQ(controller.player, nullptr);
}

TEST(WorldTeam, UnusedColours)
{
    Team team;
    TestRecruit self({}, TeamColor::Color3), other({}, TeamColor::Color1);
    team.addRecruit(&self);
    team.addRecruit(&other);
    // A colour held only by the asking recruit counts as free, so the wish is granted.
    EXPECT_EQ(team.getUnusedColor(&self, TeamColor::Color3), TeamColor::Color3);  // only self has it
    // Color1 belongs to other, so the first free colour in order, Color2, is returned.
    EXPECT_EQ(team.getUnusedColor(&self, TeamColor::Color1), TeamColor::Color2);  // taken: the first free
    EXPECT_EQ(team.getUnusedColor(&self, TeamColor::None), TeamColor::Color2);
    // With no asker, self's Color3 counts as taken too.
    EXPECT_EQ(team.getUnusedColor(nullptr, TeamColor::Color3), TeamColor::Color2);

    std::vector<std::unique_ptr<TestRecruit>> more;
    // Colours 2 to 6 are added, so with self's 3 and other's 1 all six are held, Color3 twice.
    for (uint8_t c = 2; c <= 6; ++c) {
        more.push_back(std::make_unique<TestRecruit>(Vector2{}, static_cast<TeamColor>(c)));
        team.addRecruit(more.back().get());
    }
    EXPECT_EQ(team.getUnusedColor(&self, TeamColor::Color4), TeamColor::None);  // all six taken
    // more[2] holds Color4; the second removal finds nothing and leaves the list at 7 - 1 = 6
    // recruits.
    team.removeRecruit(more[2].get());  // colour 4
    team.removeRecruit(more[2].get());  // absent: nothing
    EXPECT_EQ(team.recruits.size(), 6u);
    // Color4 is now the only free colour, so it is returned with no wish given.
    EXPECT_EQ(team.getUnusedColor(&self, TeamColor::None), TeamColor::Color4);
}

TEST(WorldTeam, LeadersAndChains)
{
    Team team;
    TestRecruit a({}, TeamColor::Color1), b({}, TeamColor::Color1), c({}, TeamColor::Color1), lone({}, TeamColor::Color2);
    b.leader = &a;
    c.leader = &b;
    for (TestRecruit* r : {&c, &b, &a, &lone}) {
        team.addRecruit(r);
    }
    // The leader is found although c, b and a were added in reverse order.
    EXPECT_EQ(team.getLeader(TeamColor::Color1), &a);
    EXPECT_EQ(team.getLeader(TeamColor::Color2), &lone);
    EXPECT_EQ(team.getLeader(TeamColor::Color3), nullptr);
    // From a, the last member is c, the end of the chain that follows a.
    EXPECT_EQ(team.getLastInTeam(&a), &c);
    EXPECT_EQ(team.getLastInTeam(&lone), &lone);
    EXPECT_EQ(team.getLastInTeam(nullptr), nullptr);

    const auto isA = [&](const TestRecruit& r) { return &r == &a; };
    EXPECT_EQ(team.findInLeaderChain(&c, isA), &a);
    // The walk starts at the given recruit's leader, so a itself is never tested, and a has no
    // leader.
    EXPECT_EQ(team.findInLeaderChain(&a, isA), nullptr);  // starts at the leader
}

TEST(WorldTeam, ChainWalksEndOnACycle)
{
    Team team;
    TestRecruit a({}, TeamColor::Color1), b({}, TeamColor::Color1), c({}, TeamColor::Color1);
    a.leader = &c;  // a -> c -> b -> a
    c.leader = &b;
    b.leader = &a;
    for (TestRecruit* r : {&a, &b, &c}) {
        team.addRecruit(r);
    }
    // Every Color1 member has a leader, so there is none to return.
    EXPECT_EQ(team.getLeader(TeamColor::Color1), nullptr);
    // The walk must end after going round the cycle instead of looping forever.
    EXPECT_EQ(team.findInLeaderChain(&a, [](const TestRecruit&) { return false; }), nullptr);
    EXPECT_EQ(team.findInLeaderChain(&a, [&](const TestRecruit& r) { return &r == &b; }), &b);
    TestRecruit* last = team.getLastInTeam(&a);
    EXPECT_NE(last, nullptr);

    // A self-follow is the shortest cycle; the walk must still end.
    a.leader = &a;  // follows itself
    EXPECT_EQ(team.findInLeaderChain(&a, [](const TestRecruit&) { return false; }), nullptr);
}

TEST(WorldTargetting, EnemiesTargetLivingSquadMembers)
{
    const Enemy filter;
    TestRecruit recruit;
    recruit.energy.set(0.0f);
    // Energy of exactly 0 is still accepted; only a strictly negative value rejects.
    EXPECT_TRUE(filter.acceptTarget(recruit));  // exactly 0 is still a target
    recruit.energy.set(-0.01f);
    EXPECT_FALSE(filter.acceptTarget(recruit));

    TestActor sheep(ActorType::Sheep);
    TestActor alien(ActorType::Alien);
    EXPECT_TRUE(filter.acceptTarget(sheep));
    EXPECT_FALSE(filter.acceptTarget(alien));

    TestVehicle car({0, 0});
    // Each vehicle state paired with whether the enemy filter should take it.
    const std::pair<VehicleState, bool> states[] = {{VehicleState::Empty, false},
                                                    {VehicleState::Waiting, false},
                                                    {VehicleState::Driving, true},
                                                    {VehicleState::Unloading, true},
                                                    {VehicleState::LowBattery, true}};
    for (const auto& [state, target] : states) {
        car.state = state;
        EXPECT_EQ(filter.acceptTarget(car), target) << static_cast<int>(state);
    }
}

TEST(WorldTargetting, VisibleFiltersNeedASightLine)
{
    World world;
    // Wall spanning x 100..110 and y 0..100, between the searcher and hidden.
    world.addStatic({100, 0, 10, 100}, BodyMaterial::Building);
    Body& searcher = world.addDynamic({0, 50}, 10, 10, BodyMaterial::Creature);
    MapBlockingCheck sight = world.check({BodyMaterial::Building});
    const EnemyVisible enemies(&searcher, &sight);

    // inView sits below the wall's bottom end, so its line from (0, 50) is open; hidden is
    // straight behind the wall.
    TestRecruit inView({50, 150});
    TestRecruit hidden({200, 50});
    EXPECT_TRUE(enemies.acceptTarget(inView));
    EXPECT_FALSE(enemies.acceptTarget(hidden));
    inView.waterState.deep = true;  // swimming in deep water
    EXPECT_FALSE(enemies.acceptTarget(inView));

    // The recruit filter takes living aliens in sight, but neither hidden robots nor recruits.
    const TargetFilterRecruit recruits(&searcher, &sight);
    TestActor alien(ActorType::Alien, BodyMaterial::Creature, {50, 150});
    TestActor robot(ActorType::Robot, BodyMaterial::Robot, {200, 50});
    EXPECT_TRUE(recruits.acceptTarget(alien));
    EXPECT_FALSE(recruits.acceptTarget(robot));  // behind the building
    EXPECT_FALSE(recruits.acceptTarget(inView)); // not an enemy kind
    alien.energy.set(-1.0f);
    EXPECT_FALSE(recruits.acceptTarget(alien));
}

// A target search reads only the bodies of the kinds its filter names: every
// kind a filter takes is among them.
TEST(WorldTargetting, FiltersNameEveryKindTheyTake)
{
    World world;
    Body& searcher = world.addDynamic({0, 0}, 10, 10, BodyMaterial::Creature);
    // No material is listed as blocking, so the visible filters judge only by kind and state here.
    MapBlockingCheck sight = world.check({});
    const Enemy enemy;
    const EnemyVisible enemyInSight(&searcher, &sight);
    const TargetFilterRecruit recruits(&searcher, &sight);
    const std::pair<const char*, const TargetFilter*> filters[] = {
        {"enemy", &enemy}, {"enemy in sight", &enemyInSight}, {"recruit", &recruits}};
    int taken = 0;
    // Visits each ActorType value from 0 through PickupTimeReset.
    for (unsigned t = 0; t <= static_cast<unsigned>(ActorType::PickupTimeReset); ++t) {
        const auto type = static_cast<ActorType>(t);
        std::unique_ptr<TestActor> actor;
        if (type == ActorType::Recruit) {
            actor = std::make_unique<TestRecruit>(Vector2{50, 50});
        } else if (type == ActorType::Vehicle) {
            auto car = std::make_unique<TestVehicle>(Vector2{50, 50});
            // Driving, so the enemy filters take the vehicle.
            car->state = VehicleState::Driving;
            actor = std::move(car);
        } else {
            actor = std::make_unique<TestActor>(type, BodyMaterial::Creature, Vector2{50, 50});
        }
        for (const auto& [name, filter] : filters) {
            if (filter->acceptTarget(*actor)) {
                ++taken;
                // Every accepted type must have its KindBit in the filter's kinds mask, or a
                // search would skip its bodies.
                EXPECT_NE(filter->kinds() & KindBit(type), 0u) << name << " takes type " << t;
            }
        }
    }
    // Recruit, sheep and vehicle for each of the two enemy filters give 6; the recruit filter
    // takes 4 kinds.
    EXPECT_EQ(taken, 3 + 3 + 4) << "recruits, sheep and vehicles for the enemies; four kinds for the recruits";
}

TEST(WorldTargetting, NearestAcceptedTargetWithinTheRadius)
{
    Arena arena;
    TestActor& far = arena.enemy(ActorType::Alien, {200, 0});
    TestActor& near = arena.enemy(ActorType::Brain, {100, 0});
    // The nearest body, but type None is never accepted.
    TestActor& prop = arena.enemy(ActorType::None, {50, 0});
    arena.enemy(ActorType::Robot, {500, 0});  // outside the radius

    Body self(nullptr, BodyMaterial::Recruit);
    MapBlockingCheck sight(&arena.game.map);
    const TargetFilterRecruit filter(&self, &sight);
    // Brain at 100 beats alien at 200; the robot at 500 lies outside the 300 radius.
    EXPECT_EQ(Targetting::findNearestTarget(arena.game, {0, 0}, 300, filter), &near);
    near.energy.set(-1.0f);
    // With near rejected for negative energy, the next nearest accepted actor is far.
    EXPECT_EQ(Targetting::findNearestTarget(arena.game, {0, 0}, 300, filter), &far);
    // A radius of 150 leaves only near, which is now rejected.
    EXPECT_EQ(Targetting::findNearestTarget(arena.game, {0, 0}, 150, filter), nullptr);
    (void)prop;

    // Equally near: the body the map returned first.
    Arena tie;
    TestActor& first = tie.enemy(ActorType::Alien, {0, 100});
    tie.enemy(ActorType::Alien, {100, 0});
    MapBlockingCheck open(&tie.game.map);
    EXPECT_EQ(Targetting::findNearestTarget(tie.game, {0, 0}, 300, TargetFilterRecruit(&self, &open)), &first);
}
