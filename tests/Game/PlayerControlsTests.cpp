// The player's keys and mouse as commands for a stub unit, and the choice
// of a unit when none is controlled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Event.h"
#include "Game/Body.h"
#include "Game/Camera.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/MotionModel.h"
#include "Game/PlayerControls.h"

namespace {

// A unit that writes down every command it gets.
class StubUnit : public Actor, public Controllable {
public:
    // The unit's collision body; add() registers it with the game map as well as adding the unit
    // to the game's actors.
    Body body;
    // Starts positive; the controller tests set it to -1 so the unit counts as dead when a unit is
    // chosen or dropped.
    EnergyNormal energy{1.0f, 0.0f};
    // Names of the commands received, in order; count() and the exact-sequence check in the
    // boarding test read it, and aimAt is never logged.
    std::vector<std::string> log;
    // Every goTo target in order, so tests can check both how many move orders went out and where
    // each one pointed.
    std::vector<Vector2> goals;
    Vector2 aim;
    bool shooting = false;
    // The value onClick returns; set true to make this unit claim a left click, which the controls
    // then keep from starting a shot.
    bool takesClicks = false;
    bool controlled = false;
    // The list getControlGroup returns; it starts as only this unit and tests widen it to check
    // the camera's group centre.
    std::vector<Controllable*> group;

    explicit StubUnit(Vector2 position) : body(this, BodyMaterial::Recruit, std::make_unique<MotionModelLinear>(position, 0.0f))
    {
        // A 20 by 20 box for the body; the click test hits the other unit by clicking exactly at
        // that unit's position.
        body.addBox(20, 20);
        group = {this};
    }

    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::Recruit; }
    Controllable* asControllable() override { return this; }
    Body* getBody() override { return &body; }
    Energy* getEnergy() override { return &energy; }

    void goTo(Vector2 p) override { log.push_back("goTo"); goals.push_back(p); }
    void coast() override { log.push_back("coast"); }
    void aimAt(Vector2 p) override { aim = p; }
    void startShooting() override { log.push_back("start"); shooting = true; }
    void stopShooting() override { log.push_back("stop"); shooting = false; }
    bool isShooting() const override { return shooting; }
    void throwGrenade() override { log.push_back("grenade"); }
    // Logs the click even when it declines it, so a test can see a unit was asked whether or not
    // it took the click.
    bool onClick() override { log.push_back("click"); return takesClicks; }
    std::vector<Controllable*> getControlGroup() override { return group; }
    void requestBoarding() override { log.push_back("board"); }
    void leaveVehicle() override { log.push_back("leave"); }
    void splitSquad() override { log.push_back("split"); }
    bool isControlled() const override { return controlled; }
    void startControlling() override { controlled = true; }
    void stopControlling() override { controlled = false; }

    // How many times one command name appears in the log, e.g. "start" stays 1 across several
    // frames with the button held.
    size_t count(const std::string& what) const { return size_t(std::count(log.begin(), log.end(), what)); }
};

// The camera's projected position (100, 50) is added to screen points: mouse (400, 300) becomes
// world (500, 350), and a click at (200, 150) lands on (300, 200).
class Controls : public testing::Test {
protected:
    Game g;
    PlayerControls controls;
    Input input;
    CameraManual camera;
    StubUnit* unit = nullptr;

    void SetUp() override
    {
        camera.projectedPosition = {100, 50};
        unit = add({500, 400});
        // Each test starts with the unit at (500, 400) as the player's; the no-unit tests clear it
        // again.
        g.playerController.setPlayer(unit);
    }

    // The game takes ownership through addActor; the raw pointer stays valid because the
    // unique_ptr is moved into the game rather than destroyed.
    StubUnit* add(Vector2 position)
    {
        auto owned = std::make_unique<StubUnit>(position);
        StubUnit* raw = owned.get();
        g.addActor(std::move(owned));
        g.map.add(&raw->body);
        return raw;
    }

    // Events are cleared after the update, so each queued event is seen by exactly one frame,
    // while held keys and buttons last until changed.
    void frame(float now)
    {
        controls.update(g, g.playerController, input, camera, now);
        input.events.clear();
    }
    // Sets or clears the held state in input.keys, indexed by the key's code.
    void hold(KeyCode key, bool held = true) { input.keys[size_t(key)] = held; }
    void event(EventType type, KeyCode key = KeyCode::None, MouseButtons button = MouseButtons::None, Vector2 at = {})
    {
        Event e;
        e.type = type;
        e.key = key;
        e.button = button;
        e.position = at;
        input.events.push_back(e);
    }
};

} // namespace

// Holding D gives a goal 250 to the right of the unit, (500, 400) to (750, 400); adding UP adds
// -250 on y, giving (750, 150), not a point scaled back to 250 away.
TEST_F(Controls, HeldKeysSendFarGoalsEveryIntervalOrOnATurn)
{
    hold(KeyCode::D);
    frame(1.0f);
    ASSERT_EQ(unit->goals.size(), 1u);
    EXPECT_EQ(unit->goals[0], Vector2(750, 400));
    frame(1.1f);  // within 0.13 s, same direction
    EXPECT_EQ(unit->goals.size(), 1u);
    // 0.14 s after the first order, past the 0.13 s interval, so the same goal goes out again.
    frame(1.14f);
    EXPECT_EQ(unit->goals.size(), 2u);
    hold(KeyCode::UP);  // a turn goes out at once, unnormalised
    frame(1.15f);
    ASSERT_EQ(unit->goals.size(), 3u);
    EXPECT_EQ(unit->goals[2], Vector2(750, 150));
}

// Each key is held for one frame and then released; the release frame coasts instead of sending a
// goal, so each key yields exactly one goal, 250 from (500, 400) in its direction.
TEST_F(Controls, EveryDirectionKey)
{
    struct Case {
        KeyCode key;
        Vector2 goal;
    } const cases[] = {{KeyCode::W, {500, 150}},   {KeyCode::UP, {500, 150}},   {KeyCode::S, {500, 650}},
                       {KeyCode::DOWN, {500, 650}}, {KeyCode::A, {250, 400}},    {KeyCode::LEFT, {250, 400}},
                       {KeyCode::D, {750, 400}},    {KeyCode::RIGHT, {750, 400}}};
    float now = 1.0f;
    for (const Case& c : cases) {
        unit->goals.clear();
        hold(c.key);
        frame(now += 1.0f);
        // Releasing before the next case keeps two keys from being held together and summing their
        // directions.
        hold(c.key, false);
        frame(now += 1.0f);
        ASSERT_EQ(unit->goals.size(), 1u) << KeyCodeToString(c.key);
        EXPECT_EQ(unit->goals[0], c.goal) << KeyCodeToString(c.key);
    }
}

// A and D cancel to no offset, yet orders still go out: the one at 1.2 (0.2 s later) sends the
// unit to its own point, and coast never comes while keys are held.
TEST_F(Controls, OppositeKeysStillCountAsMovingInPlace)
{
    hold(KeyCode::A);
    hold(KeyCode::D);
    frame(1.0f);
    frame(1.2f);
    ASSERT_EQ(unit->goals.size(), 2u);
    EXPECT_EQ(unit->goals[1], Vector2(500, 400));
    EXPECT_EQ(unit->count("coast"), 0u);
}

// The first frame after release coasts and the second does not coast again; pressing S at 1.11,
// only 0.11 s after the first order, still sends a goal at once.
TEST_F(Controls, ReleasingTheKeysCoastsOnce)
{
    hold(KeyCode::S);
    frame(1.0f);
    hold(KeyCode::S, false);
    frame(1.05f);
    frame(1.10f);
    EXPECT_EQ(unit->count("coast"), 1u);
    hold(KeyCode::S);
    frame(1.11f);  // the timer restarted: a fresh order at once
    EXPECT_EQ(unit->goals.size(), 2u);
}

TEST_F(Controls, MouseAimsAtItsWorldPoint)
{
    input.mouse = {400, 300};
    frame(1.0f);
    EXPECT_EQ(unit->aim, Vector2(500, 350));
}

// With the button held over two frames startShooting comes once; the frame after release stops
// shooting once.
TEST_F(Controls, LeftButtonShootsUntilReleased)
{
    input.mouseButtons = MouseButtons::Left;
    frame(1.0f);
    frame(1.1f);
    EXPECT_EQ(unit->count("start"), 1u);
    input.mouseButtons = MouseButtons::None;
    frame(1.2f);
    EXPECT_EQ(unit->count("stop"), 1u);
}

// The other unit at (300, 200) takes the click, so neither that frame nor the next one with the
// button still held starts a shot; a new press after a release frame does.
TEST_F(Controls, AClickTakenByAUnitFiresNoShotUntilRelease)
{
    StubUnit* other = add({300, 200});
    other->takesClicks = true;
    input.mouseButtons = MouseButtons::Left;
    event(EventType::MouseDown, KeyCode::None, MouseButtons::Left, {200, 150});  // world (300, 200)
    frame(1.0f);
    EXPECT_EQ(other->count("click"), 1u);
    frame(1.1f);  // still held
    EXPECT_EQ(unit->count("start"), 0u);
    input.mouseButtons = MouseButtons::None;
    frame(1.2f);
    input.mouseButtons = MouseButtons::Left;
    frame(1.3f);
    EXPECT_EQ(unit->count("start"), 1u);
}

// A SPACE key-down throws nothing; the SPACE key-up and the right-button release each throw, while
// the left-button release throws nothing, giving 2.
TEST_F(Controls, GrenadesOnReleaseOfSpaceOrTheRightButton)
{
    event(EventType::KeyDown, KeyCode::SPACE);
    frame(1.0f);
    EXPECT_EQ(unit->count("grenade"), 0u);
    event(EventType::KeyUp, KeyCode::SPACE);
    event(EventType::MouseUp, KeyCode::None, MouseButtons::Right);
    event(EventType::MouseUp, KeyCode::None, MouseButtons::Left);
    frame(1.1f);
    EXPECT_EQ(unit->count("grenade"), 2u);
}

// Each E key-down, the one flagged as a repeat included, asks the unit to leave and then to board,
// in that order; T splits the squad.
TEST_F(Controls, BoardingAndSplittingOnEveryKeyDownRepeatsIncluded)
{
    event(EventType::KeyDown, KeyCode::E);
    Event repeat;
    repeat.type = EventType::KeyDown;
    repeat.key = KeyCode::E;
    repeat.repeat = true;
    input.events.push_back(repeat);
    event(EventType::KeyDown, KeyCode::T);
    frame(1.0f);
    EXPECT_EQ(unit->log, (std::vector<std::string>{"leave", "board", "leave", "board", "split"}));
}

// The shot started at 1.0 is stopped once the state is Completed, the SPACE release throws
// nothing, but the held D still sends its one goal.
TEST_F(Controls, OnceTheLevelIsOverTheUnitWalksButNeitherShootsNorThrows)
{
    input.mouseButtons = MouseButtons::Left;
    frame(1.0f);
    g.state = GameState::Completed;
    hold(KeyCode::D);
    event(EventType::KeyUp, KeyCode::SPACE);
    frame(1.1f);
    EXPECT_EQ(unit->count("stop"), 1u);
    EXPECT_EQ(unit->count("grenade"), 0u);
    EXPECT_EQ(unit->goals.size(), 1u);
}

// With no player unit set, the held key, the held button and the SPACE release reach nothing; the
// fixture's unit logs no command.
TEST_F(Controls, NothingWithoutAUnit)
{
    g.playerController.setPlayer(nullptr);
    hold(KeyCode::D);
    input.mouseButtons = MouseButtons::Left;
    event(EventType::KeyUp, KeyCode::SPACE);
    frame(1.0f);
    EXPECT_TRUE(unit->log.empty());
}

// The unit at 500 and the near one at 700 average to (600, 400); the one at 2000 is left out of
// the centre.
TEST_F(Controls, CameraTargetIsTheNearGroupsCentre)
{
    StubUnit* near = add({700, 400});
    StubUnit* far = add({2000, 400});
    unit->group = {unit, near, far};
    Vector2 target;
    ASSERT_TRUE(controls.getCameraTarget(g.playerController, target));
    EXPECT_EQ(target, Vector2(600, 400));
    g.playerController.setPlayer(nullptr);  // the last target is kept
    target = {};
    EXPECT_TRUE(controls.getCameraTarget(g.playerController, target));
    EXPECT_EQ(target, Vector2(600, 400));
    controls.resetForLevel();
    EXPECT_FALSE(controls.getCameraTarget(g.playerController, target));
}

// On fresh controls with no camera target yet, the first unit whose energy is not below zero is
// chosen in the same call and told it is controlled.
TEST_F(Controls, AtLevelStartTheFirstLivingRecruitIsChosenAtOnce)
{
    g.playerController.setPlayer(nullptr);
    unit->energy.set(-1.0f);
    StubUnit* second = add({0, 0});
    controls.updateController(g, g.playerController);
    EXPECT_EQ(g.playerController.player, second);
    EXPECT_TRUE(second->controlled);
}

// The wait begins at the call after the unit is dropped (time 10.0): at 12.6, exactly 2.6 s on,
// there is still no unit; at 12.61 the second is chosen and autoPickTime returns to 0.
TEST_F(Controls, ALostUnitIsReplacedAfterTwoPointSixGameSeconds)
{
    StubUnit* second = add({0, 0});
    Vector2 target;
    // Having had a camera target is what makes the controls wait before choosing, unlike the
    // immediate choice at level start.
    controls.getCameraTarget(g.playerController, target);  // the level has a camera target now
    g.timer.time = 10.0f;
    unit->energy.set(-1.0f);
    controls.updateController(g, g.playerController);  // dead: let go
    EXPECT_EQ(g.playerController.player, nullptr);
    EXPECT_FALSE(unit->controlled);
    controls.updateController(g, g.playerController);  // the wait starts
    g.timer.time = 12.6f;
    controls.updateController(g, g.playerController);
    EXPECT_EQ(g.playerController.player, nullptr);
    g.timer.time = 12.61f;
    controls.updateController(g, g.playerController);
    EXPECT_EQ(g.playerController.player, second);
    EXPECT_EQ(controls.autoPickTime, 0.0f);
}
