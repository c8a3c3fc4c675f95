// Effects drawing read off the sprite queue: each record's look is a pure
// function of its age.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Common/Canvas.h"
#include "Common/Screen.h"
#include "Game/FXList.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"

namespace {

// Fixture with a loaded renderer, an 800 by 600 screen and a canvas offset of (-100, -50); each
// test reads pass 0's queue after a single renderFX call.
class RendererFX : public testing::Test {
protected:
    Renderer r;
    SpriteRenderer sprites;
    Screen screen;
    Canvas canvas;

    void SetUp() override
    {
        ReserveSpritePasses(sprites, {10000});
        // The tests compare queued slices with r.white16, r.explosions and r.whiteSmokeFrames, so
        // load runs before any draw.
        r.load();
        screen.update({800, 600}, 1.0f, {});
        // Every world point lands on the queue shifted by (-100, -50): a record at (300, 200) is
        // expected at (200, 150), as the smoke and chip tests check.
        canvas.offset = {-100.0f, -50.0f};  // a camera at (100, 50)
    }

    // The sprites one record queues at an age.
    std::vector<Sprite> draw(FX fx, double age)
    {
        // Clearing first keeps sprites from earlier draw calls in the same test out of the result.
        sprites.passes[0].queue.clear();
        // With startTime fixed at 10, the render time is 10 + age, so age is the only input; a
        // negative age gives a time before the start.
        fx.startTime = 10.0;
        r.renderFX({fx}, 10.0 + age, screen, canvas, sprites);
        return sprites.passes[0].queue;
    }

    static FX Record(FXKind kind, Vector2 p = {300, 200})
    {
        FX fx;
        fx.kind = kind;
        fx.position = p;
        return fx;
    }
};

} // namespace

TEST_F(RendererFX, ARecordNotYetStartedDrawsNothing)
{
    // Age -0.01 queues nothing, but age 0 already queues a sprite, so the start instant itself
    // counts as started.
    EXPECT_TRUE(draw(Record(FXKind::Bubbles), -0.01).empty());
    EXPECT_EQ(draw(Record(FXKind::Bubbles), 0.0).size(), 1u);
}

TEST_F(RendererFX, FlashCoversTheScreenAndFades)
{
    // From age 0.4 on, the flash still queues a sprite with alpha 0 rather than nothing, because
    // the loop asserts size 1 for every case.
    struct Case {
        double age;
        uint8_t alpha;
    } const cases[] = {{0.0, 102}, {0.2, 12}, {0.4, 0}, {1.0, 0}};
    for (const Case& c : cases) {
        const std::vector<Sprite> s = draw(Record(FXKind::Flash, {0, 0}), c.age);
        ASSERT_EQ(s.size(), 1u) << c.age;
        EXPECT_EQ(s[0].layer, Layer::ScreenFlash);
        EXPECT_EQ(s[0].slice, r.white16);
        EXPECT_EQ(s[0].color.a, c.alpha) << c.age;
        // Screen space, not the view: centred, 1.6 times the screen.
        EXPECT_FLOAT_EQ(s[0].transform.m02, 400.0f);
        EXPECT_FLOAT_EQ(s[0].transform.m12, 300.0f);
        // m00 is the x scale of the 16-pixel white slice, so 16 × m00 = 1280, which is 1.6 × the
        // 800-pixel width.
        EXPECT_FLOAT_EQ(s[0].transform.m00 * 16.0f, 1280.0f);
    }
}

TEST_F(RendererFX, ExplosionBouncesInGrowsAndFadesWithAFlash)
{
    FX fx = Record(FXKind::Explosion);
    fx.sprite = ExplosionSprite::Bang;
    const std::vector<Sprite> start = draw(fx, 0.0);
    // The bang slice on the Explosions layer comes first, then a second sprite whose alpha starts
    // at 102.
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].slice, r.explosions[2]);
    EXPECT_EQ(start[0].layer, Layer::Explosions);
    EXPECT_EQ(start[0].color.a, 0);
    EXPECT_EQ(start[1].color.a, 102);
    const std::vector<Sprite> middle = draw(fx, 0.9);  // U = 0.5: grown by a tenth, half faded
    // The length of the first column gives the scale whatever the rotation; 1.1 is the growth at
    // the midpoint.
    EXPECT_NEAR(std::hypot(middle[0].transform.m00, middle[0].transform.m10), 1.1f, 1e-4f);
    EXPECT_EQ(middle[0].color.a, 127);
    const std::vector<Sprite> end = draw(fx, 1.4);
    EXPECT_EQ(end[0].color.a, 0);
}

TEST_F(RendererFX, ExplosionSmokeFormsARingOfTenPuffs)
{
    FXList list;
    // explosion() adds the records itself with start time 10, so rendering at 12 shows them at age
    // 2.
    list.explosion(10.0, {300, 200}, ExplosionSprite::Boom);
    sprites.passes[0].queue.clear();
    r.renderFX(list.records, 12.0, screen, canvas, sprites);  // age 2: the ring is out at 150 units
    std::vector<Vector2> puffs;
    // Only Smoke-layer sprites are gathered; the other sprites from the same explosion are
    // skipped.
    for (const Sprite& s : sprites.passes[0].queue)
        if (s.layer == Layer::Smoke)
            puffs.push_back({s.transform.m02 + 100.0f, s.transform.m12 + 50.0f});  // back to world
    ASSERT_EQ(puffs.size(), 10u);
    // The first flies to the left; the others follow 36 degrees apart.
    EXPECT_NEAR(puffs[0].x, 150.0f, 0.5f);
    EXPECT_NEAR(puffs[0].y, 200.0f, 0.5f);
    for (size_t k = 0; k < puffs.size(); ++k) {
        // k = 0 gives theta = -pi, which puts x at 300 - 150 = 150; each next k adds 2pi/10.
        const float theta = 2.0f * std::numbers::pi_v<float> * (float(k) / 10.0f - 0.5f);
        EXPECT_NEAR(puffs[k].x, 300.0f + 150.0f * std::cos(theta), 0.5f) << k;
        // On top of the circle each puff's y gets k/10 more, so puff 9 sits 0.9 further along y
        // than a pure ring would put it.
        EXPECT_NEAR(puffs[k].y, 200.0f + float(k) / 10.0f + 150.0f * std::sin(theta), 0.5f) << k;
    }
}

TEST_F(RendererFX, SmokeRisesGrowsAndFadesOverItsLife)
{
    // Expected per age: smoke rises 65 units by 2 s and 130 by 4 s, grows from scale 0.5 to 2.5,
    // and its alpha is 0 at both ends and near 227 in the middle.
    struct Case {
        double age;
        float rise;
        float scale;
        uint8_t alpha;
    } const cases[] = {{0.0, 0.0f, 0.5f, 0}, {2.0, 65.0f, 2.5f, 227}, {4.0, 130.0f, 2.5f, 0}};
    for (const Case& c : cases) {
        const std::vector<Sprite> s = draw(Record(FXKind::Smoke), c.age);
        ASSERT_EQ(s.size(), 1u);
        // 150 is the record's y of 200 after the offset; the rise is subtracted, so smoke moves
        // towards smaller y.
        EXPECT_NEAR(s[0].transform.m12, 150.0f - c.rise, 1e-3f) << c.age;
        EXPECT_NEAR(std::hypot(s[0].transform.m00, s[0].transform.m10), c.scale, 1e-4f) << c.age;
        // The alpha may be off by one from the table.
        EXPECT_NEAR(s[0].color.a, c.alpha, 1) << c.age;
    }
}

TEST_F(RendererFX, ChipHopsSidewaysAndFadesAfterItsFlight)
{
    // fy = 0: flight 0.512 s, alpha gone at 1.024 s.
    const FX chip = Record(FXKind::BulletDebris, {300.75f, 200.0f});
    // Age 0.512 is the end of the flight, so the chip has landed.
    const std::vector<Sprite> landed = draw(chip, 0.512);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].layer, Layer::Chips);
    EXPECT_NEAR(landed[0].transform.m02, 200.75f + 30.0f, 1e-2f);  // 120 x (0.75 - 0.5)
    EXPECT_NEAR(landed[0].transform.m12, 150.0f, 1e-2f);
    // Alpha stays full until the flight ends at 0.512 s, then falls to 48 at 0.8 and 0 at 1.024.
    EXPECT_EQ(draw(chip, 0.5)[0].color.a, 255);
    EXPECT_EQ(draw(chip, 0.8)[0].color.a, 48);  // about 0.19
    EXPECT_EQ(draw(chip, 1.024)[0].color.a, 0);
}

TEST_F(RendererFX, WheelDustNeverPassesAlpha63)
{
    uint8_t most = 0;
    // Steps of 0.01 s over the first 1.6 s find the highest alpha the dust reaches; it must equal
    // 63, not just stay below it.
    for (double a = 0.0; a <= 1.6; a += 0.01)
        most = std::max(most, draw(Record(FXKind::Step), a)[0].color.a);
    EXPECT_EQ(most, 63);
}

TEST_F(RendererFX, SpraysAndBloodTakeTheirTints)
{
    FX spray = Record(FXKind::BulletSpray);
    spray.material = Material::Sand;
    const Sprite s = draw(spray, 0.0)[0];
    // Only RGB is compared; alpha is set to 255 on both sides so the spray's alpha does not
    // matter.
    EXPECT_EQ((Color{s.color.r, s.color.g, s.color.b, 255}), (Color{255, 200, 0, 255}));
    EXPECT_EQ(s.anchor, Anchor::CenterX | Anchor::Bottom);
    EXPECT_NEAR(s.transform.m12, 160.0f, 1e-3f);  // 10 below the point

    FX blood = Record(FXKind::BloodSplatter);
    blood.bloodColor = BloodColor::Green;
    blood.vector = {1, 0};
    const Sprite b = draw(blood, 1.0)[0];
    EXPECT_EQ((Color{b.color.r, b.color.g, b.color.b, 255}), (Color{138, 175, 48, 255}));
    EXPECT_EQ(b.layer, Layer::BulletHoles);
    // For a quarter turn the sine term is ±1, so m10 carries the whole scale of 0.35.
    EXPECT_NEAR(b.transform.m10, 0.35f, 1e-4f);  // turned a quarter clockwise
}

TEST_F(RendererFX, WhiteSmokeWithoutFramesDrawsNothing)
{
    // With no frames loaded, a SmokeWhite record queues no sprite.
    r.whiteSmokeFrames.clear();
    EXPECT_TRUE(draw(Record(FXKind::SmokeWhite), 0.5).empty());
    // A kind cast from the integer 11 queues nothing either.
    EXPECT_TRUE(draw(Record(FXKind(11)), 0.5).empty());
}
