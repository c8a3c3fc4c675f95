// Bulbs: lit as the level says without a trigger, following their trigger
// with one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/Bulb.h"
#include "Game/Actors/Hazards.h"
#include "LevelObjects.h"

namespace {

class Bulbs : public ActorScene {
protected:
    // Bulbs come from CreateHazard and are added to the level, but their links wait for each
    // test's LinkAll.
    Bulb& bulb(int id, std::vector<LevelData::Property> properties)
    {
        return static_cast<Bulb&>(*level.addActor(CreateHazard(level, Object(Class::Bulb, id, {300.0f, 300.0f}, properties))));
    }
    // Returns the slice of the single sprite a bulb queues, or null, after a failed check, if it
    // queues none.
    const Slice* shown(Bulb& b)
    {
        const std::vector<Sprite> sprites = drawnBy(b);
        EXPECT_EQ(sprites.size(), 1u);
        return sprites.empty() ? nullptr : sprites[0].slice;
    }
};

TEST_F(Bulbs, WithoutATriggerABulbKeepsTheLevelsState)
{
    Bulb& on = bulb(1, {{PropertyName::Lit, "1"}});
    // Lit "1" turns a bulb on while "yes" leaves it off. bulbs[1] is the lit slice and bulbs[0]
    // the dark one.
    Bulb& off = bulb(2, {{PropertyName::Lit, "yes"}});
    LinkAll({{1, &on}, {2, &off}});
    steps(120);
    EXPECT_TRUE(on.lit);
    EXPECT_FALSE(off.lit);
    EXPECT_EQ(shown(on), renderer.bulbs[1]);
    EXPECT_EQ(shown(off), renderer.bulbs[0]);
    EXPECT_EQ(drawnBy(on)[0].layer, Layer::Objects);
    EXPECT_TRUE(on.body.boxes.empty());
    on.getEnergy()->damage(100.0f);
    EXPECT_EQ(on.getEnergy()->get(), 1.0f) << "a bulb cannot be harmed";
}

TEST_F(Bulbs, ABulbFollowsItsTriggerAndKeepsItsLastStateWhenTheTriggerGoes)
{
    FixedTrigger& gate = Spawn<FixedTrigger>(level, level, Class::TriggerSwitch);
    Bulb& b = bulb(2, {{PropertyName::Lit, "true"}, {PropertyName::LinkTrigger, "1"}});
    LinkAll({{1, &gate}, {2, &b}});
    ASSERT_EQ(b.trigger, gate.asTrigger());
    step();
    EXPECT_FALSE(b.lit) << "the trigger wins over the level's state";
    gate.holds = true;
    step();
    EXPECT_TRUE(b.lit);
    EXPECT_EQ(shown(b), renderer.bulbs[1]);
    gate.holds = false;
    step();
    EXPECT_FALSE(b.lit);
    gate.holds = true;
    step();
    // Removed while holding, the trigger leaves the bulb lit, and a few steps later the bulb's
    // trigger link is null.
    level.removeActor(&gate);
    steps(3);
    EXPECT_EQ(b.trigger, nullptr);
    EXPECT_TRUE(b.lit);
}

} // namespace
