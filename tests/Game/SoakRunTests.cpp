// The soak run: the orders it gives the controlled unit step by step, and
// one minute of game time on built-in levels that between them hold cars, a
// tank, rafts, sheep and every kind of enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Controllable.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/PlayerControls.h"
#include "Game/SoakRun.h"
#include "Support/KeepGlobal.h"
#include "WorldFixture.h"

namespace {

// A unit that records the orders it is given, with the step each came in.
class OrderedUnit : public TestActor, public Controllable {
public:
    struct Order {
        char kind;  // 'g' goTo, 'a' aimAt, 's' startShooting, 't' throw, 'b' board, 'x' split
        Vector2 at;
        int step;
        bool freeGrenades = false;
    };

    Game& game;
    std::vector<Order> orders;

    OrderedUnit(Game& g, ActorType type, Vector2 position) : TestActor(type, BodyMaterial::Solid, position), game(g)
    {
        energy.value = 100.0f;
    }

    int step() const { return thinks; }  // it thinks once every step
    void add(char kind, Vector2 at = {}) { orders.push_back({kind, at, step(), game.freeGrenades}); }
    std::vector<Order> only(char kind) const
    {
        std::vector<Order> result;
        for (const Order& o : orders)
            if (o.kind == kind) result.push_back(o);
        return result;
    }

    Controllable* asControllable() override { return this; }
    Body* getBody() override { return &body; }
    Energy* getEnergy() override { return &energy; }
    void goTo(Vector2 p) override { add('g', p); }
    void aimAt(Vector2 p) override { add('a', p); }
    void startShooting() override { add('s'); }
    void stopShooting() override {}
    bool isShooting() const override { return false; }
    void throwGrenade() override { add('t'); }
    bool onClick() override { return false; }
    std::vector<Controllable*> getControlGroup() override { return {this}; }
    void requestBoarding() override { add('b'); }
    void splitSquad() override { add('x'); }
    bool isControlled() const override { return true; }
    void startControlling() override {}
    void stopControlling() override {}
};

class SoakOrders : public ::testing::Test {
protected:
    Game world;
    PlayerControls controls;

    void SetUp() override { world.map.size = {1000.0f, 800.0f}; }

    template <typename T, typename... Args>
    T& add(Args&&... args)
    {
        return static_cast<T&>(*world.addActor(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    OrderedUnit& control(ActorType type, Vector2 position)
    {
        OrderedUnit& unit = add<OrderedUnit>(world, type, position);
        world.playerController.setPlayer(&unit);
        return unit;
    }
};

TEST_F(SoakOrders, WalksThrowsAtTheNearestAlienSplitsAndTakesDamage)
{
    OrderedUnit& unit = control(ActorType::None, {100.0f, 100.0f});
    add<TestActor>(ActorType::Alien, BodyMaterial::Solid, Vector2{500.0f, 100.0f});  // out of reach
    TestActor& dead = add<TestActor>(ActorType::Alien, BodyMaterial::Solid, Vector2{110.0f, 100.0f});
    dead.energy.value = 0.0f;
    add<TestActor>(ActorType::Alien, BodyMaterial::Solid, Vector2{300.0f, 150.0f});  // 206 units away
    world.grenades = 2;

    RunSoak(world, controls, 1201);

    const std::vector<OrderedUnit::Order> walks = unit.only('g');
    ASSERT_EQ(walks.size(), 7u);  // steps 0, 180, ..., 1080
    for (size_t i = 0; i < walks.size(); ++i) {
        EXPECT_EQ(walks[i].step, static_cast<int>(i) * 180);
        EXPECT_GE(walks[i].at.x, 0.0f);
        EXPECT_LE(walks[i].at.x, 1000.0f);
        EXPECT_GE(walks[i].at.y, 0.0f);
        EXPECT_LE(walks[i].at.y, 800.0f);
    }
    const std::vector<OrderedUnit::Order> throws = unit.only('t');
    ASSERT_EQ(throws.size(), 10u);  // steps 120 to 1200
    for (const OrderedUnit::Order& t : throws) EXPECT_TRUE(t.freeGrenades);
    for (const OrderedUnit::Order& a : unit.only('a')) EXPECT_EQ(a.at, (Vector2{300.0f, 150.0f}));
    EXPECT_FALSE(world.freeGrenades);
    EXPECT_EQ(world.grenades, 2);
    EXPECT_EQ(unit.only('x').size(), 1u);            // step 900
    EXPECT_FLOAT_EQ(unit.energy.value, 80.0f);       // steps 600 and 1200
}

TEST_F(SoakOrders, AVehicleDrivesOffShootingAndIsSparedDamageUntilLate)
{
    OrderedUnit& unit = control(ActorType::Vehicle, {100.0f, 100.0f});

    RunSoak(world, controls, 2401);

    // Every 8 steps it drives off; on the walking steps that are no
    // multiple of 8 (180, 540, ...) it walks as well.
    int drives = 0;
    int walks = 0;
    for (const OrderedUnit::Order& o : unit.only('g')) {
        if (o.step % 8 == 0) {
            EXPECT_EQ(o.at, (Vector2{200.0f, 200.0f}));
            ++drives;
        } else {
            EXPECT_EQ(o.step % 180, 0);
            ++walks;
        }
    }
    EXPECT_EQ(drives, 301);
    EXPECT_EQ(walks, 7);
    EXPECT_EQ(unit.only('s').size(), 301u);
    EXPECT_TRUE(unit.only('b').empty());
    EXPECT_FLOAT_EQ(unit.energy.value, 90.0f);  // only at step 2400
}

TEST_F(SoakOrders, BoardsTheFirstVehicleElseHeadsForATeleport)
{
    OrderedUnit& unit = control(ActorType::None, {100.0f, 100.0f});
    add<TestActor>(ActorType::Teleport, BodyMaterial::Solid, Vector2{50.0f, 60.0f});
    RunSoak(world, controls, 9);
    std::vector<OrderedUnit::Order> moves = unit.only('g');
    ASSERT_EQ(moves.size(), 2u);  // steps 0 and 8, and no random walk at step 0
    for (const OrderedUnit::Order& m : moves) EXPECT_EQ(m.at, (Vector2{50.0f, 60.0f}));
    EXPECT_TRUE(unit.only('b').empty());

    add<TestActor>(ActorType::Vehicle, BodyMaterial::Solid, Vector2{400.0f, 300.0f});
    unit.orders.clear();
    RunSoak(world, controls, 1);
    moves = unit.only('g');
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].at, (Vector2{400.0f, 300.0f}));
    EXPECT_EQ(unit.only('b').size(), 1u);
}

TEST_F(SoakOrders, RunsItsStepsWithoutAnyUnit)
{
    const auto& counter = add<TestActor>();
    RunSoak(world, controls);
    EXPECT_EQ(counter.thinks, soakSteps);
    EXPECT_NEAR(world.timer.time, 60.0f, 0.05f);
}

// The built-in level of the file name; -1 when there is none.
int LevelNamed(std::string_view fileName)
{
    for (int i = 0; i < getLevelDataCount(); ++i)
        if (getLevelData(i).fileName == fileName) return i;
    return -1;
}

bool Holds(const LevelData& level, Class type)
{
    return std::any_of(level.objects.begin(), level.objects.end(),
                       [type](const LevelData::Object& o) { return o.type == type; });
}

// The levels a minute of soak runs on: the first ones with a car, a tank,
// a raft and sheep, aliens and enemy generators, and the two that between
// them hold every kind of enemy.
constexpr std::string_view soakLevels[] = {
    "grass-2-15.xml",             // cars
    "grass-2-14.xml",             // the tank, aliens, robots
    "grass-2-01.xml",             // rafts, sheep, aliens
    "snow-little-creatures.xml",  // enemy generators, fur balls
    "grass-2-09.xml",             // aliens, brains, fur balls
    "sand-triple-trouble.xml",    // robots, generators, saucers, laser turrets, mines
};

// The classes of enemy a level may hold, with the kind of actor each makes.
constexpr struct {
    Class type;
    ActorType actor;
} enemyKinds[] = {
    {Class::Alien, ActorType::Alien},
    {Class::Brain, ActorType::Brain},
    {Class::Robot, ActorType::Robot},
    {Class::FurBall, ActorType::FurBall},
    {Class::EnemyGenerator, ActorType::EnemyGenerator},
    {Class::Saucer, ActorType::Saucer},
    {Class::LaserTurret, ActorType::LaserTurret},
    {Class::Mine, ActorType::Mine},
};

TEST(SoakLevelList, BetweenThemTheSoakLevelsHoldEveryEnemyKindAndEveryVehicle)
{
    std::vector<Class> wanted = {Class::Car, Class::Tank, Class::Raft, Class::Sheep};
    for (const auto& kind : enemyKinds) wanted.push_back(kind.type);
    for (const Class type : wanted) {
        bool inSomeLevel = false;
        for (int i = 0; i < getLevelDataCount(); ++i) inSomeLevel = inSomeLevel || Holds(getLevelData(i), type);
        EXPECT_TRUE(inSomeLevel) << ClassName(type) << " is in no level: take it off the list";
        bool soaked = false;
        for (const std::string_view name : soakLevels) {
            const int index = LevelNamed(name);
            ASSERT_GE(index, 0) << name;
            soaked = soaked || Holds(getLevelData(index), type);
        }
        EXPECT_TRUE(soaked) << ClassName(type) << " is in no soak level";
    }
}

class SoakLevels : public ::testing::TestWithParam<std::string_view> {};

TEST_P(SoakLevels, AMinuteWhateverBecomesOfTheLevel)
{
    const int index = LevelNamed(GetParam());
    ASSERT_GE(index, 0);
    // A crash in the last steps asks for a camera shake, which the frames
    // after a soak run take and clearing the level keeps: none is left for
    // the next test's first frame.
    const KeepGlobal noShakeLeft(game.shakeRequest);
    testLevel = false;
    levelIndex = index;
    level = getLevelData(index);
    LoadCurrentLevel();
    // Every enemy the level holds is there to be soaked.
    for (const auto& kind : enemyKinds) {
        if (!Holds(level, kind.type)) continue;
        const bool made = std::any_of(game.actors.begin(), game.actors.end(),
                                      [&kind](const auto& actor) { return actor->actorType() == kind.actor; });
        EXPECT_TRUE(made) << ClassName(kind.type);
    }
    // Thinks in every step, whatever becomes of the level.
    const auto& counter = static_cast<TestActor&>(*game.addActor(std::make_unique<TestActor>()));
    RunSoak(game, playerControls);
    EXPECT_EQ(counter.thinks, soakSteps);
    game.clear();
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SoakLevels, ::testing::ValuesIn(soakLevels),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             std::string name(info.param.substr(0, info.param.find('.')));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
