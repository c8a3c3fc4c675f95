// Marks: what each level class makes, how chains link and unlink, the
// player starts' numbering, and the checkpoint dot from waiting to removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Actors/Mark.h"
#include "Game/Controllable.h"
#include "Game/MotionModel.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"
#include "Game/GameFixture.h"
#include "Game/Missions/GameSoundFixture.h"
#include "LevelObjects.h"

namespace {

// Makes the object's mark and adds it to the game.
template <typename T = Mark>
T& AddMark(Game& game, const LevelData::Object& object)
{
    // CreateMark gives null for classes that are not marks; both expectations name the class on
    // failure so the failing case can be found.
    std::unique_ptr<Actor> actor = CreateMark(game, object);
    EXPECT_NE(actor, nullptr) << ClassName(object.type);
    // dynamic_cast accepts T or any class derived from it, so AddMark<LinkedMark> fails on a class
    // that makes a plain Mark.
    T* mark = dynamic_cast<T*>(actor.get());
    EXPECT_NE(mark, nullptr) << ClassName(object.type);
    // The game takes ownership; the raw pointer taken before the move stays valid for as long as
    // the actor is in the game.
    game.addActor(std::move(actor));
    return *mark;
}

// This is a linear search of the map's dynamic bodies, used to check that a body was added and,
// after removal, taken out again.
bool InDynamicList(const Game& game, const Body* body)
{
    return std::find(game.map.dynamicBodies.begin(), game.map.dynamicBodies.end(), body) !=
           game.map.dynamicBodies.end();
}

// A unit the player can control, standing where the test puts it.
class Unit : public Actor, public Controllable {
public:
    // The body is built with the Recruit material and a linear motion model at the given position;
    // the checkpoint tests move it only through setPosition.
    Body body;
    EnergyNormal energy{1.0f, 0.0f};
    // The flag is set and cleared by start/stopControlling, which lets the player controller's
    // choice of unit be seen.
    bool controlled = false;

    // A 20 by 20 box gives the unit a shape the map can find.
    explicit Unit(Vector2 position) : body(this, BodyMaterial::Recruit, std::make_unique<MotionModelLinear>(position, 0.0f))
    {
        body.addBox(20.0f, 20.0f);
    }

    // Returning -1 from think is what leaves nextThinkTime at -1 in the mark test below.
    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::Recruit; }
    Controllable* asControllable() override { return this; }
    Body* getBody() override { return &body; }
    Energy* getEnergy() override { return &energy; }
    void goTo(Vector2) override {}
    void aimAt(Vector2) override {}
    void startShooting() override {}
    void stopShooting() override {}
    bool isShooting() const override { return false; }
    void throwGrenade() override {}
    bool onClick() override { return false; }
    // The unit is its own whole control group.
    std::vector<Controllable*> getControlGroup() override { return {this}; }
    bool isControlled() const override { return controlled; }
    void startControlling() override { controlled = true; }
    void stopControlling() override { controlled = false; }
};

} // namespace

TEST(CreateMark, EachMarkClassMakesItsKindInTheMap)
{
    // Each case gives a level class, the actor type it must report, a printable kind and an
    // exact-type predicate.
    struct Case {
        Class type;
        ActorType actorType;
        const char* kind;
        bool (*isKind)(Actor*);
    } const cases[] = {
        {Class::Mark, ActorType::Mark, "Mark", [](Actor* a) { return typeid(*a) == typeid(Mark); }},
        {Class::LinkedMark, ActorType::Mark, "LinkedMark", [](Actor* a) { return typeid(*a) == typeid(LinkedMark); }},
        {Class::RiverMark, ActorType::Mark, "LinkedMark", [](Actor* a) { return typeid(*a) == typeid(LinkedMark); }},
        {Class::PlayerStartMark, ActorType::Mark, "PlayerStartMark",
         [](Actor* a) { return typeid(*a) == typeid(PlayerStartMark); }},
        {Class::SheepPenMark, ActorType::Mark, "SheepPenMark",
         [](Actor* a) { return typeid(*a) == typeid(SheepPenMark); }},
        {Class::CheckpointMark, ActorType::CheckpointMark, "CheckpointMark",
         [](Actor* a) { return typeid(*a) == typeid(CheckpointMark); }},
    };
    // typeid equality checks the exact dynamic type, so a derived class would not pass; RiverMark
    // is expected to make a plain LinkedMark.
    for (const Case& c : cases) {
        SCOPED_TRACE(ClassName(c.type));
        Game game;
        std::unique_ptr<Actor> actor = CreateMark(game, Object(c.type, 1, {100.0f, 200.0f}));
        ASSERT_NE(actor, nullptr);
        EXPECT_TRUE(c.isKind(actor.get())) << "expected a " << c.kind;
        EXPECT_EQ(actor->actorType(), c.actorType);
        // Every mark shares the single EnergyInfinite instance, so the pointers are compared by
        // address.
        EXPECT_EQ(actor->getEnergy(), &EnergyInfinite::instance());
        Body* body = actor->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->material, BodyMaterial::Marker);
        EXPECT_EQ(body->getPosition(), (Vector2{100.0f, 200.0f}));
        // There is one 20 by 20 box offset by -10, -10, so it is centred on the position and spans
        // 90 to 110 in x and 190 to 210 in y.
        EXPECT_EQ(body->boxes, (std::vector<Box>{{-10.0f, -10.0f, 20.0f, 20.0f}}));
        EXPECT_TRUE(InDynamicList(game, body)) << "a mark is a moving body";
        EXPECT_TRUE(game.map.staticSectors.empty());
        // Found at its centre, not beyond its box.
        EXPECT_EQ(game.map.getAt({109.0f, 209.0f}), std::vector<Body*>{body});
        EXPECT_TRUE(game.map.getAt({110.0f, 200.0f}).empty());
        game.map.remove(body);
    }
    // Classes that are not marks give null and leave no body in the map.
    for (const Class other : {Class::Barrel, Class::Alien, Class::TriggerWin, Class::Empty, Class::PickupMoney}) {
        Game game;
        EXPECT_EQ(CreateMark(game, Object(other, 1)), nullptr) << ClassName(other);
        EXPECT_TRUE(game.map.dynamicBodies.empty());
    }
}

TEST(CreateMark, PlainMarksNeverThinkAgainAndDrawNothing)
{
    Game game;
    HeadlessRenderer headless(renderer);
    Mark& mark = AddMark(game, Object(Class::SheepPenMark, 1, {50.0f, 50.0f}));
    LinkedMark& linked = AddMark<LinkedMark>(game, Object(Class::LinkedMark, 2, {80.0f, 50.0f}));
    // A single step lets each mark think once, and that think leaves it at -1.
    headless.step(game);
    EXPECT_EQ(mark.nextThinkTime, -1.0f);
    EXPECT_EQ(linked.nextThinkTime, -1.0f);
    // The sink's last frame staying at 0 is what shows that nothing was drawn.
    EXPECT_EQ(headless.sink.lastFrame, 0u);
}

TEST(LinkedMark, TheNextMarkIsOnlyAnActorOfTheMarkKind)
{
    Game game;
    Mark& plain = AddMark(game, Object(Class::Mark, 10));
    Mark& start = AddMark(game, Object(Class::PlayerStartMark, 11));
    Mark& pen = AddMark(game, Object(Class::SheepPenMark, 12));
    LinkedMark& river = AddMark<LinkedMark>(game, Object(Class::RiverMark, 13, {}, {{PropertyName::LinkNext, "14"}}));
    LinkedMark& end = AddMark<LinkedMark>(game, Object(Class::LinkedMark, 14));
    CheckpointMark& dot = AddMark<CheckpointMark>(game, Object(Class::CheckpointMark, 15));
    // The probe's type is not a mark, so linking to it must fail.
    Probe& other = Spawn(game);  // not a mark (ActorType::None)
    // This id map is shaped like the one the loader passes to link.
    const std::unordered_map<int, Actor*> ids = {{10, &plain}, {11, &start}, {12, &pen}, {13, &river},
                                                 {14, &end},   {15, &dot},   {16, &other}};
    struct Case {
        const char* next;
        Mark* expected;
    } const cases[] = {
        {"10", &plain}, {"11", &start}, {"12", &pen},  {"13", &river}, {"14", &end},
        {"15", nullptr} /* a checkpoint */, {"16", nullptr} /* another kind */, {"99", nullptr} /* no object */,
        {"0", nullptr}, {"x", nullptr},
    };
    for (const Case& c : cases) {
        // A local LinkedMark that is never added to the game; only its link is used, so each case
        // starts from a fresh mark with its own LinkNext text.
        LinkedMark mark(game, Object(Class::LinkedMark, 1, {}, {{PropertyName::LinkNext, c.next}}));
        mark.link(ids);
        EXPECT_EQ(mark.next, c.expected) << "LinkNext " << c.next;
    }
    // A route through the river mark; the link goes when its mark leaves.
    river.link(ids);
    EXPECT_EQ(river.next, &end);
    // Being told that an unrelated actor was removed leaves next unchanged.
    river.actorRemoved(&plain);
    EXPECT_EQ(river.next, &end);
    // The pointer is checked only after removeMarkedActors, the call that completes the removal
    // begun by removeActor.
    game.removeActor(&end);
    game.removeMarkedActors();
    EXPECT_EQ(river.next, nullptr);
}

TEST(PlayerStartMark, StartsWithoutAnIdAreNumberedOnAcrossLevels)
{
    // The number is read without being taken: the first start without an id still receives it. For
    // example, if first is 4, a gets 4, own keeps 7, b gets 5 and the next level's start gets 6.
    const int first = PlayerStartMark::nextCutsceneId();
    ASSERT_GE(first, 1);
    {
        Game level1;
        PlayerStartMark& a = AddMark<PlayerStartMark>(level1, Object(Class::PlayerStartMark, 1));
        PlayerStartMark& own = AddMark<PlayerStartMark>(
            level1, Object(Class::PlayerStartMark, 2, {}, {{PropertyName::RecruitCutsceneId, "7"}, {PropertyName::Blue, "1"}}));
        PlayerStartMark& b = AddMark<PlayerStartMark>(
            level1, Object(Class::PlayerStartMark, 3, {}, {{PropertyName::RecruitCutsceneId, "0"}, {PropertyName::Blue, "TRUE"}}));
        EXPECT_EQ(a.recruitCutsceneId, first);
        EXPECT_EQ(own.recruitCutsceneId, 7) << "an id of its own takes no number";
        EXPECT_EQ(b.recruitCutsceneId, first + 1);
        EXPECT_FALSE(a.blue);
        EXPECT_TRUE(own.blue);
        EXPECT_FALSE(b.blue) << "only \"true\" and \"1\"";
    }
    Game level2;
    // Clearing a new game does not reset the counter, which is shared across Game instances.
    level2.clear();
    EXPECT_EQ(AddMark<PlayerStartMark>(level2, Object(Class::PlayerStartMark, 1)).recruitCutsceneId, first + 2)
        << "the count goes on in the next level";
}

// ---------------------------------------------------------------- checkpoints

class Checkpoints : public GameSoundTree {
protected:
    // The fixture's own world, which all the dots and units below live in.
    Game world;
    HeadlessRenderer headless{renderer};

    CheckpointMark& dot(int id, Vector2 p, std::vector<LevelData::Property> properties = {})
    {
        // Each dot is made through AddMark, so it is in the world and its body is in the map
        // before any link call.
        return AddMark<CheckpointMark>(world, Object(Class::CheckpointMark, id, p, std::move(properties)));
    }
    Unit& unit(Vector2 p)
    {
        // Spawn adds the actor; its body must also be added to the map for the dot to find the
        // unit.
        Unit& u = Spawn<Unit>(world, p);
        world.map.add(&u.body);
        return u;
    }
    // The body is placed directly, with no walking, so distances are exact.
    void moveTo(Unit& u, Vector2 p) { u.body.setPosition(p); }
    const std::vector<Sprite>& drawn()
    {
        // The first pass is emptied before rendering so the returned queue holds only this
        // render's sprites; the next call clears it again.
        headless.sprites.passes[0].queue.clear();
        world.render();
        return headless.sprites.passes[0].queue;
    }
};

TEST_F(Checkpoints, OnlyTheControlledUnitCollectsADotWhichLeavesTheStepAfter)
{
    CheckpointMark& mark = dot(1, {500.0f, 500.0f});
    // An id map holding only the dot itself has no trigger to link, so the dot is not waiting.
    mark.link({{1, &mark}});
    EXPECT_FALSE(mark.waiting) << "no trigger: shown from the start";
    Unit& walker = unit({500.0f, 500.0f});  // another recruit on the dot
    // The player is exactly 30 to the side; at 29.9 it is reached, so the reach test needs a
    // distance strictly below 30.
    Unit& player = unit({530.0f, 500.0f});  // exactly 30 away: not yet
    world.playerController.setPlayer(&player);

    headless.step(world);
    headless.step(world);
    EXPECT_FALSE(mark.reached) << "an uncontrolled recruit and a unit 30 away do not reach it";
    // Each drawn() call renders again, so the two calls here make separate frames.
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].layer, Layer::Pads);
    EXPECT_EQ(liveVoices(game), 0u);

    moveTo(player, {529.9f, 500.0f});
    headless.step(world);
    EXPECT_TRUE(mark.reached);
    // The liveVoices count is used to check that reaching the dot played the checkpoint sound.
    EXPECT_EQ(liveVoices(game), 1u) << "the checkpoint sound";
    EXPECT_TRUE(drawn().empty()) << "a reached dot is not drawn";
    // A reached dot stays in the game and in the map for the rest of this step.
    EXPECT_TRUE(Alive(world, &mark));
    EXPECT_TRUE(InDynamicList(world, &mark.body));

    // The body's address is kept because the mark is destroyed next step; it is only compared
    // afterwards, never read.
    const Body* markBody = &mark.body;
    headless.step(world);
    EXPECT_FALSE(Alive(world, &mark)) << "removed in the step after it was reached";
    EXPECT_FALSE(InDynamicList(world, markBody));
    // Removing the dot's body leaves other bodies in the dynamic list.
    EXPECT_TRUE(InDynamicList(world, &walker.body));
}

TEST_F(Checkpoints, ADotWaitsForItsTriggerOrForTheTriggerToGo)
{
    // A FixedTrigger holds only when the test sets holds.
    FixedTrigger& gate = Spawn<FixedTrigger>(world, world, Class::TriggerSwitch);
    FixedTrigger& never = Spawn<FixedTrigger>(world, world, Class::TriggerSwitch);
    CheckpointMark& second = dot(3, {900.0f, 100.0f});
    // The first dot names the gate as its trigger and dot 3 as next; the orphan's LinkNext names a
    // trigger, which does not link as next.
    CheckpointMark& first = dot(2, {100.0f, 100.0f}, {{PropertyName::LinkNext, "3"}, {PropertyName::LinkTrigger, "1"}});
    CheckpointMark& orphan = dot(4, {300.0f, 100.0f}, {{PropertyName::LinkTrigger, "5"}, {PropertyName::LinkNext, "1"}});
    const std::unordered_map<int, Actor*> ids = {{1, &gate}, {2, &first}, {3, &second}, {4, &orphan}, {5, &never}};
    for (CheckpointMark* mark : {&first, &second, &orphan}) {
        mark->link(ids);
    }
    EXPECT_EQ(first.next, &second);
    EXPECT_EQ(first.nextMark(), &second);
    EXPECT_EQ(orphan.next, nullptr) << "a trigger is no next checkpoint";
    // The trigger is stored as the gate's Trigger interface, not as the actor.
    EXPECT_EQ(first.trigger, gate.asTrigger());
    EXPECT_TRUE(first.waiting);
    EXPECT_TRUE(orphan.waiting);
    EXPECT_FALSE(second.waiting);

    Unit& player = unit({100.0f, 100.0f});  // standing on the waiting dot
    world.playerController.setPlayer(&player);
    // Five steps with the player standing on the waiting first dot.
    for (int i = 0; i < 5; ++i) {
        headless.step(world);
    }
    EXPECT_FALSE(first.reached) << "a waiting dot cannot be collected";
    // Only the second dot, which has no trigger, is drawn; both waiting dots stay hidden.
    EXPECT_EQ(drawn().size(), 1u) << "only the dot without a trigger shows";

    // Once the gate holds, the first dot stops waiting during this step's think and is collected
    // on the next step.
    gate.holds = true;
    headless.step(world);
    EXPECT_FALSE(first.waiting);
    EXPECT_FALSE(first.reached) << "shown in this step, collectable from the next";
    headless.step(world);
    EXPECT_TRUE(first.reached);

    // The other dot's trigger never holds; when it leaves the game the dot
    // forgets it and shows at its next think.
    world.removeActor(&never);
    // This step's think pass runs before the dot hears of the trigger's removal, so the dot is
    // still waiting after it.
    headless.step(world);
    EXPECT_EQ(orphan.trigger, nullptr);
    EXPECT_TRUE(orphan.waiting) << "told after this step's think pass";
    headless.step(world);
    EXPECT_FALSE(orphan.waiting);

    // A dot forgets a next checkpoint that leaves the game.
    EXPECT_FALSE(Alive(world, &first));
    // A new dot linked to the second dot, to show that a next checkpoint is dropped when it
    // leaves.
    CheckpointMark& third = dot(6, {700.0f, 700.0f}, {{PropertyName::LinkNext, "3"}});
    third.link(ids);
    EXPECT_EQ(third.next, &second);
    // The next pointer is cleared only once a step has completed the removal.
    world.removeActor(&second);
    headless.step(world);
    EXPECT_EQ(third.next, nullptr);
}

TEST_F(Checkpoints, TheDotAnimatesAtFifteenFramesPerSecondOverFourteenFrames)
{
    CheckpointMark& mark = dot(1, {0.0f, 0.0f});
    struct Case {
        float time;
        int frame;
    } const cases[] = {{0.0f, 0}, {0.07f, 1}, {0.5f, 7}, {0.93f, 13}, {0.94f, 0}, {1.0f, 1}, {10.0f, 10}};
    for (const Case& c : cases) {
        // The time is set directly and drawn() renders without a step, so only the animation
        // formula is tested.
        world.timer.time = c.time;
        const std::vector<Sprite>& sprites = drawn();
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].slice, renderer.checkpointFrames[static_cast<size_t>(c.frame)]) << "time " << c.time;
    }
    // A waiting dot draws nothing.
    mark.waiting = true;
    EXPECT_TRUE(drawn().empty());
}
