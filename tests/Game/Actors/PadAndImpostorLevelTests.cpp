// Teleports and recruit impostors in the built-in levels: every object of
// theirs makes its actor and links as the level names it; a recruit of the
// island level crosses the water by a pad, and the story level's impostors
// take their routes.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Recruit.h"
#include "Game/Actors/RecruitImpostor.h"
#include "Game/Actors/Teleport.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/Missions/Triggers.h"
#include "Game/Renderer.h"
#include "LevelObjects.h"

namespace {

// The first object with the id, or null when none has it.
const LevelData::Object* ObjectWithId(const LevelData& level, int id)
{
    for (const LevelData::Object& object : level.objects) {
        if (object.id == id) {
            return &object;
        }
    }
    return nullptr;
}

// This overload takes a possibly null object, so a missing id counts as no mark.
bool IsMarkClass(const LevelData::Object* object)
{
    if (object == nullptr) {
        return false;
    }
    const Class type = object->type;
    return type == Class::Mark || type == Class::LinkedMark || type == Class::RiverMark ||
           type == Class::PlayerStartMark || type == Class::SheepPenMark;
}

// True only when an object has the id and its class is a trigger class.
bool NamesATrigger(const LevelData& level, int id)
{
    const LevelData::Object* object = ObjectWithId(level, id);
    return object != nullptr && IsTriggerClass(object->type);
}

// The index of the built-in level with this file name, or -1; the tests ASSERT on it before use.
int LevelNamed(std::string_view fileName)
{
    for (int i = 0; i < getLevelDataCount(); ++i) {
        if (getLevelData(i).fileName == fileName) {
            return i;
        }
    }
    return -1;
}

} // namespace

TEST(PadAndImpostorLevels, EveryPadAndImpostorLoadsAndLinksAsTheLevelNamesIt)
{
    int levelsWithPads = 0;
    int levelsWithImpostors = 0;
    for (int index = 0; index < getLevelDataCount(); ++index) {
        const LevelData& level = getLevelData(index);
        SCOPED_TRACE(level.fileName);
        Game game;
        LoadBuiltInLevel(game, level);

        const std::vector<Teleport*> pads = All<Teleport>(game);
        // This is an ASSERT so that a count mismatch stops the level before the per-pad checks.
        ASSERT_EQ(pads.size(), CountOf(level, Class::Teleport));
        levelsWithPads += pads.empty() ? 0 : 1;
        for (const Teleport* pad : pads) {
            const LevelData::Object* named = ObjectWithId(level, pad->destinationId);
            // A pad links a destination only when its id names another Teleport object, and the
            // linked pad must sit at that object's position.
            if (named != nullptr && named->type == Class::Teleport) {
                ASSERT_NE(pad->destination, nullptr) << "LinkDestination " << pad->destinationId;
                EXPECT_EQ(pad->destination->position(), named->position);
            } else {
                EXPECT_EQ(pad->destination, nullptr);
            }
        }

        const std::vector<RecruitImpostor*> impostors = All<RecruitImpostor>(game);
        ASSERT_EQ(impostors.size(), CountOf(level, Class::RecruitImpostor));
        levelsWithImpostors += impostors.empty() ? 0 : 1;
        for (const RecruitImpostor* impostor : impostors) {
            const LevelData::Object* route = ObjectWithId(level, impostor->routeId);
            // The impostor starts at its route's first mark, so a linked mark must sit where the
            // named object is.
            EXPECT_EQ(impostor->currentMark != nullptr, IsMarkClass(route)) << "LinkPath " << impostor->routeId;
            if (impostor->currentMark != nullptr) {
                EXPECT_EQ(impostor->currentMark->position(), route->position);
            }
            // Walk and hide triggers are linked only when their ids name objects of a trigger
            // class.
            EXPECT_EQ(impostor->walkTrigger != nullptr, NamesATrigger(level, impostor->walkTriggerId));
            EXPECT_EQ(impostor->hideTrigger != nullptr, NamesATrigger(level, impostor->hideTriggerId));
        }
    }
    // These are exact counts over the built-in levels, so adding or removing pads or impostors in
    // the level data changes them.
    EXPECT_EQ(levelsWithPads, 7);
    EXPECT_EQ(levelsWithImpostors, 5);
}

TEST(PadAndImpostorLevels, ARecruitOnTheIslandLevelCrossesTheWaterByAPad)
{
    const int index = LevelNamed("grass-2-13.xml");
    ASSERT_GE(index, 0);
    const LevelData& level = getLevelData(index);
    HeadlessRenderer headless(renderer);
    Game game;
    LoadBuiltInLevel(game, level);
    // LoadBuiltInLevel places recruits at the level's player starts, so the first one is used.
    ASSERT_FALSE(game.teamList.recruits.empty());
    Recruit& recruit = *game.teamList.recruits.front();
    game.playerController.setPlayer(&recruit);

    // Pad 557 on the west strip leads to 556 on the peninsula.
    const Vector2 west{244.0f, 389.0f};
    const Vector2 peninsula{1264.0f, 112.0f};
    // The recruit is placed on the pad and told to go where it already stands, so it does not walk
    // off before the pad acts.
    recruit.body.setPosition(west);
    recruit.goTo(west);
    // A single step is enough to send it across: it ends within 60 of the far pad.
    headless.step(game);
    EXPECT_LT(Length(recruit.body.getPosition() - peninsula), 60.0f);
    // After 180 more steps it is still near the far pad, and its energy shows it came through
    // alive.
    for (int i = 0; i < 180; ++i) {
        headless.step(game);
    }
    EXPECT_LT(Length(recruit.body.getPosition() - peninsula), 90.0f) << "walked off the pad, not sent back";
    EXPECT_GT(recruit.energy.get(), 0.0f);
}

TEST(PadAndImpostorLevels, TheStoryLevelsRunAndDrawTheirImpostors)
{
    HeadlessRenderer headless(renderer);
    for (int index = 0; index < getLevelDataCount(); ++index) {
        const LevelData& level = getLevelData(index);
        // Levels without impostors are skipped.
        if (CountOf(level, Class::RecruitImpostor) == 0) {
            continue;
        }
        SCOPED_TRACE(level.fileName);
        Game game;
        LoadBuiltInLevel(game, level);
        // 120 steps give impostors that set off at once time to leave their start.
        for (int i = 0; i < 120; ++i) {
            headless.step(game);
        }
        // The impostors come in the record order of their objects.
        std::vector<const LevelData::Object*> objects;
        for (const LevelData::Object& object : level.objects) {
            if (object.type == Class::RecruitImpostor) {
                objects.push_back(&object);
            }
        }
        const std::vector<RecruitImpostor*> impostors = All<RecruitImpostor>(game);
        ASSERT_EQ(impostors.size(), objects.size());
        for (size_t k = 0; k < impostors.size(); ++k) {
            RecruitImpostor& impostor = *impostors[k];
            SpriteRenderer::Pass& pass = headless.sprites.passes[0];
            pass.queue.clear();
            impostor.render();
            // A hidden impostor draws nothing; a visible one draws something.
            EXPECT_EQ(pass.queue.empty(), impostor.isHidden()) << "drawn unless hidden";
            pass.queue.clear();
            // Those with a route have set off at once without a walk
            // trigger, or once it held (it is dropped then); the rest stand.
            const bool triggered = impostor.walkTriggerId == 0 || impostor.walkTrigger == nullptr;
            const bool setOff = IsMarkClass(ObjectWithId(level, impostor.routeId)) && triggered &&
                                impostor.walkingSpeed > 0.0f;
            // Exact position compare: an impostor has moved only if it has a route to a mark, its
            // walk was triggered and its speed is above zero.
            EXPECT_EQ(impostor.position() != objects[k]->position, setOff)
                << "impostor " << objects[k]->id << " route " << impostor.routeId;
        }
    }
}

TEST(PadAndImpostorLevels, TheLeadersLookAlikeWalksItsRoute13SecondsAfterTheSquadComesNear)
{
    const int index = LevelNamed("grass-take-me-to-your-leader-.xml");
    ASSERT_GE(index, 0);
    HeadlessRenderer headless(renderer);
    Game game;
    LoadBuiltInLevel(game, getLevelData(index));
    RecruitImpostor* impostor = nullptr;
    for (RecruitImpostor* candidate : All<RecruitImpostor>(game)) {
        // The ternary keeps the last impostor whose cutscene id is 100, or null if there is none.
        impostor = candidate->cutsceneId() == 100 ? candidate : impostor;
    }
    ASSERT_NE(impostor, nullptr);
    const Vector2 start = impostor->position();
    ASSERT_FALSE(game.teamList.recruits.empty());
    Recruit& recruit = *game.teamList.recruits.front();
    game.playerController.setPlayer(&recruit);

    // Into the box of the enter trigger that turns the switch on; the walk
    // waits for the 13 s delay after it.
    const Vector2 near{2649.0f, 253.0f};
    // The recruit is placed inside the trigger box and told to stay there.
    recruit.body.setPosition(near);
    recruit.goTo(near);
    // The clock is read before the step that enters the trigger, so the delay below is measured
    // from that step.
    const float entered = game.timer.time;
    headless.step(game);
    // After the entering step the impostor is hidden.
    EXPECT_TRUE(impostor->isHidden()) << "hidden while nobody stands in the yard below";

    int steps = 0;
    // Steps until it walks, capped at 1200; each step asserts that it has not moved before it
    // starts walking.
    while (!impostor->walking && steps < 1200) {
        headless.step(game);
        ++steps;
        ASSERT_EQ(impostor->position(), start);
    }
    ASSERT_TRUE(impostor->walking);
    // Walking begins within 0.1 s of 13 s after entering.
    EXPECT_NEAR(game.timer.time - entered, 13.0f, 0.1f);

    // The cap of 3000 counts the earlier waiting steps too.
    while (impostor->walking && steps < 3000) {
        headless.step(game);
        ++steps;
    }
    EXPECT_FALSE(impostor->walking);
    // The walk ends exactly on the last mark's position.
    EXPECT_EQ(impostor->position(), (Vector2{2399.0f, 476.0f})) << "the route's last mark";
    EXPECT_FALSE(impostor->isHidden()) << "in the yard it shows itself";
}
