// Weather: what each class makes, clouds drifting and wrapping with the
// wind, the rainbow's sweep, and thunderstorms' lightning and thunder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/Weather.h"
#include "LevelObjects.h"

namespace {

// Sets the world to 2000 by 1500, which the wrap and rainbow checks use as their edges.
class Weather : public ActorScene {
protected:
    Weather() { level.map.size = {2000.0f, 1500.0f}; }

    // Builds an actor through CreateWeather, checks it has the expected class, and hands ownership
    // to the level. The returned reference stays valid only while the level still owns the actor.
    template <typename T>
    T& make(const LevelData::Object& object)
    {
        std::unique_ptr<Actor> actor = CreateWeather(level, object);
        T* made = dynamic_cast<T*>(actor.get());
        EXPECT_NE(made, nullptr) << ClassName(object.type);
        level.addActor(std::move(actor));
        return *made;
    }

    // Wind uses object id 1 and clouds use id 2; the LinkAll calls in the tests refer to these
    // ids.
    Wind& wind(const char* x, const char* y)
    {
        return make<Wind>(Object(Class::Wind, 1, {}, {{PropertyName::WindX, x}, {PropertyName::WindY, y}}));
    }
    Cloud& cloud(Vector2 p, const char* altitude = "0.5")
    {
        return make<Cloud>(Object(Class::Cloud, 2, p, {{PropertyName::Altitude, altitude}}, Variant::Cloud1));
    }

    // Flash records that started at the time (all of them for a negative one).
    int flashes(float at = -1.0f) const
    {
        int count = 0;
        for (const FX& fx : level.fx.records) {
            // A negative time matches every flash; any other time must equal the record's start
            // time exactly.
            count += fx.kind == FXKind::Flash && (at < 0.0f || fx.startTime == at) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Weather, EachWeatherClassMakesItsActorAndNoOtherClassAny)
{
    struct Case {
        Class type;
        ActorType made;
    };
    const Case cases[] = {
        {Class::Cloud, ActorType::Cloud},
        {Class::Rainbow, ActorType::Rainbow},
        {Class::Thunderstorm, ActorType::Thunderstorm},
        {Class::WeatherEffectRain, ActorType::WeatherEffect},
        {Class::WeatherEffectSnow, ActorType::WeatherEffect},
        {Class::Wind, ActorType::Wind},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Actor> actor = CreateWeather(level, Object(c.type, 1));
        ASSERT_NE(actor, nullptr) << ClassName(c.type);
        EXPECT_EQ(actor->actorType(), c.made) << ClassName(c.type);
        EXPECT_EQ(actor->getEnergy()->get(), 1.0f);
        // Creating the actor does not place anything in the map at the origin.
        EXPECT_EQ(level.map.getAt({}).size(), 0u);
    }
    // The static_cast relies on the loop above, which showed that this class makes a
    // WeatherEffect.
    EXPECT_EQ(static_cast<WeatherEffect&>(*CreateWeather(level, Object(Class::WeatherEffectSnow, 1))).kind,
              WeatherEffect::snow);
    // Classes from outside weather give no actor.
    for (const Class other : {Class::Barrel, Class::Mine, Class::Board, Class::AirStrike}) {
        EXPECT_EQ(CreateWeather(level, Object(other, 1)), nullptr) << ClassName(other);
    }
}

TEST_F(Weather, ACloudWithoutWindNeverMovesAndStopsThinking)
{
    Cloud& still = cloud({300.0f, 200.0f});
    LinkAll({{2, &still}});
    EXPECT_EQ(still.wind, nullptr);
    steps(30);
    EXPECT_EQ(still.position(), (Vector2{300.0f, 200.0f}));
    // A next think time of -1 means the cloud has stopped thinking; it also stays fully opaque.
    EXPECT_EQ(still.nextThinkTime, -1.0f);
    EXPECT_EQ(still.opacity, 1.0f);
}

TEST_F(Weather, TheMarginCoversTheShadowAndTheCloud)
{
    const Slice* shadow = renderer.cloudSlice(Variant::Cloud1, true);
    const Slice* picture = renderer.cloudSlice(Variant::Cloud1, false);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(picture, nullptr);
    for (const float altitude : {0.0f, 0.5f, 3.0f}) {
        const Vector2 m = Cloud::marginOf(Variant::Cloud1, altitude);
        // The margin on each axis is the larger of the shadow's extent plus an altitude drift and
        // the picture's extent. For example, at altitude 0.5 the drift adds 125 on x and 200 on y
        // to 13 shadow widths.
        EXPECT_EQ(m.x, std::max(shadow->width * 13.0f + altitude * 250.0f, picture->width * 5.0f)) << altitude;
        EXPECT_EQ(m.y, std::max(shadow->height * 13.0f + altitude * 400.0f, picture->height * 5.0f)) << altitude;
    }
}

// A cloud wraps only after it has gone past the margin, and it reappears past the margin on the
// opposite edge. It therefore never pops into view at either edge.
TEST_F(Weather, ACloudLeavesTheWorldFullyBeforeItReentersOnTheOtherSide)
{
    // Drifting up and to the left at (-30, -20).
    Wind& w = wind("-30", "-20");
    Cloud& c = cloud({100.0f, 100.0f});
    LinkAll({{1, &w}, {2, &c}});
    ASSERT_EQ(c.wind, &w);
    const Vector2 m = c.wrapMargin;
    ASSERT_GT(m.x, 0.0f);

    step();
    EXPECT_NEAR(c.position().x, 100.0f - 30.0f * dt(), 1e-3f);
    EXPECT_NEAR(c.position().y, 100.0f - 20.0f * dt(), 1e-3f);

    // Just inside the margin on both axes: one step takes it out.
    c.body.setPosition({-m.x + 0.1f, -m.y + 0.1f});
    // Starting 0.1 inside the margin and moving at (-30, -20), one step carries the cloud past -m
    // on both axes, so both axes wrap at once.
    step();
    EXPECT_EQ(c.position().x, 2000.0f + m.x) << "beyond the right edge";
    EXPECT_EQ(c.position().y, 1500.0f + m.y) << "below the bottom edge";

    // And back the other way.
    w.velocity = {30.0f, 20.0f};
    c.body.setPosition({2000.0f + m.x - 0.1f, 700.0f});
    step();
    // Moving right past 2000 + m.x, it lands exactly at -m.x.
    EXPECT_EQ(c.position().x, -m.x);
    EXPECT_NEAR(c.position().y, 700.0f + 20.0f * dt(), 1e-3f) << "well inside: no wrap";

    // A cloud forgets the wind that leaves.
    level.removeActor(&w);
    // One step is enough for the cloud to drop its pointer to the removed wind.
    step();
    EXPECT_EQ(c.wind, nullptr);
    const Vector2 parked = c.position();
    steps(3);
    EXPECT_EQ(c.position(), parked);
}

TEST_F(Weather, TheRainbowSweepsBetweenTheEdges)
{
    Rainbow& bow = make<Rainbow>(Object(Class::Rainbow, 1));
    level.timer.time = 0.0f;
    EXPECT_EQ(bow.position(), (Vector2{1000.0f, 0.0f}));
    // A quarter period: 2 pi w / 200 / 4.
    level.timer.time = 3.14159265f / 2.0f * 10.0f;
    EXPECT_NEAR(bow.position().x, 2000.0f, 0.01f);
    level.timer.time = 3.0f * 3.14159265f / 2.0f * 10.0f;
    EXPECT_NEAR(bow.position().x, 0.0f, 0.05f);
    // In a zero-sized world the rainbow sits at the origin.
    level.map.size = {0.0f, 0.0f};
    EXPECT_EQ(bow.position(), (Vector2{0.0f, 0.0f}));
}

TEST_F(Weather, LightningIsDrawnInOrderAndFlashesOnce)
{
    // The storm's LinkTrigger value "1" links it to this switch, which is object id 1.
    FixedTrigger& gate = Spawn<FixedTrigger>(level, level, Class::TriggerSwitch);
    Thunderstorm& storm = make<Thunderstorm>(
        Object(Class::Thunderstorm, 2, {}, {{PropertyName::FlashInterval, "0.5"}, {PropertyName::LinkTrigger, "1"}}));
    LinkAll({{1, &gate}, {2, &storm}});
    ASSERT_EQ(storm.trigger, gate.asTrigger());

    DrawsAhead before;
    steps(20);
    // While the switch does not hold, the storm makes no random draws at all.
    EXPECT_TRUE(before.caughtUp()) << "no draws while the trigger does not hold";
    EXPECT_TRUE(all<Thunder>().empty());

    // Each step one draw modulo 30; on 0 a second for the thunder's delay.
    gate.holds = true;
    // Predicts the storm's draws from the same random stream. Each step uses one raw draw, and a
    // strike happens when that draw is divisible by 30. On a strike, the next uniform draw sets
    // the thunder's delay to 1 plus that value.
    DrawsAhead ahead;
    int predicted = 0;
    float delay = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
        if (ahead.raw() % 30u == 0) {
            predicted = i;
            delay = 1.0f + ahead.uniform();
            break;
        }
    }
    ASSERT_GT(predicted, 0);
    // Stepping exactly up to the predicted strike must use exactly the predicted draws, no more
    // and no fewer.
    steps(predicted);
    EXPECT_TRUE(ahead.caughtUp());
    const std::vector<Thunder*> thunders = all<Thunder>();
    ASSERT_EQ(thunders.size(), 1u);
    EXPECT_EQ(thunders[0]->delay, delay);
    EXPECT_EQ(flashes(), 1) << "one flash for the stroke, not one from the storm and one from its thunder";
}

TEST_F(Weather, ThunderFollowsEachFlashByOneToTwoSeconds)
{
    Thunderstorm& storm = make<Thunderstorm>(Object(Class::Thunderstorm, 2, {}, {{PropertyName::FlashInterval, "0.5"}}));
    LinkAll({{2, &storm}});
    struct Stroke {
        Thunder* thunder;
        float flash;
        float sounded = -1.0f;
    };
    std::vector<Stroke> strokes;
    // Watches 3600 steps, which the comment below treats as one minute.
    for (int i = 0; i < 60 * 60; ++i) {
        const float now = level.timer.time;
        step();
        const std::vector<Thunder*> live = all<Thunder>();
        for (Stroke& s : strokes) {
            // A stroke counts as sounded at the step its thunder disappears. The time is taken
            // from before that step, because the thunder is removed after its think at that time.
            if (s.sounded < 0.0f && !alive(s.thunder)) {
                s.sounded = now;  // removed after the think of the step at `now`
            }
        }
        for (Thunder* t : live) {
            bool known = false;
            for (const Stroke& s : strokes) {
                // A live thunder matches a stroke only while that stroke has not yet sounded. A
                // new thunder at a reused address is therefore counted as a new stroke.
                known = known || (s.thunder == t && s.sounded < 0.0f);
            }
            if (!known) {
                strokes.push_back({t, t->startTime});
                EXPECT_EQ(flashes(t->startTime), 1) << "one flash per stroke, at " << now;
            }
        }
    }
    // About one stroke in 30 steps: around 120 in a minute.
    EXPECT_GT(strokes.size(), 80u);
    EXPECT_LT(strokes.size(), 170u);
    int heard = 0;
    for (const Stroke& s : strokes) {
        if (s.sounded < 0.0f) {
            continue;  // still rumbling at the end
        }
        ++heard;
        EXPECT_GE(s.sounded - s.flash, 1.0f - 1e-4f);
        // Removal is only seen at step boundaries, so one extra step is allowed above the 2-second
        // limit.
        EXPECT_LE(s.sounded - s.flash, 2.0f + dt());
    }
    EXPECT_GT(heard, 70);
}

TEST_F(Weather, AStormWithAnIntervalBelowOneStepNeverFlashes)
{
    // A zero, tiny or negative interval each give a storm that never strikes.
    for (const char* interval : {"0", "0.01", "-2"}) {
        Thunderstorm& storm =
            make<Thunderstorm>(Object(Class::Thunderstorm, 2, {}, {{PropertyName::FlashInterval, interval}}));
        DrawsAhead before;
        steps(120);
        EXPECT_TRUE(all<Thunder>().empty()) << interval;
        // Such a storm also makes no random draws.
        EXPECT_TRUE(before.caughtUp()) << interval;
        // Removes the storm and steps once, so storms from earlier intervals do not pile up in the
        // level.
        level.removeActor(&storm);
        step();
    }
}

} // namespace
