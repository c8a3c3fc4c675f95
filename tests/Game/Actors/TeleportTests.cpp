// Teleport pads: what steps on a pad comes out beside the linked pad, with
// the draws in their order; arrivals are not sent straight back; a squad
// crosses one member after another; pads without a destination and exits
// with no free spot; grenades pass with the short sound, creatures with the
// ordinary one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game/Actors/Grenade.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Sheep.h"
#include "Game/Actors/Teleport.h"
#include "LevelObjects.h"
#include "RecruitScene.h"

namespace {

constexpr Vector2 padA{300.0f, 300.0f};
constexpr Vector2 padB{900.0f, 700.0f};

class Teleports : public RecruitScene {
protected:
    Teleport* a = nullptr;
    Teleport* b = nullptr;

    Teleport& pad(int id, Vector2 p, std::vector<LevelData::Property> properties)
    {
        auto made = std::make_unique<Teleport>(level, Object(Class::Teleport, id, p, std::move(properties)));
        made->place();
        return static_cast<Teleport&>(*level.addActor(std::move(made)));
    }

    // Pads A (id 1) and B (id 2) that name each other; made before any
    // unit, so they think first in each step.
    void twoWayGate()
    {
        a = &pad(1, padA, {{PropertyName::LinkDestination, "2"}});
        b = &pad(2, padB, {{PropertyName::LinkDestination, "1"}});
        LinkAll({{1, a}, {2, b}});
    }

    static bool Near(const Actor& actor, Vector2 p, float range)
    {
        return Length(const_cast<Actor&>(actor).getBody()->getPosition() - p) < range;
    }
};

TEST_F(Teleports, AUnitSteppingOnAPadComesOutBesideTheLinkedPadAndWalksOff)
{
    twoWayGate();
    Recruit& recruit = addRecruit({padA.x, padA.y + 100.0f});
    control(recruit);
    steps(2);
    ASSERT_TRUE(Near(recruit, {padA.x, padA.y + 100.0f}, 0.01f)) << "off the pad nothing happens";

    // Onto the pad: the pad thinks before the recruit, so its draws come
    // first in the step: the sound's pick, then d, u1, u2, u3, u4.
    recruit.body.setPosition(padA);
    recruit.goTo(padA);
    DrawsAhead draws;
    draws.raw();
    const float d = 35.0f + 10.0f * draws.uniform();
    const float u1 = draws.uniform();
    const float u2 = draws.uniform();
    const float u3 = draws.uniform();
    const float u4 = draws.uniform();
    // Straight below is free. The sums go in the game's order: the searched
    // centre first, then the distance down from it; added the other way
    // round they can round apart in the last bit for some draws.
    const Vector2 centre = padB + Vector2{(u1 - 0.5f) * 40.0f, (u2 - 0.5f) * 10.0f};
    const Vector2 spot = centre + Vector2{0.0f, d};
    const Vector2 walkOff = spot + Vector2{(u3 - 0.5f) * 40.0f, 30.0f + 5.0f * u4};
    const float now = level.timer.time + dt();
    step();

    EXPECT_TRUE(played(Sounds::Teleport()));
    EXPECT_FALSE(played(Sounds::TeleportShort()));
    EXPECT_EQ(recruit.pathAgent->getGoal(), walkOff);
    const float stepLength = Skills(recruit.identity.rank).controlledWalkSpeed * dt();
    EXPECT_LE(Length(recruit.body.getPosition() - spot), stepLength + 1e-3f) << "one step of walking from the spot";
    EXPECT_FLOAT_EQ(b->timeSince(recruit), now);
    EXPECT_EQ(a->timeSince(recruit), -1.0f);

    // It walks 30 to 35 units down off pad B and stays there.
    steps(180);
    EXPECT_LT(Length(recruit.body.getPosition() - walkOff), 0.01f);
    EXPECT_EQ(b->timeSince(recruit), -1.0f) << "forgotten a second after it left the pad";
}

TEST_F(Teleports, AnArrivalIsNotSentBackWithinASecondNorWhileOnThePad)
{
    twoWayGate();
    Recruit& recruit = addRecruit(padA);
    control(recruit);
    step();
    ASSERT_TRUE(Near(recruit, padB, 60.0f));
    const float arrival = b->timeSince(recruit);
    steps(20);
    ASSERT_FALSE(Near(recruit, padB, 30.0f)) << "it walked off the pad";

    // Back onto B within the second of its arrival, and kept there long
    // after: immune within the second, then while it stands on the pad.
    recruit.body.setPosition(padB);
    recruit.goTo(padB);
    steps(150);
    EXPECT_TRUE(Near(recruit, padB, 0.01f));
    EXPECT_EQ(b->timeSince(recruit), arrival) << "the old arrival time is kept";

    // One step off the pad, more than a second after arriving: forgotten,
    // and B sends it back to A like anyone else.
    recruit.body.setPosition(padB + Vector2{0.0f, 100.0f});
    recruit.goTo(padB + Vector2{0.0f, 100.0f});
    step();
    EXPECT_EQ(b->timeSince(recruit), -1.0f);
    recruit.body.setPosition(padB);
    recruit.goTo(padB);
    step();
    EXPECT_TRUE(Near(recruit, padA, 60.0f));
}

TEST_F(Teleports, ASquadOfThreeCrossesOneByOneWithNoBounceBack)
{
    twoWayGate();
    Recruit& first = addRecruit({padA.x - 200.0f, padA.y});
    Recruit& second = addRecruit({padA.x - 245.0f, padA.y});
    Recruit& third = addRecruit({padA.x - 290.0f, padA.y});
    control(first);
    second.setLeader(&first, TeamColor::None);
    third.setLeader(&second, TeamColor::None);
    first.goTo(padA);

    // A jump of more than 300 units in one step is a crossing.
    const std::vector<Recruit*> squad = {&first, &second, &third};
    std::vector<Vector2> before;
    for (const Recruit* r : squad) {
        before.push_back(r->body.getPosition());
    }
    std::vector<std::vector<int>> jumps(squad.size());
    for (int i = 1; i <= 1200; ++i) {
        step();
        for (size_t k = 0; k < squad.size(); ++k) {
            const Vector2 p = squad[k]->body.getPosition();
            if (Length(p - before[k]) > 300.0f) {
                jumps[k].push_back(i);
            }
            before[k] = p;
        }
    }
    ASSERT_EQ(jumps[0].size(), 1u) << "the leader crosses once and is not sent back";
    ASSERT_EQ(jumps[1].size(), 1u) << "its follower walks onto the pad and crosses once";
    ASSERT_EQ(jumps[2].size(), 1u) << "then the third";
    EXPECT_LT(jumps[0][0], jumps[1][0]);
    EXPECT_LT(jumps[1][0], jumps[2][0]);
    EXPECT_EQ(second.leader, &first) << "the squad stays one chain";
    EXPECT_EQ(third.leader, &second);
    EXPECT_EQ(second.mode, Recruit::Mode::Follow) << "back behind its leader after the walk off";
    EXPECT_EQ(third.mode, Recruit::Mode::Follow);
    for (const Recruit* r : squad) {
        EXPECT_TRUE(Near(*r, padB, 250.0f));
    }
}

TEST_F(Teleports, OnlyTheControlledRecruitOrOneSentOntoThePadIsAccepted)
{
    twoWayGate();
    Recruit& leader = addRecruit({100.0f, 100.0f});
    Recruit& walker = addRecruit({150.0f, 100.0f});
    const struct {
        const char* name;
        bool controlled;
        Recruit::Mode mode;
        bool accepted;
    } cases[] = {
        {"controlled", true, Recruit::Mode::Independent, true},
        {"sent onto the pad", false, Recruit::Mode::GoTo, true},
        {"following its leader", false, Recruit::Mode::Follow, false},
        {"on its own", false, Recruit::Mode::Independent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        walker.controlled = c.controlled;
        walker.mode = c.mode;
        EXPECT_EQ(a->accept(walker), c.accepted);
    }
    // Whatever else moves by itself goes.
    Sheep& sheep = static_cast<Sheep&>(*level.addActor(std::make_unique<Sheep>(level, Object(Class::Sheep, 9, {50.0f, 50.0f}))));
    EXPECT_TRUE(a->accept(sheep));
    EXPECT_FALSE(a->accept(leader)) << "an AI recruit on its own";
}

TEST_F(Teleports, AFollowerOnThePadIsNotSentByItself)
{
    twoWayGate();
    Recruit& leader = addRecruit({padA.x - 100.0f, padA.y});
    Recruit& follower = addRecruit(padA);
    control(leader);
    follower.setLeader(&leader, TeamColor::None);
    follower.aiDecisionTime = 1.0e6f;  // it stands where it is
    steps(30);
    EXPECT_TRUE(Near(follower, padA, 0.01f));
    EXPECT_FALSE(played(Sounds::Teleport()));
}

TEST_F(Teleports, APadWithoutADestinationDoesNothingForGood)
{
    Mark& mark = static_cast<Mark&>(*level.addActor(CreateMark(level, Object(Class::Mark, 5, {50.0f, 50.0f}))));
    const struct {
        const char* name;
        const char* destination;
    } cases[] = {{"no link", nullptr}, {"a mark", "5"}, {"no such object", "77"}};
    float x = 200.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x += 300.0f;
        std::vector<LevelData::Property> properties;
        if (c.destination) {
            properties.push_back({PropertyName::LinkDestination, c.destination});
        }
        Teleport& lone = pad(10, {x, 300.0f}, properties);
        LinkAll({{5, &mark}, {10, &lone}});
        EXPECT_EQ(lone.destination, nullptr);
        Recruit& recruit = addRecruit({x, 300.0f});
        control(recruit);
        steps(3);
        EXPECT_TRUE(Near(recruit, {x, 300.0f}, 0.01f));
        EXPECT_EQ(lone.nextThinkTime, -1.0f) << "it never thinks again";
    }
    EXPECT_FALSE(played(Sounds::Teleport()));
}

TEST_F(Teleports, WithNoFreeSpotBesideTheDestinationTheUnitWaitsOnThePad)
{
    twoWayGate();
    // A solid block all around B: every spot 35 to 45 units away is taken.
    TestActor& block = addTarget(ActorType::None, BodyMaterial::Solid, padB, 200.0f, 200.0f);
    Recruit& recruit = addRecruit(padA);
    control(recruit);
    steps(10);
    EXPECT_TRUE(Near(recruit, padA, 0.01f));
    EXPECT_EQ(b->timeSince(recruit), -1.0f);

    level.map.remove(&block.body);
    step();
    EXPECT_TRUE(Near(recruit, padB, 60.0f)) << "tried again every step";
}

TEST_F(Teleports, AGrenadePassesWithTheShortSoundASheepWithTheOrdinaryOne)
{
    twoWayGate();
    auto thrown = std::make_unique<Grenade>(level, padA + Vector2{-60.0f, 0.0f}, padA);
    thrown->place();
    Grenade& grenade = static_cast<Grenade&>(*level.addActor(std::move(thrown)));
    const int n = stepUntil([&] { return Near(grenade, padB, 80.0f); }, 120);
    ASSERT_GT(n, 0) << "the grenade comes out beside B";
    EXPECT_TRUE(played(Sounds::TeleportShort()));
    EXPECT_FALSE(played(Sounds::Teleport()));

    auto made = std::make_unique<Sheep>(level, Object(Class::Sheep, 9, padA));
    made->place();
    Sheep& sheep = static_cast<Sheep&>(*level.addActor(std::move(made)));
    step();
    EXPECT_TRUE(Near(sheep, padB, 80.0f));
    EXPECT_TRUE(played(Sounds::Teleport()));
}

TEST_F(Teleports, ARemovedDestinationOrArrivalIsForgotten)
{
    twoWayGate();
    Recruit& recruit = addRecruit(padA);
    control(recruit);
    step();
    ASSERT_GE(b->timeSince(recruit), 0.0f);
    level.removeActor(&recruit);
    step();
    EXPECT_TRUE(b->recent.empty());

    level.removeActor(b);
    step();
    EXPECT_EQ(a->destination, nullptr);
    Recruit& next = addRecruit(padA);
    control(next);
    steps(2);
    EXPECT_TRUE(Near(next, padA, 0.01f));
    EXPECT_EQ(a->nextThinkTime, -1.0f);
}

TEST_F(Teleports, ThePadPulsesOnItsLayer)
{
    twoWayGate();
    const std::vector<Sprite> sprites = drawnBy(*a);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].layer, Layer::Pads);
    EXPECT_EQ(a->getEnergy(), &EnergyInfinite::instance());
    EXPECT_EQ(a->body.material, BodyMaterial::Marker);
}

} // namespace
