/*
 * Checks the dialog director by playing dialogs against a Game whose timer the test sets by hand
 * and calling update at chosen times. Speaker doubles log each say call with its text, duration
 * and the game time of the call, and they count stopTalking calls. The traces pin down when each
 * item starts and when its line is spoken. They also show what ends a dialog early and which
 * speaker, if any, is stopped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Dialogs.h"
#include "Game/Actors/CutsceneActor.h"
#include "Game/Missions/DialogDirector.h"
#include "Game/Energy.h"
#include "Game/Game.h"

namespace {

// A cast member that records what it is asked to do.
class Speaker : public Actor, public CutsceneActor {
public:
    // One recorded say call. at is the world timer's time during the call, so a test can tell
    // which update spoke the line.
    struct Said {
        std::string text;
        float seconds = 0.0f;
        float at = 0.0f;  // game time
    };

    // Read only in say to stamp each line. The fixture declares world before anna and bert, so the
    // reference is bound to a constructed Game.
    const Game& world;
    EnergyNormal energy{1.0f, 0.0f};
    // When false, getEnergy returns null, and CastMembersWithoutEnergyNeverDie shows such a member
    // is never treated as dead.
    bool hasEnergy = true;
    // A hidden speaker's lines are skipped, yet StoppingAHiddenSpeakerStillStopsItsBubble shows
    // stop() still calls its stopTalking.
    bool hidden = false;
    std::vector<Said> said;
    // Compared across tests to show which speaker is stopped: the last one at the end, a dead one
    // at once, and none on replacement, removal or a pause.
    int stops = 0;

    explicit Speaker(const Game& world_) : world(world_) {}

    float think() override { return 0.0f; }
    void render() override {}
    // Extra has no such override, and the skip test uses it as the role that has no cutscene
    // actor.
    CutsceneActor* asCutsceneActor() override { return this; }
    Energy* getEnergy() override { return hasEnergy ? &energy : nullptr; }

    int cutsceneId() const override { return 0; }
    bool isHidden() const override { return hidden; }
    void say(std::string_view text, float seconds) override
    {
        said.push_back({std::string(text), seconds, world.timer.time});
    }
    void stopTalking() override { ++stops; }
    void lookAt(Vector2) override {}
};

// An actor that cannot act in dialogs.
class Extra : public Actor {
public:
    float think() override { return 0.0f; }
    void render() override {}
};

// Field order follows Dialog::Item's aggregate: type, duration, role, text.
Dialog::Item SayLine(int role, float seconds, std::string_view text)
{
    return {DialogItemType::Line, seconds, role, text};
}

// A pause carries only its duration; role 0 and empty text fill the remaining fields.
Dialog::Item PauseFor(float seconds)
{
    return {DialogItemType::Pause, seconds, 0, {}};
}

class DialogTest : public ::testing::Test {
protected:
    Game world;
    // Declared after world because it takes &world at construction.
    DialogDirector director{&world};
    Speaker anna{world};
    Speaker bert{world};

    // One simulation step at a game time.
    void stepAt(float time)
    {
        // The time is set before update, so the director sees this step's time.
        world.timer.time = time;
        director.update();
    }
};

} // namespace

TEST_F(DialogTest, ALineIsSaidOnceAndEndsWithTheSpeakerStopping)
{
    const Dialog dialog{"bursts", 1, {SayLine(0, 3.0f, "Remember: short,|controlled bursts.")}};
    world.timer.time = 10.0f;
    director.play(&dialog, {{0, &anna}});
    stepAt(10.0f);  // the step in which it was started
    ASSERT_EQ(anna.said.size(), 1u);
    EXPECT_EQ(anna.said[0].text, "Remember: short,|controlled bursts.");
    EXPECT_EQ(anna.said[0].seconds, 3.0f);

    for (const float t : {10.5f, 11.0f, 12.0f, 12.99f}) {
        stepAt(t);
    }
    EXPECT_EQ(anna.said.size(), 1u);
    EXPECT_TRUE(director.playing());
    EXPECT_EQ(anna.stops, 0);

    // The line started at 10, so 10 + 3 = 13 ends it, while 12.99 did not: an item lasts until at
    // least its duration has passed.
    stepAt(13.0f);  // 3 s have passed
    EXPECT_FALSE(director.playing());
    EXPECT_EQ(anna.stops, 1);
    // Ending the dialog also empties the cast map.
    EXPECT_TRUE(director.cast.empty());
    stepAt(14.0f);  // idle
    EXPECT_EQ(anna.said.size(), 1u);
    EXPECT_EQ(anna.stops, 1);
}

TEST_F(DialogTest, LinesAndPausesFollowEachOtherAStepApart)
{
    // Trace: the first line runs 0 to 3 and the pause 3 to 4. The second line starts at the 4.0
    // step but is spoken at 4.25. It ends at 6.0 because its start is taken as 4.0, not 4.25.
    const Dialog dialog{"crowded", 2, {SayLine(0, 3.0f, "It's a bit|crowded here"), PauseFor(1.0f), SayLine(1, 2.0f, "I'm hungry")}};
    director.play(&dialog, {{0, &anna}, {1, &bert}});
    stepAt(0.0f);
    stepAt(1.0f);
    stepAt(3.0f);   // first line over: the pause begins
    stepAt(3.5f);
    EXPECT_EQ(director.index, 1);
    EXPECT_TRUE(bert.said.empty());
    stepAt(4.0f);   // pause over: the second line begins ...
    EXPECT_TRUE(bert.said.empty());
    stepAt(4.25f);  // ... and is spoken in the following step
    ASSERT_EQ(bert.said.size(), 1u);
    EXPECT_EQ(bert.said[0].text, "I'm hungry");
    EXPECT_EQ(bert.said[0].at, 4.25f);
    stepAt(5.99f);
    EXPECT_TRUE(director.playing());
    stepAt(6.0f);
    EXPECT_FALSE(director.playing());
    EXPECT_EQ(anna.said.size(), 1u);
    // Anna's line gave way to a pause, not to an end, so she is never stopped.
    EXPECT_EQ(anna.stops, 0);  // only the last speaker is stopped
    EXPECT_EQ(bert.stops, 1);
}

TEST_F(DialogTest, ALineOfNoDurationIsNeverSaid)
{
    // The zero-length line is passed over without a say call, and the next line is spoken one step
    // later, at 0.1.
    const Dialog dialog{"quick", 1, {SayLine(0, 0.0f, "Never"), SayLine(0, 2.0f, "Woooo!")}};
    director.play(&dialog, {{0, &anna}});
    stepAt(0.0f);
    EXPECT_TRUE(anna.said.empty());
    stepAt(0.1f);
    ASSERT_EQ(anna.said.size(), 1u);
    EXPECT_EQ(anna.said[0].text, "Woooo!");
}

TEST_F(DialogTest, UnavailableSpeakersAreSkippedWithoutChangingTheTiming)
{
    Extra extra;
    anna.hidden = true;
    // Roles: 0 is hidden, 1 has no cast entry, 2 is an Extra, and 3 can speak.
    const Dialog dialog{"skips", 2,
                        {SayLine(0, 1.0f, "hidden"), SayLine(1, 1.0f, "uncast"), SayLine(2, 1.0f, "no cutscene actor"),
                         SayLine(3, 1.0f, "heard")}};
    director.play(&dialog, {{0, &anna}, {2, &extra}, {3, &bert}});
    const float steps[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f};
    for (const float t : steps) {
        stepAt(t);
    }
    EXPECT_TRUE(anna.said.empty());
    ASSERT_EQ(bert.said.size(), 1u);
    EXPECT_EQ(bert.said[0].text, "heard");
    // The skipped lines still take their second each: the last line starts at the 3.0 step and is
    // spoken at 3.5.
    EXPECT_EQ(bert.said[0].at, 3.5f);
}

TEST_F(DialogTest, ADeadCastMemberEndsTheDialogEvenDuringAPause)
{
    const Dialog dialog{"behindcorners", 2,
                        {SayLine(0, 4.0f, "They cannot see|behind corners."), PauseFor(1.5f), SayLine(1, 2.0f, "Idiots.")}};
    director.play(&dialog, {{0, &anna}, {1, &bert}});
    stepAt(0.0f);
    stepAt(4.0f);
    EXPECT_EQ(director.index, 1);
    // Any cast member's death counts, not only the current speaker's.
    bert.energy.set(-1.0f);  // bert has no line left in this pause, yet counts
    stepAt(4.5f);
    EXPECT_FALSE(director.playing());
    EXPECT_EQ(anna.stops, 0);  // a pause has no speaker to stop
    EXPECT_TRUE(bert.said.empty());
}

TEST_F(DialogTest, ADeadSpeakerIsStoppedAtOnce)
{
    const Dialog dialog{"wtf", 1, {SayLine(0, 3.0f, "What the..?!")}};
    director.play(&dialog, {{0, &anna}});
    stepAt(0.0f);
    anna.energy.set(-0.5f);
    stepAt(0.5f);
    EXPECT_FALSE(director.playing());
    EXPECT_EQ(anna.stops, 1);
    // Only energy below zero counts as dead; play restarts the same dialog with the now unharmed
    // cast.
    anna.energy.set(0.0f);  // exactly 0 is not below 0
    director.play(&dialog, {{0, &anna}});
    stepAt(1.0f);
    EXPECT_TRUE(director.playing());
}

TEST_F(DialogTest, CastMembersWithoutEnergyNeverDie)
{
    anna.hasEnergy = false;
    const Dialog dialog{"great", 1, {SayLine(0, 2.0f, "Great.")}};
    director.play(&dialog, {{0, &anna}});
    stepAt(0.0f);
    stepAt(1.0f);
    EXPECT_TRUE(director.playing());
    ASSERT_EQ(anna.said.size(), 1u);
}

TEST_F(DialogTest, ANewDialogReplacesTheRunningOneWithoutStoppingItsSpeaker)
{
    const Dialog first{"smellsomething", 1, {SayLine(0, 2.0f, "Listen!"), SayLine(0, 3.0f, "You smell something?")}};
    const Dialog second{"shit", 1, {SayLine(0, 2.0f, "Shit.")}};
    director.play(&first, {{0, &anna}});
    stepAt(0.0f);
    world.timer.time = 1.0f;
    // Play replaces the dialog and cast in place: the item start becomes the current time, 1.0,
    // and anna gets no stopTalking.
    director.play(&second, {{0, &bert}});
    EXPECT_EQ(anna.stops, 0);
    EXPECT_TRUE(director.cast.count(0) && director.cast.at(0) == &bert);
    EXPECT_EQ(director.itemStart, 1.0f);
    stepAt(1.0f);
    ASSERT_EQ(bert.said.size(), 1u);
    EXPECT_EQ(bert.said[0].text, "Shit.");
    EXPECT_EQ(anna.said.size(), 1u);
}

TEST_F(DialogTest, ARemovedCastMemberEndsTheDialogWithoutBeingStopped)
{
    const Dialog dialog{"crowded", 2, {SayLine(0, 3.0f, "It's a bit|crowded here"), PauseFor(1.0f), SayLine(1, 2.0f, "I'm hungry")}};
    Extra bystander;
    // The same actor in two roles still ends the dialog with a single actorRemoved.
    director.play(&dialog, {{0, &anna}, {1, &anna}});  // one actor in both roles
    stepAt(0.0f);
    // Removing an actor outside the cast leaves the dialog playing.
    director.actorRemoved(&bystander);
    EXPECT_TRUE(director.playing());

    director.actorRemoved(&anna);
    EXPECT_FALSE(director.playing());
    EXPECT_TRUE(director.cast.empty());
    EXPECT_EQ(anna.stops, 0);
}

TEST_F(DialogTest, StoppingAHiddenSpeakerStillStopsItsBubble)
{
    const Dialog dialog{"hatethattrack", 1, {SayLine(0, 3.0f, "I hate that track.")}};
    director.play(&dialog, {{0, &anna}});
    stepAt(0.0f);
    anna.hidden = true;  // boarded a vehicle while talking
    director.stop();
    EXPECT_EQ(anna.stops, 1);
    EXPECT_FALSE(director.playing());
}

TEST_F(DialogTest, NothingPlaysWithoutADialogOrItsItems)
{
    // A null dialog leaves nothing playing and no cast; the update that follows must do nothing.
    director.play(nullptr, {{0, &anna}});
    EXPECT_FALSE(director.playing());
    EXPECT_TRUE(director.cast.empty());
    stepAt(0.0f);

    // A dialog with no items ends at its first update without speaking or stopping anyone.
    const Dialog empty{"empty", 1, {}};
    director.play(&empty, {{0, &anna}});
    stepAt(0.0f);
    EXPECT_FALSE(director.playing());
    EXPECT_TRUE(anna.said.empty());
    EXPECT_EQ(anna.stops, 0);
}

TEST_F(DialogTest, ACatalogDialogPlaysThroughInFixedSteps)
{
    const Dialog* dialog = FindDialog("crowded");
    ASSERT_NE(dialog, nullptr);
    director.play(dialog, {{0, &anna}, {1, &bert}});
    const float step = world.timer.stepLength();
    // Each update runs before time advances, so the first one sees time 0. The cap of 3600 steps
    // bounds the loop if the dialog never ends.
    for (int i = 0; i < 60 * 60 && director.playing(); ++i) {
        director.update();
        world.timer.time += step;
    }
    EXPECT_FALSE(director.playing());

    // Every line of positive length reaches its role's speaker, in order,
    // with its own duration: the first at once, a later one in the step
    // after the previous item ran out.
    std::vector<Speaker::Said> expected[2];
    float start = 0.0f;
    for (size_t k = 0; k < dialog->items.size(); ++k) {
        const Dialog::Item& item = dialog->items[k];
        if (item.type == DialogItemType::Line && item.duration > 0.0f) {
            // start sums the earlier items' durations. A later line is expected one fixed step
            // after that sum, because the director notices an item's end in the step at which its
            // time runs out.
            const float at = k == 0 ? 0.0f : start + step;
            // Role 0 goes to anna and every other role to bert, matching the two-role cast given
            // to play.
            expected[item.role == 0 ? 0 : 1].push_back({std::string(item.text), item.duration, at});
        }
        start += item.duration;
    }
    const Speaker* speakers[2] = {&anna, &bert};
    for (int role = 0; role < 2; ++role) {
        const std::vector<Speaker::Said>& said = speakers[role]->said;
        ASSERT_EQ(said.size(), expected[role].size()) << "role " << role;
        for (size_t k = 0; k < said.size(); ++k) {
            EXPECT_EQ(said[k].text, expected[role][k].text);
            EXPECT_EQ(said[k].seconds, expected[role][k].seconds);
            // The tolerance grows with the item count, because each item may begin up to one step
            // late and the delays add up.
            EXPECT_NEAR(said[k].at, expected[role][k].at, step * static_cast<float>(dialog->items.size()));
        }
    }
}
