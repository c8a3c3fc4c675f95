// Graves: shown at once, an obstacle only once nobody stands in the way.
#include <gtest/gtest.h>

#include <memory>

#include "Common/Random.h"
#include "Game/Actors/Tombstone.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/GameFixture.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"
#include "Game/WorldFixture.h"

namespace {

// True as soon as one body the map lists at p has the Solid material; bodies of any other
// material, such as the Recruit-material standers below, never count, so this sees only the stone
// once it is in the map.
bool Blocks(const Game& game, Vector2 p)
{
    for (const Body* body : game.map.getAt(p)) {
        if (body->material == BodyMaterial::Solid) {
            return true;
        }
    }
    return false;
}

// An actor of the type standing at p, entered in the map as a moving body.
TestActor& Stander(Game& game, ActorType type, Vector2 p)
{
    // The box is given before the body enters the map, so the map holds it with its 20 x 20
    // extent; the Recruit material keeps Blocks from ever reporting it.
    TestActor& actor = Spawn<TestActor>(game, type, BodyMaterial::Recruit, p);
    actor.body.addBox(20.0f, 20.0f);
    game.map.add(&actor.body);
    return actor;
}

} // namespace

TEST(Tombstone, AFreePlaceIsTakenAtOnceAndTheStoneNeverThinks)
{
    Game game;
    game.timer.time = 3.0f;
    // The constructor draws once from the shared generator to pick the look, so the state is
    // copied first and that single draw is replayed on a copy.
    const Random::Xorshift128 before = Random::state128;
    auto& stone = static_cast<Tombstone&>(*game.addActor(std::make_unique<Tombstone>(game, Vector2{400.0f, 400.0f})));
    Random::Xorshift128 replay = before;
    const uint32_t draw = Random::next(replay);
    // Only the low bit of the replayed draw decides: a draw of 7 gives Tombstone2, a draw of 8
    // gives Tombstone1.
    EXPECT_EQ(stone.look, (draw & 1) != 0 ? TombstoneType::Tombstone2 : TombstoneType::Tombstone1);
    EXPECT_EQ(stone.creationTime, 3.0f);
    EXPECT_TRUE(stone.inMap);
    EXPECT_EQ(stone.actorType(), ActorType::None);
    EXPECT_EQ(stone.getEnergy(), &EnergyInfinite::instance());
    // At (400, 400) this box spans x 384 to 416 and y 365 to 406, which the three probes below
    // check at the near corner, just inside the far corner and on the right edge, where 416 no
    // longer counts.
    EXPECT_EQ(stone.body.boxes, (std::vector<Box>{{-16.0f, -35.0f, 32.0f, 41.0f}}));
    EXPECT_TRUE(Blocks(game, {400.0f - 16.0f, 400.0f - 35.0f}));
    EXPECT_TRUE(Blocks(game, {415.9f, 405.9f}));
    EXPECT_FALSE(Blocks(game, {416.0f, 400.0f}));
    EXPECT_TRUE(game.map.bodySectors.count(&stone.body)) << "in the static index";
    // One step gives the stone its first think; a nextThinkTime of -1 afterwards means it is never
    // scheduled again.
    game.updateStep();
    EXPECT_EQ(stone.nextThinkTime, -1.0f);

    // Removal takes it out of the map.
    game.removeActor(&stone);
    // removeActor only marks the stone; the map loses its body when the marked actors are taken
    // out.
    game.removeMarkedActors();
    EXPECT_FALSE(Blocks(game, {400.0f, 400.0f}));
}

TEST(Tombstone, WaitsEveryHalfSecondUntilNobodyStandsInItsBox)
{
    struct Case {
        ActorType type;
        bool keepsItOut;
    } const cases[] = {
        {ActorType::Recruit, true}, {ActorType::Vehicle, true}, {ActorType::Alien, true},
        {ActorType::Brain, true},   {ActorType::FurBall, true}, {ActorType::Robot, true},
        {ActorType::Sheep, true},   {ActorType::Mark, false},   {ActorType::RecruitImpostor, false},
        {ActorType::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Game game;
        // The stander's box spans x 395 to 415 and y 370 to 390, wholly inside the stone's box of
        // x 384 to 416 and y 365 to 406.
        TestActor& other = Stander(game, c.type, {405.0f, 380.0f});
        auto& stone = static_cast<Tombstone&>(*game.addActor(std::make_unique<Tombstone>(game, Vector2{400.0f, 400.0f})));
        EXPECT_EQ(stone.inMap, !c.keepsItOut);
        if (!c.keepsItOut) {
            game.map.remove(&other.body);
            continue;
        }
        EXPECT_FALSE(Blocks(game, {400.0f, 390.0f})) << "it blocks nobody meanwhile";
        game.updateStep();
        // The first think happens on this step, and its retry is set half a second after it.
        const float firstTry = game.timer.time;
        EXPECT_FLOAT_EQ(stone.nextThinkTime, firstTry + 0.5f);
        // The unit steps just out of the box (its own box touching the
        // edge is no overlap): the stone joins at its next try.
        other.body.setPosition({400.0f + 16.0f + 10.0f, 380.0f});
        // The loop stops 0.47 s after the first try, short of the retry, so the stone must still
        // be out of the map even though nothing overlaps it any more.
        while (!stone.inMap && game.timer.time < firstTry + 0.47f) {
            game.updateStep();
        }
        EXPECT_FALSE(stone.inMap) << "not before the half second is up";
        // This window covers firstTry + 0.5, when the retry finds the box free and enters the
        // stone.
        while (game.timer.time < firstTry + 0.52f) {
            game.updateStep();
        }
        EXPECT_TRUE(stone.inMap);
        EXPECT_EQ(stone.nextThinkTime, -1.0f);
        EXPECT_TRUE(Blocks(game, {400.0f, 390.0f}));
        game.map.remove(&other.body);
        game.map.remove(&stone.body);
    }
}

TEST(Tombstone, RisesAtFifteenFramesPerSecondAndHoldsItsLastFrame)
{
    Game game;
    HeadlessRenderer headless(renderer);
    game.timer.time = 10.0f;
    Tombstone stone(game, {100.0f, 100.0f});
    // The clock is set to the given age after the creation time of 10, and the first queued
    // sprite, the stone itself, is returned; on an empty queue it returns nullptr, so the
    // comparisons fail instead of reading past the end.
    auto drawnSlice = [&](float age) {
        game.timer.time = 10.0f + age;
        headless.sprites.passes[0].queue.clear();
        stone.render();
        const std::vector<Sprite>& queued = headless.sprites.passes[0].queue;
        EXPECT_EQ(queued.size(), 2u) << "the stone and its shadow";
        return queued.empty() ? nullptr : queued[0].slice;
    };
    // The look is random, so the expected frames come from whichever animation the stone drew.
    const Animation& animation =
        stone.look == TombstoneType::Tombstone1 ? Animations::tombstone1 : Animations::tombstone2;
    const auto& frames = animation.sequences[0].frames;
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(drawnSlice(0.0f), frames[0].slice);
    // At 15 frames per second, an age of 1/15 s falls on frame index 1; an age of 60 s would be
    // frame 900, far past the end, so the last frame is held.
    EXPECT_EQ(drawnSlice(1.0f / 15.0f), frames[1].slice);
    EXPECT_EQ(drawnSlice(60.0f), frames.back().slice);
    // This stone never went through addActor, so its body, entered into the map by the
    // constructor, is taken out by hand before the stack object is destroyed.
    game.map.remove(&stone.body);
}
