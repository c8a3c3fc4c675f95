// Scenery: what CreateStaticActor makes of each class, the barrier's body,
// level decals, and the scorch marks explosions leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Common/Random.h"
#include "Data/Variants.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/ExplosionSmudge.h"
#include "Game/Actors/StaticActors.h"
#include "Game/Actors/StaticProp.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/GameFixture.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"

namespace {

// Builds a level object the way the loader reads one, with its properties moved in.
LevelData::Object Object(Class type, int id, Vector2 position, Variant variant,
                         std::vector<LevelData::Property> properties = {})
{
    LevelData::Object object;
    object.type = type;
    object.id = id;
    object.position = position;
    object.variant = variant;
    object.properties = std::move(properties);
    return object;
}

// Every decal of the game, in list order.
std::vector<Decal*> Decals(Game& game)
{
    std::vector<Decal*> decals;
    for (const auto& actor : game.actors) {
        if (auto* decal = dynamic_cast<Decal*>(actor.get())) {
            decals.push_back(decal);
        }
    }
    return decals;
}

// Only bodies filed in the map's static index have an entry in bodySectors.
bool InStaticIndex(const Game& game, Body* body)
{
    return game.map.bodySectors.count(body) != 0;
}

// Runs steps until the game time reaches t.
void RunUntil(Game& game, float t)
{
    while (game.timer.time < t) {
        game.updateStep();
    }
}

} // namespace

TEST(CreateStaticActor, BarrierBoxesAndDecalProperties)
{
    Game game;
    const Vector2 p = {600.0f, 400.0f};

    std::unique_ptr<Actor> wall = CreateStaticActor(game, Object(Class::Barrier, 1, p, Variant::WallCornerUpperLeft));
    ASSERT_NE(dynamic_cast<Barrier*>(wall.get()), nullptr);
    EXPECT_EQ(wall->actorType(), ActorType::None);
    // A barrier shares the one infinite-energy object and first thinks at time 0.
    EXPECT_EQ(wall->getEnergy(), &EnergyInfinite::instance());
    EXPECT_EQ(wall->nextThinkTime, 0.0f);
    Body* body = wall->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->material, BodyMaterial::Solid);
    EXPECT_EQ(body->getPosition(), p);
    EXPECT_EQ(body->boxes, VariantBoxes(Variant::WallCornerUpperLeft)) << "both boxes, in their order";
    EXPECT_TRUE(InStaticIndex(game, body));
    // Barriers go only into the static index, never into dynamicBodies.
    EXPECT_TRUE(game.map.dynamicBodies.empty());
    // The second box (11 -13 28 37) blocks where the first does not reach.
    EXPECT_EQ(game.map.getAt({p.x + 20.0f, p.y}), std::vector<Body*>{body});
    EXPECT_TRUE(game.map.getAt({p.x + 20.0f, p.y + 30.0f}).empty());

    // A variant without boxes: a body nothing touches, not filed.
    std::unique_ptr<Actor> carpet = CreateStaticActor(game, Object(Class::Barrier, 2, p, Variant::Carpet));
    ASSERT_NE(carpet, nullptr);
    // With no boxes the body is never filed, so the map keeps no entry for it.
    EXPECT_TRUE(carpet->getBody()->boxes.empty());
    EXPECT_FALSE(InStaticIndex(game, carpet->getBody()));

    std::unique_ptr<Actor> decal =
        CreateStaticActor(game, Object(Class::Decal, 3, p, Variant::RoadLine5, {{PropertyName::Alpha, "0.4"}}));
    auto* level = dynamic_cast<Decal*>(decal.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(decal->getBody(), nullptr);
    EXPECT_EQ(decal->getEnergy(), nullptr);
    EXPECT_EQ(level->position, p);
    EXPECT_EQ(level->variant, Variant::RoadLine5);
    EXPECT_EQ(level->layer, Layer::Decals);
    EXPECT_EQ(level->opacity, 0.4f);
    EXPECT_EQ(level->scale, 1.0f);
    EXPECT_EQ(level->lifetime, 0.0f);
    std::unique_ptr<Actor> plain = CreateStaticActor(game, Object(Class::Decal, 4, p, Variant::MudHole1));
    EXPECT_EQ(dynamic_cast<Decal*>(plain.get())->opacity, 1.0f) << "Alpha defaults to 1";

    // These actors belong to local unique_ptrs, not to the game, so their bodies are taken out of
    // the map before those pointers free them at the end of the scope.
    for (Actor* actor : {wall.get(), carpet.get()}) {
        game.map.remove(actor->getBody());
    }
}

TEST(Barrier, NeverThinksAgainAndDrawsItsVariantOnTheObjectsLayer)
{
    Game game;
    HeadlessRenderer headless(renderer);
    auto& tree = static_cast<Barrier&>(*game.addActor(CreateStaticActor(game, Object(Class::Barrier, 1, {300.0f, 300.0f}, Variant::Tree02))));
    // After its one think a barrier sets nextThinkTime to -1 and is never scheduled again.
    headless.step(game);
    EXPECT_EQ(tree.nextThinkTime, -1.0f);
    ASSERT_EQ(headless.sink.lastFrame, 1u);
    headless.sprites.passes[0].queue.clear();
    tree.render();
    const std::vector<Sprite>& queued = headless.sprites.passes[0].queue;
    ASSERT_EQ(queued.size(), 1u);
    // The sprite comes from the renderer's slice table entry for the barrier's variant.
    EXPECT_EQ(queued[0].slice, renderer.variantSlices[static_cast<size_t>(Variant::Tree02)]);
    EXPECT_EQ(queued[0].layer, Layer::Objects);
    EXPECT_EQ(queued[0].color.a, 255);
    // A saucer's wreck is a barrier too, placed by its maker.
    Barrier wreck(game, {900.0f, 900.0f}, Variant::SaucerWreck);
    EXPECT_EQ(wreck.body.boxes.size(), 4u);
    EXPECT_EQ(wreck.body.material, BodyMaterial::Solid);
    game.map.remove(&tree.body);
}

TEST(Decal, ALevelDecalStaysAndIsDrawnWithItsAlpha)
{
    Game game;
    HeadlessRenderer headless(renderer);
    auto& decal = static_cast<Decal&>(*game.addActor(
        CreateStaticActor(game, Object(Class::Decal, 1, {10.0f, 10.0f}, Variant::MudHole2, {{PropertyName::Alpha, "0.5"}}))));
    for (int i = 0; i < 3; ++i) {
        headless.step(game);
    }
    EXPECT_EQ(decal.nextThinkTime, -1.0f);
    EXPECT_TRUE(Alive(game, &decal));
    headless.sprites.passes[0].queue.clear();
    decal.render();
    ASSERT_EQ(headless.sprites.passes[0].queue.size(), 1u);
    const Sprite& sprite = headless.sprites.passes[0].queue[0];
    EXPECT_EQ(sprite.layer, Layer::Decals);
    // Opacity 0.5 times 255 is 127.5, which is drawn as alpha 127.
    EXPECT_EQ(sprite.color.a, 127);
    EXPECT_EQ(sprite.slice, renderer.variantSlices[static_cast<size_t>(Variant::MudHole2)]);
}

TEST(ExplosionSmudge, AMarkOnDryLandFadesAtTheEndOfItsTenMinutes)
{
    Game game;
    game.timer.time = 100.0f;
    const Random::Xorshift128 before = Random::state128;
    // The smudge is made at time 100, so its lifetime of 600 s ends at 700.
    ExplosionSmudge::create(game, {500.0f, 500.0f}, 0.75f, 0.75f);
    // One draw for the picture (modulo 3), then one for the fade time.
    Random::Xorshift128 replay = before;
    const uint32_t pictureDraw = Random::next(replay);
    const uint32_t fadeDraw = Random::next(replay);
    EXPECT_EQ(Random::state128.w, replay.w) << "exactly two draws";

    const std::vector<Decal*> decals = Decals(game);
    ASSERT_EQ(decals.size(), 1u);
    Decal& smudge = *decals[0];
    // The picture draw modulo 3 picks one of three pictures, counting on from ExplosionSmudge1.
    EXPECT_EQ(smudge.variant, static_cast<Variant>(static_cast<int>(Variant::ExplosionSmudge1) + pictureDraw % 3));
    EXPECT_EQ(smudge.layer, Layer::Smudges);
    EXPECT_EQ(smudge.scale, 0.75f);
    EXPECT_EQ(smudge.opacity, 0.75f);
    EXPECT_EQ(smudge.lifetime, 600.0f);
    EXPECT_EQ(smudge.creationTime, 100.0f);
    // The fade draw divided by the largest 32-bit value gives a number in 0 to 1, so the fade time
    // lies in 0.5 to 1 s.
    EXPECT_FLOAT_EQ(smudge.fadeTime, 0.5f + 0.5f * static_cast<float>(fadeDraw / 4294967295.0));
    EXPECT_GE(smudge.fadeTime, 0.5f);
    EXPECT_LE(smudge.fadeTime, 1.0f);
    EXPECT_EQ(smudge.getBody(), nullptr);

    // Full opacity until the fade begins, then down to nothing.
    HeadlessRenderer headless(renderer);
    // Sets the time, renders once, and returns the sprite's alpha, or -1 if nothing was queued.
    auto drawnAlpha = [&](float t) {
        game.timer.time = t;
        headless.sprites.passes[0].queue.clear();
        smudge.render();
        const std::vector<Sprite>& queued = headless.sprites.passes[0].queue;
        EXPECT_EQ(queued.size(), 1u);
        return queued.empty() ? -1 : int(queued[0].color.a);
    };
    // Opacity 0.75 gives 255 × 0.75 = 191.25, drawn as 191, until the last fade time before 700.
    EXPECT_EQ(drawnAlpha(100.0f), 191);
    EXPECT_EQ(drawnAlpha(700.0f - smudge.fadeTime - 0.01f), 191);
    // Halfway through the fade, alpha is about half of 191.
    EXPECT_NEAR(drawnAlpha(700.0f - smudge.fadeTime / 2.0f), 95, 1);
    EXPECT_EQ(drawnAlpha(700.0f), 0);
    EXPECT_EQ(headless.sprites.passes[0].queue[0].layer, Layer::Smudges);
    // The time goes back to creation, so the next step is the smudge's first think.
    game.timer.time = 100.0f;

    // It sleeps through its life: one think at the start, the next when
    // its time is up, and then it is gone.
    game.updateStep();
    // The first think schedules the next one at creation plus lifetime, 100 + 600 = 700.
    EXPECT_NEAR(smudge.nextThinkTime, 700.0f, 0.05f);
    RunUntil(game, 699.9f);
    EXPECT_TRUE(Alive(game, &smudge));
    // Passing 700 removes the smudge, so no decal is left.
    RunUntil(game, 700.1f);
    EXPECT_TRUE(Decals(game).empty());
}

TEST(ExplosionSmudge, NoMarkWithin50OfWater)
{
    struct Case {
        BodyMaterial water;
        Box box;      // in world coordinates
        bool marked;  // a smudge at (500, 500)
    } const cases[] = {
        {BodyMaterial::DeepWater, {549.0f, 400.0f, 100.0f, 200.0f}, false},
        {BodyMaterial::ShallowWater, {400.0f, 300.0f, 200.0f, 151.0f}, false},
        {BodyMaterial::ShallowWater, {551.0f, 400.0f, 100.0f, 200.0f}, true},  // just beyond 50
        {BodyMaterial::Land, {450.0f, 450.0f, 100.0f, 100.0f}, true},
        {BodyMaterial::Solid, {450.0f, 450.0f, 100.0f, 100.0f}, true},
    };
    for (const Case& c : cases) {
        Game game;
        // A barrier with Variant::None serves only as a holder for a body with any material and
        // box. place() files it in the map.
        Barrier holder(game, {c.box.x, c.box.y}, Variant::None);
        holder.body.material = c.water;
        holder.body.addBox(0.0f, 0.0f, c.box.w, c.box.h);
        holder.place();
        const Random::Xorshift128 before = Random::state128;
        ExplosionSmudge::create(game, {500.0f, 500.0f}, 1.0f, 1.0f);
        EXPECT_EQ(Decals(game).size(), c.marked ? 1u : 0u) << int(c.water) << " at x " << c.box.x;
        if (!c.marked) {
            // When a mark is refused, the random state is unchanged, so the water check happens
            // before either draw.
            EXPECT_EQ(Random::state128.w, before.w) << "no draw without a mark";
        }
        game.map.remove(&holder.body);
    }
}
