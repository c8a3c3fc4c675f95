#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Cutscenes.h"
#include "Game/Game.h"
#include "Game/Missions/CutscenePlaybackActor.h"
#include "StoryWorld.h"

namespace {

// The step length the world is expected to advance per update; the timing tolerances below are
// whole multiples of it.
constexpr float stepTime = 1.0f / 60.0f;

// Builds an item of one type at a given time; the fields not set keep their defaults.
Cutscene::Item CaptionItem(float time, std::string_view text, float duration)
{
    Cutscene::Item item;
    item.type = CutsceneItemType::Caption;
    item.time = time;
    item.caption = text;
    item.captionDuration = duration;
    return item;
}

Cutscene::Item CameraItem(float time, Vector2 target)
{
    Cutscene::Item item;
    item.type = CutsceneItemType::Camera;
    item.time = time;
    item.cameraTarget = target;
    item.cameraOverride = true;
    return item;
}

Cutscene::Item ReplayItem(float time, std::string_view replay, int actor)
{
    Cutscene::Item item;
    item.type = CutsceneItemType::Replay;
    item.time = time;
    item.replay = replay;
    item.replayActor = actor;
    return item;
}

// A dialog item whose speakers are picked: one map pair per role.
Cutscene::Item PickedDialog(std::string_view dialog, int roles)
{
    Cutscene::Item item;
    item.type = CutsceneItemType::Dialog;
    item.dialog = dialog;
    for (int role = 0; role < roles; ++role) {
        item.actorMap.push_back({role, 0});
    }
    return item;
}

class CutsceneTest : public ::testing::Test {
protected:
    Game world;

    // Adds a playback actor for the cutscene to the world; the cutscene must outlive it, since
    // only a pointer is passed.
    CutscenePlaybackActor& play(const Cutscene* cutscene) { return Add<CutscenePlaybackActor>(world, world, cutscene); }

    StandInRecruit& recruit(Vector2 at, int id = 0, TeamColor color = TeamColor::Color1)
    {
        return Add<StandInRecruit>(world, world, at, id, color);
    }

    // Makes the recruit the player's, which casting treats as the controlled recruit.
    void control(StandInRecruit& unit) { world.playerController.setPlayer(&unit); }

    // True while the actor is still in the world's actor list; the pointer is only compared, never
    // dereferenced.
    bool hasActor(const Actor* actor) const
    {
        for (const std::unique_ptr<Actor>& a : world.actors)
            if (a.get() == actor)
                return true;
        return false;
    }

    // Steps until the actor has left the game; the game time it left at.
    float runOut(const Actor* actor, float limit = 120.0f)
    {
        // The time limit ends the loop even if the actor never leaves, so a broken scene fails the
        // test instead of hanging it.
        while (hasActor(actor) && world.timer.time < limit)
            world.updateStep();
        return world.timer.time;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The catalog's scenes over stand-in recruits

TEST_F(CutsceneTest, TheLevelsDialogScenesSpeakTheirLinesWithTheCatalogsTimings)
{
    // One spoken line: the speaking role, the seconds it lasts, its text and its expected start
    // after the first line.
    struct Line {
        int role;
        float seconds;
        std::string_view text;
        float offset;  // seconds after the first line, by the catalog's durations
    };
    struct Case {
        std::string_view cutscene;
        float length;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"in-bursts", 3.0f, {{0, 3.0f, "Remember: short,|controlled bursts.", 0.0f}}},
        {"in-smellsomething", 5.0f, {{0, 2.0f, "Listen!", 0.0f}, {0, 3.0f, "You smell something?", 2.0f}}},
        {"wtf", 3.0f, {{0, 3.0f, "What the..?!", 0.0f}}},
        {"crowded", 6.0f, {{0, 3.0f, "It's a bit|crowded here", 0.0f}, {1, 2.0f, "I'm hungry", 4.0f}}},
        {"behindcorners", 7.5f, {{0, 4.0f, "They cannot see|behind corners.", 0.0f}, {1, 2.0f, "Idiots.", 5.5f}}},
        {"sawitfirst", 4.0f, {{0, 2.0f, "Woooo!", 0.0f}, {0, 2.0f, "I saw it first!", 2.0f}}},
        {"shit", 2.0f, {{0, 2.0f, "Shit.", 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutscene);
        // Each case starts from an empty world, with the leader controlled and the mate 30 units
        // away as the second role.
        world.clear();
        StandInRecruit& leader = recruit({100.0f, 100.0f});
        StandInRecruit& mate = recruit({130.0f, 100.0f});
        StandInRecruit* speakers[] = {&leader, &mate};
        control(leader);
        const Cutscene* cutscene = FindCutscene(c.cutscene);
        ASSERT_NE(cutscene, nullptr);
        CutscenePlaybackActor& scene = play(cutscene);

        // Nothing plays on the first step; the start time is taken after it.
        world.updateStep();
        const float start = world.timer.time;
        world.updateStep();
        ASSERT_FALSE(speakers[c.lines[0].role]->said.empty()) << "an item at 0 plays on the second step";
        const float first = speakers[c.lines[0].role]->said[0].at;
        // The first line is recorded on the step at which it was spoken.
        EXPECT_EQ(first, world.timer.time);

        // The scene must outlast its length but leave within one step after it.
        const float end = runOut(&scene);
        EXPECT_GT(end - start, c.length) << "it lasts its length";
        EXPECT_LE(end - start - stepTime, c.length) << "and leaves on the first step after it";

        // Each speaker's spoken lines are walked in order, so every line is matched once and in
        // sequence.
        size_t next[2] = {0, 0};
        for (const Line& line : c.lines) {
            SCOPED_TRACE(line.text);
            StandInRecruit& speaker = *speakers[line.role];
            ASSERT_LT(next[line.role], speaker.said.size());
            const StandInRecruit::Said& said = speaker.said[next[line.role]++];
            EXPECT_EQ(said.text, line.text);
            EXPECT_EQ(said.seconds, line.seconds);
            // Each item ends in the step its time is up and the next line
            // is spoken a step later: one step per item before it.
            EXPECT_NEAR(said.at - first, line.offset, 4.0f * stepTime);
            EXPECT_GE(said.at - first, line.offset);
        }
        EXPECT_EQ(next[0], leader.said.size()) << "every line once";
        EXPECT_EQ(next[1], mate.said.size());
        // These level scenes are not modal and leave the game playing.
        EXPECT_EQ(world.state, GameState::Playing) << "not modal";
    }
}

TEST_F(CutsceneTest, ACaptionShowsFromAfterItsTimeUntilAfterItsDuration)
{
    // A 6-second scene whose only item is a 3-second caption at 1 second; the fifth field is
    // false, so the scene is not modal.
    const Cutscene cutscene{"caption", 6.0f, false, false, false, true, {CaptionItem(1.0f, "You need to find|the battery first.", 3.0f)}};
    play(&cutscene);
    world.updateStep();
    const float start = world.timer.time;
    float shownFrom = -1.0f;
    float goneFrom = -1.0f;
    // Each step records when the hint caption first shows and when it first disappears again.
    while (world.timer.time - start < 5.0f) {
        world.updateStep();
        const float t = world.timer.time - start;
        const bool shown = !world.hintCaption.lines.empty();
        if (shown && shownFrom < 0.0f) {
            shownFrom = t;
            // The caption's bars become line breaks, as with setTextWithBreaks.
            EXPECT_EQ(world.hintCaption.lines, (std::vector<std::string>{"You need to find", "the battery first."}));
        }
        if (!shown && shownFrom >= 0.0f && goneFrom < 0.0f)
            goneFrom = t;
    }
    // The caption appears within one step after its time of 1 s and disappears within one step
    // after 1 + 3 = 4 s.
    EXPECT_GT(shownFrom, 1.0f);
    EXPECT_LE(shownFrom - stepTime, 1.0f);
    EXPECT_GT(goneFrom, 4.0f);
    EXPECT_LE(goneFrom - stepTime, 4.0f);
}

TEST_F(CutsceneTest, ItemsOfEqualTimePlayOnConsecutiveStepsFromTheSecond)
{
    // Three camera items all due at 0 play one per step, from the second step on.
    const Cutscene cutscene{"three", 1.0f, false, false, false, true,
                            {CameraItem(0.0f, {1, 0}), CameraItem(0.0f, {2, 0}), CameraItem(0.0f, {3, 0})}};
    CutscenePlaybackActor& scene = play(&cutscene);
    world.updateStep();
    // After the first step no item has played and the camera is not overridden.
    EXPECT_EQ(scene.player.next, 0);
    EXPECT_FALSE(world.cameraOverride.active);
    for (int step = 2; step <= 4; ++step) {
        world.updateStep();
        // On step n the player has played n − 1 items, and the camera shows the last item's
        // target.
        EXPECT_EQ(scene.player.next, step - 1);
        EXPECT_TRUE(world.cameraOverride.active);
        EXPECT_EQ(world.cameraOverride.position, (Vector2{static_cast<float>(step - 1), 0.0f}));
    }
    runOut(&scene);
    // The scene leaves the camera overridden when it ends.
    EXPECT_TRUE(world.cameraOverride.active) << "nothing in a cutscene gives the camera back";
}

TEST_F(CutsceneTest, ACutsceneEndsAfterItsLengthOrOnceTheMissionIsDecided)
{
    const Cutscene cutscene{"ten", 10.0f, false, false, false, true, {CaptionItem(2.0f, "Hello there.", 1.0f)}};
    CutscenePlaybackActor& scene = play(&cutscene);
    world.updateStep();
    const float start = world.timer.time;
    const float end = runOut(&scene);
    // The scene outlasts its 10 s and leaves within one step after.
    EXPECT_GT(end - start, 10.0f);
    EXPECT_LE(end - start - stepTime, 10.0f);

    // A second scene over the same cutscene in the same world, ended early by deciding the
    // mission.
    CutscenePlaybackActor& won = play(&cutscene);
    world.updateStep();
    const float wonStart = world.timer.time;
    while (world.timer.time - wonStart < 5.0f)
        world.updateStep();
    // Five seconds in, well before its length, the mission is marked won.
    world.setState(GameState::Completed);
    world.updateStep();
    EXPECT_FALSE(hasActor(&won)) << "the next step after the mission was won";
}

// ---------------------------------------------------------------------------
// Casting

TEST_F(CutsceneTest, PickedSpeakersComeFromTheControlledRecruitsSquadOrItsSurroundings)
{
    // Dialog "crowded" needs two speakers, picked at play time.
    const Cutscene cutscene{"two", 8.0f, false, false, false, true, {PickedDialog("crowded", 2)}};
    StandInRecruit& speaker = recruit({0.0f, 0.0f}, 0, TeamColor::Color1);
    // The stranger is on another team and 300 units away, too far to be a candidate.
    StandInRecruit& stranger = recruit({300.0f, 0.0f}, 0, TeamColor::Color2);
    control(speaker);
    play(&cutscene);
    world.updateStep();
    world.updateStep();
    // With only the controlled recruit available, the dialog does not start.
    EXPECT_FALSE(world.dialogDirector.playing()) << "too few candidates";

    // A squad mate of the same colour is a candidate even 1000 units away.
    StandInRecruit& squadMate = recruit({1000.0f, 0.0f}, 0, TeamColor::Color1);
    play(&cutscene);
    world.updateStep();
    world.updateStep();
    ASSERT_TRUE(world.dialogDirector.playing());
    // Role 0 goes to the controlled recruit, and role 1 to the squad mate.
    EXPECT_EQ(world.dialogDirector.cast.at(0), &speaker) << "the controlled recruit speaks the smallest role";
    EXPECT_EQ(world.dialogDirector.cast.at(1), &squadMate);
    EXPECT_TRUE(stranger.said.empty());

    // A stranger within 200 units is a candidate too, before a squad mate
    // that comes later in the list.
    world.clear();
    StandInRecruit& alone = recruit({0.0f, 0.0f}, 0, TeamColor::Color1);
    StandInRecruit& near = recruit({199.0f, 0.0f}, 0, TeamColor::Color3);
    // A candidate must be nearer than 200: 199 qualifies and exactly 200 does not.
    recruit({200.0f, 0.0f}, 0, TeamColor::Color4);  // exactly 200 away: not nearer
    control(alone);
    play(&cutscene);
    world.updateStep();
    world.updateStep();
    ASSERT_TRUE(world.dialogDirector.playing());
    EXPECT_EQ(world.dialogDirector.cast.at(1), &near);
}

TEST_F(CutsceneTest, WithoutAControlledRecruitTheFirstRecruitsSpeak)
{
    const Cutscene cutscene{"two", 8.0f, false, false, false, true, {PickedDialog("crowded", 2)}};
    // The vehicle comes first in the actor list but is never cast, and nobody is controlled.
    auto& vehicle = Add<StandInHost>(world, Vector2{}, ActorType::Vehicle);
    StandInRecruit& a = recruit({0.0f, 0.0f}, 0, TeamColor::Color1);
    StandInRecruit& b = recruit({5000.0f, 0.0f}, 0, TeamColor::Color2);
    recruit({9000.0f, 0.0f}, 0, TeamColor::Color3);
    static_cast<void>(vehicle);  // nobody controlled: a vehicle has no recruit part
    play(&cutscene);
    world.updateStep();
    world.updateStep();
    ASSERT_TRUE(world.dialogDirector.playing());
    // With nobody controlled, the first two recruits in the list are cast, regardless of distance
    // or colour.
    EXPECT_EQ(world.dialogDirector.cast.at(0), &a);
    EXPECT_EQ(world.dialogDirector.cast.at(1), &b);
}

TEST_F(CutsceneTest, AHeadquartersSceneTurnsItsOfficersCastsThemFromTheMapAndEndsTheLevel)
{
    // The ids 3 and 4 are the officers this scene's map casts; the player's recruit has id 0.
    StandInRecruit& blue = recruit({100.0f, 300.0f}, 3);
    StandInRecruit& green = recruit({1700.0f, 300.0f}, 4);
    StandInRecruit& player = recruit({500.0f, 500.0f}, 0);
    control(player);
    const Cutscene* equipment = FindCutscene("hq-equipment");
    ASSERT_NE(equipment, nullptr);
    CutscenePlaybackActor& scene = play(equipment);
    // This scene is modal: it switches the state to Cutscene and takes the player's controls.
    world.updateStep();
    EXPECT_EQ(world.state, GameState::Cutscene);
    EXPECT_EQ(world.playerController.player, nullptr) << "a modal scene takes the controls";
    for (int i = 0; i < 5; ++i)
        world.updateStep();
    // In the first steps each officer is turned once, toward a point on the other's side.
    ASSERT_EQ(blue.lookedAt.size(), 1u);
    EXPECT_NEAR(blue.lookedAt[0].x, 1850.53f, 0.01f);
    EXPECT_NEAR(blue.lookedAt[0].y, 341.58f, 0.01f);
    ASSERT_EQ(green.lookedAt.size(), 1u);
    EXPECT_NEAR(green.lookedAt[0].x, 0.53f, 0.01f);
    EXPECT_EQ(world.cameraOverride.position, (Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(world.cameraOverride.active);

    // By 3 s of game time the officers' dialog is playing, with the map's officers cast and the
    // player left silent.
    while (world.timer.time < 3.0f)
        world.updateStep();
    ASSERT_TRUE(world.dialogDirector.playing());
    EXPECT_EQ(world.dialogDirector.cast.at(0), &blue);
    EXPECT_EQ(world.dialogDirector.cast.at(1), &green);
    EXPECT_TRUE(player.said.empty());

    runOut(&scene);
    // This scene ends the level without completing the mission, so its end state is
    // CutsceneCompleted.
    EXPECT_EQ(world.state, GameState::CutsceneCompleted);
}

// ---------------------------------------------------------------------------
// Modal scenes, skipping and triggers

TEST_F(CutsceneTest, AModalSceneSetsItsEndStateWhetherItRanOutOrWasSkipped)
{
    struct Case {
        bool endsLevel;
        bool completesMission;
        GameState after;
    };
    // Modal end states: not ending the level leaves Playing. Ending it with the mission complete
    // gives Completed, and ending it without gives CutsceneCompleted.
    const Case cases[] = {
        {false, false, GameState::Playing},
        {false, true, GameState::Playing},
        {true, true, GameState::Completed},
        {true, false, GameState::CutsceneCompleted},
    };
    for (const Case& c : cases) {
        for (const bool skipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.endsLevel << c.completesMission << (skipped ? " skipped" : " ran out"));
            world.clear();
            // Fifth field true makes the scene modal; the third and fourth fields come from the
            // case.
            const Cutscene cutscene{"modal", 2.0f, c.endsLevel, c.completesMission, true, true, {CaptionItem(0.0f, "Hm.", 1.0f)}};
            CutscenePlaybackActor& scene = play(&cutscene);
            world.updateStep();
            world.updateStep();
            // After two steps the modal scene has set the Cutscene state.
            EXPECT_EQ(world.state, GameState::Cutscene);
            if (skipped) {
                // The frame loop's skip: the first playback actor is removed.
                world.removeActor(&scene);
                world.removeMarkedActors();
            } else {
                runOut(&scene);
            }
            EXPECT_FALSE(hasActor(&scene));
            EXPECT_EQ(world.state, c.after);
            world.updateStep();
            // One more step shows that the hint caption is cleared once the scene is gone.
            EXPECT_TRUE(world.hintCaption.lines.empty()) << "the caption goes with the scene";
        }
    }
    // A scene that is not modal never touches the state.
    world.clear();
    world.setState(GameState::Failed);
    // Ends level and completes mission but is not modal, so the Failed state set above stays.
    const Cutscene plain{"plain", 1.0f, true, true, false, true, {}};
    CutscenePlaybackActor& scene = play(&plain);
    runOut(&scene);
    EXPECT_EQ(world.state, GameState::Failed);
}

TEST_F(CutsceneTest, APlacedSceneWaitsForItsTriggerAndStartsWhenTheTriggerLeaves)
{
    auto& trigger = Add<StandInTrigger>(world);
    // A placed scene reads its cutscene name and the id of its trigger from the level object's
    // properties.
    const LevelData::Object object = StoryObject(Class::CutscenePlaybackActor,
        {{PropertyName::CutsceneName, "needbattery"}, {PropertyName::LinkTrigger, "8"}});
    auto& scene = Add<CutscenePlaybackActor>(world, world, object);
    scene.link({{8, &trigger}});
    ASSERT_EQ(scene.cutscene, FindCutscene("needbattery"));
    for (int i = 0; i < 10; ++i)
        world.updateStep();
    EXPECT_FALSE(scene.started);
    // The trigger is evaluated once per step while the scene waits.
    EXPECT_EQ(trigger.evaluations, 10) << "asked every step";
    world.removeActor(&trigger);
    world.updateStep();
    // The scene only starts on the step after the one in which the trigger left the world.
    EXPECT_FALSE(scene.started) << "the removal comes after the step's thinks";
    world.updateStep();
    EXPECT_TRUE(scene.started);
    world.updateStep();
    // One step after starting, its caption item at 0 shows in the hint caption.
    EXPECT_EQ(world.hintCaption.lines, (std::vector<std::string>{"You need to find", "the battery first."}));
}

TEST_F(CutsceneTest, AnUnknownCutsceneLeavesAtItsFirstThinkWithoutEffect)
{
    const LevelData::Object object = StoryObject(Class::CutscenePlaybackActor, {{PropertyName::CutsceneName, "in-nothing"}});
    auto& scene = Add<CutscenePlaybackActor>(world, world, object);
    scene.link({});
    // An unknown name leaves the scene without a cutscene after linking.
    EXPECT_EQ(scene.cutscene, nullptr);
    world.updateStep();
    // The scene removes itself on its first step without changing the state or the caption.
    EXPECT_FALSE(hasActor(&scene));
    EXPECT_EQ(world.state, GameState::Playing);
    EXPECT_TRUE(world.hintCaption.lines.empty());
}

TEST_F(CutsceneTest, ARemovedActorLeavesEveryRunningReplay)
{
    // Two scenes drive the same actor along a long replay; it is removed
    // half way. Neither may touch it again.
    const Cutscene cutscene{"aim", 20.0f, false, false, false, true, {ReplayItem(0.0f, "tutorial2.xml", 7)}};
    StandInRecruit& aimer = recruit({0.0f, 0.0f}, 7);
    StandInRecruit& watcher = recruit({10.0f, 0.0f}, 8);
    CutscenePlaybackActor& first = play(&cutscene);
    CutscenePlaybackActor& second = play(&cutscene);
    // Both scenes run the replay on the recruit with id 7 until 6 s of game time.
    while (world.timer.time < 6.0f)
        world.updateStep();
    ASSERT_EQ(first.player.playbacks.size(), 1u);
    ASSERT_EQ(second.player.playbacks.size(), 1u);
    // By then the replay has made the aimer look somewhere.
    EXPECT_FALSE(aimer.lookedAt.empty());

    world.removeActor(&aimer);
    world.updateStep();
    // One step after the aimer's removal, both scenes have dropped their playbacks.
    EXPECT_TRUE(first.player.playbacks.empty());
    EXPECT_TRUE(second.player.playbacks.empty());
    // Had a playback kept the removed actor, these steps would reach it.
    runOut(&first);
    runOut(&second);
    // The watcher, which no replay item names, is never turned.
    EXPECT_TRUE(watcher.lookedAt.empty());
}
