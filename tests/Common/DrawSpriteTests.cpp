// The sprite renderer's CPU side: anchors, corners, sorting, capacity and
// uniforms. No GPU is needed: nothing here is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "Common/SpriteRenderer.h"

namespace {

using Vertex = SpriteRenderer::Vertex;

// An untrimmed 20 x 16 picture whose 8 x 8 trimmed part starts at (3, 5)
// and lies at (40, 24) in layer 2.
constexpr Slice Picture = {20, 16, 3, 5, 40, 24, 8, 8, 2};

// Builds a sprite translated to (x, y) over Picture, so each test varies only position, layer,
// colour and anchor; with the default Left | Top anchor the trimmed rectangle starts at local (3,
// 5).
Sprite At(float x, float y, Layer layer, Color color, Anchor anchor = Anchor::Left | Anchor::Top)
{
    Sprite s;
    s.transform.setToTranslation(x, y);
    s.slice = &Picture;
    s.color = color;
    s.layer = layer;
    s.anchor = anchor;
    return s;
}

// The colour of each quad, in the order the pass draws them.
std::vector<int> DrawOrder(const SpriteRenderer::Pass& pass)
{
    std::vector<int> order;
    // A quad takes four vertices, so the first vertex of each quad stands for it, and its red
    // channel is the number that Tag put there.
    for (size_t i = 0; i < pass.vertices.size(); i += 4)
        order.push_back(pass.vertices[i].vertex_color.r);
    return order;
}

// The number is kept in red only, so it survives the uint8_t cast only from 0 to 255; the tests
// stay within that.
Color Tag(int i) { return {uint8_t(i), 0, 0, 255}; }

} // namespace

// ---------------------------------------------------------------- anchors

TEST(DrawSpriteAnchor, EachFlagPlacesTheTrimmedCorner)
{
    // Each case pairs an anchor with the local position of the trimmed corner: the trim offset (3,
    // 5) minus the part of the 20 x 16 untrimmed size the anchor puts before the origin. For
    // example, CenterX | CenterY gives (3 - 10, 5 - 8) = (-7, -3).
    struct Case {
        Anchor anchor;
        Vector2 corner;
    } const cases[] = {
        {Anchor::Left | Anchor::Top, {3, 5}},
        {Anchor::Right | Anchor::Bottom, {3 - 20, 5 - 16}},
        {Anchor::None, {3 - 20, 5 - 16}}, // no flag reads as Right | Bottom
        {Anchor::CenterX | Anchor::CenterY, {3 - 10, 5 - 8}},
        {Anchor::Bottom | Anchor::CenterX, {3 - 10, 5 - 16}},
        {Anchor::Top | Anchor::CenterX, {3 - 10, 5}},
        {Anchor::Right | Anchor::CenterY, {3 - 20, 5 - 8}},
        {Anchor::Left | Anchor::CenterY, {3, 5 - 8}},
        {Anchor::Left, {3, 0}}, // an axis without a flag: the trimmed corner on the origin
        {Anchor::CenterY, {0, 5 - 8}},
        // Several flags of one axis: Left before Right before CenterX, Top before Bottom before CenterY.
        {Anchor::Left | Anchor::Right | Anchor::CenterX | Anchor::Bottom | Anchor::CenterY, {3, 5 - 16}},
        {Anchor::Right | Anchor::CenterX | Anchor::Top | Anchor::Bottom, {3 - 20, 5}},
    };
    for (const Case& c : cases) {
        const Vector2 got = AnchorOrigin(Picture, c.anchor);
        // The anchor is printed as an int because the cases carry no name.
        EXPECT_EQ(got, c.corner) << "anchor " << int(c.anchor) << ": got " << got.x << ", " << got.y;
    }
}

TEST(DrawSpriteAnchor, CentringAnOddPictureUsesHalfUnits)
{
    // Neither size is rounded when centring: 7 x 9 with no trim gives -(7 / 2, 9 / 2) = (-3.5,
    // -4.5).
    const Slice odd = {7, 9, 0, 0, 0, 0, 7, 9, 0};
    EXPECT_EQ(AnchorOrigin(odd, Anchor::CenterX | Anchor::CenterY), Vector2(-3.5f, -4.5f));
}

// ---------------------------------------------------------------- vertices

TEST(DrawSpriteVertices, CornersCarryPositionTexelLayerAndColour)
{
    Sprite s = At(100, 50, Layer::Objects, {10, 20, 30, 40});
    // Scaling by 2 about the origin turns the local rectangle (3, 5)-(11, 13) into (6, 10)-(22,
    // 26), which the translation moves to (106, 60)-(122, 76). The texel edges are not scaled:
    // they span 40 to 48 and 24 to 32 from the slice, and texcoord_w carries layer 2.
    s.transform.scale(2.0f);
    std::vector<Vertex> v;
    AppendSpriteVertices(s, v);
    ASSERT_EQ(v.size(), 4u);
    // Local rectangle (3, 5) - (11, 13), doubled and moved; bottom-left,
    // bottom-right, top-right, top-left, each with its texel edge.
    struct Corner {
        float x, y;
        int u, v;
    } const want[4] = {{106, 76, 40, 32}, {122, 76, 48, 32}, {122, 60, 48, 24}, {106, 60, 40, 24}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].position[0], want[i].x) << i;
        EXPECT_FLOAT_EQ(v[i].position[1], want[i].y) << i;
        EXPECT_EQ(v[i].texcoord_uv[0], want[i].u) << i;
        EXPECT_EQ(v[i].texcoord_uv[1], want[i].v) << i;
        EXPECT_EQ(v[i].texcoord_w, 2) << i;
        EXPECT_EQ(v[i].vertex_color, (Color{10, 20, 30, 40})) << i;
    }
}

TEST(DrawSpriteVertices, RotationTurnsThePictureAboutItsOrigin)
{
    Sprite s = At(300, 300, Layer::Objects, Tag(1));
    s.transform.rotateRad(std::numbers::pi_v<float> / 2);
    std::vector<Vertex> v;
    AppendSpriteVertices(s, v);
    // (x, y) turns to (-y, x): the top-left corner (3, 5) lands at (295, 303).
    EXPECT_NEAR(v[3].position[0], 295.0f, 1e-4f);
    EXPECT_NEAR(v[3].position[1], 303.0f, 1e-4f);
    // The bottom-right corner (11, 13) turns to (-13, 11), which lands at (287, 311).
    EXPECT_NEAR(v[1].position[0], 287.0f, 1e-4f);
    EXPECT_NEAR(v[1].position[1], 311.0f, 1e-4f);
}

TEST(DrawSpriteVertices, AnchorZeroAndRightBottomGiveIdenticalVertices)
{
    std::vector<Vertex> none, rightBottom;
    AppendSpriteVertices(At(10, 10, Layer::Objects, Tag(1), Anchor::None), none);
    AppendSpriteVertices(At(10, 10, Layer::Objects, Tag(1), Anchor::Right | Anchor::Bottom), rightBottom);
    ASSERT_EQ(none.size(), rightBottom.size());
    // The whole buffers are compared byte for byte, so a difference in any vertex field fails the
    // test.
    EXPECT_EQ(std::memcmp(none.data(), rightBottom.data(), none.size() * sizeof(Vertex)), 0);
}

TEST(DrawSpriteVertices, IndicesFollowTheQuadPattern)
{
    // Quad k uses vertices 4k to 4k+3 as the triangles (4k+2, 4k+1, 4k) and (4k, 4k+3, 4k+2), so 3
    // quads give 18 indices.
    const std::vector<uint16_t> indices = QuadIndices(3);
    const std::vector<uint16_t> want = {2, 1, 0, 0, 3, 2, 6, 5, 4, 4, 7, 6, 10, 9, 8, 8, 11, 10};
    EXPECT_EQ(indices, want);
    // The largest pass still addresses its last vertex with 16 bits.
    const std::vector<uint16_t> full = QuadIndices(SpriteRenderer::MaxCapacity);
    EXPECT_EQ(full.size(), size_t(SpriteRenderer::MaxCapacity) * 6);
    // The second-to-last index is the last quad's vertex 4k+3 = 4 * MaxCapacity - 1, so 65535 pins
    // MaxCapacity at 16384.
    EXPECT_EQ(full[full.size() - 2], 65535);
}

// ---------------------------------------------------------------- sorting

TEST(DrawSpriteOrder, LayerFirstThenY)
{
    SpriteRenderer::Pass pass;
    // The queue is filled by assignment after reserve. prepare then sorts it and builds the
    // vertices, returning the number of sprites it prepared.
    pass.reserve(16);
    pass.queue = {At(0, 10, Layer(5), Tag(1)), At(0, 90, Layer(4), Tag(2)), At(0, 30, Layer(4), Tag(3)),
                  At(0, -5, Layer(6), Tag(4)), At(0, 2, Layer(5), Tag(5))};
    EXPECT_EQ(pass.prepare(), 5u);
    // Layer 4 holds tags 2 (y 90) and 3 (y 30), giving 3, 2. Layer 5 holds tags 1 (y 10) and 5 (y
    // 2), giving 5, 1. Tag 4 comes last although its y of -5 is the smallest, because its layer is
    // the highest.
    EXPECT_EQ(DrawOrder(pass), (std::vector<int>{3, 2, 5, 1, 4}));
}

TEST(DrawSpriteOrder, EqualKeysKeepQueueOrder)
{
    // Enough equal keys that an unstable sort would shuffle them, mixed with
    // others that must move around them.
    SpriteRenderer::Pass pass;
    pass.reserve(300);
    std::vector<int> want;
    for (int i = 0; i < 200; ++i) {
        // i % 7 changes only x, so all 200 sprites share the key (layer, y) while still being
        // different sprites.
        pass.queue.push_back(At(float(i % 7), 50, Layer::Objects, Tag(i)));
        want.push_back(i);
    }
    for (int i = 200; i < 250; ++i)
        pass.queue.push_back(At(0, 10, Layer::Objects, Tag(i)));
    pass.prepare();
    std::vector<int> got = DrawOrder(pass);
    ASSERT_EQ(got.size(), 250u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(got[size_t(i)], 200 + i) << "the smaller y comes first, in queue order";
    // After the 50 sprites at y 10, the 200 equal-key sprites must come out as tags 0 to 199 in
    // queue order.
    EXPECT_EQ(std::vector<int>(got.begin() + 50, got.end()), want);
}

TEST(DrawSpriteOrder, ZeroSignAndNaNDoNotBreakTheOrder)
{
    SpriteRenderer::Pass pass;
    pass.reserve(8);
    pass.queue = {At(0, 0.0f, Layer(1), Tag(1)), At(0, -0.0f, Layer(1), Tag(2)),
                  At(0, std::nanf(""), Layer(1), Tag(3)), At(0, -1.0f, Layer(1), Tag(4)),
                  At(0, 1.0f, Layer(1), Tag(5))};
    pass.prepare();
    const std::vector<int> got = DrawOrder(pass);
    ASSERT_EQ(got.size(), 5u);
    // -0 and +0 are equal: queue order. The NaN sprite is still drawn.
    EXPECT_EQ(std::vector<int>(got.begin(), got.begin() + 4), (std::vector<int>{4, 1, 2, 5}));
    // Here the NaN sprite is drawn after the four ordered ones.
    EXPECT_EQ(got[4], 3);
}

// A frame's leading sprites go unblended only while they are all of one
// layer whose sprites never overlap, so no one of them covers another.
TEST(DrawSpriteOrder, TheLeadingTiledRun)
{
    // Each case gives a queue in any order and how many sprites lead the frame unblended once
    // prepare has sorted it.
    struct Case {
        const char* what;
        std::vector<Sprite> queue;
        size_t tiled;
    };
    const Case cases[] = {
        {"nothing queued", {}, 0},
        {"ground under objects, queued in any order",
         {At(0, 50, Layer::Objects, Tag(1)), At(0, 90, Layer::Ground, Tag(2)), At(0, 10, Layer::Ground, Tag(3)),
          At(0, 0, Layer::Decals, Tag(4))},
         2},
        {"only the ground", {At(0, 0, Layer::Ground, Tag(1)), At(0, 5, Layer::Ground, Tag(2))}, 2},
        {"the map's picture under its markers",
         {At(0, 0, Layer::MapMarkers, Tag(1)), At(0, 0, Layer::MapBackground, Tag(2))}, 1},
        {"a layer below the ground comes first", {At(0, 0, Layer(0), Tag(1)), At(0, 0, Layer::Ground, Tag(2))}, 0},
        {"the map's picture over a ground", {At(0, 0, Layer::Ground, Tag(1)), At(0, 0, Layer::MapBackground, Tag(2))},
         1},
        {"a screen's backdrop under its content",
         {At(0, 0, Layer::ScreenContent, Tag(1)), At(0, 0, Layer::ScreenBackdrop, Tag(2))}, 1},
        {"a backdrop over the ground", {At(0, 0, Layer::ScreenBackdrop, Tag(1)), At(0, 0, Layer::Ground, Tag(2))}, 1},
        {"no tiled layer", {At(0, 0, Layer::Objects, Tag(1))}, 0},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh pass. The count is read after prepare, from the sorted order,
        // which is why the order of the queue does not change it.
        SpriteRenderer::Pass pass;
        pass.reserve(8);
        pass.queue = c.queue;
        pass.prepare();
        EXPECT_EQ(pass.leadingTiledSprites(), c.tiled) << c.what;
    }
}

// ---------------------------------------------------------------- fills

// The cheaper ways to draw go only where they show what blending shows.
TEST(DrawSpriteFill, OpaqueAtFullAlphaUnblendedAndOneColourFlat)
{
    // The three slices differ only in their fill mark. Opaque goes unblended only at alpha 255,
    // whatever the tint. Uniform stays flat even when tinted and faded. No mark, or no slice,
    // means blended.
    constexpr Slice Mixed = {8, 8, 0, 0, 0, 0, 8, 8, 0};
    constexpr Slice Opaque = {8, 8, 0, 0, 0, 0, 8, 8, 0, SliceFill::Opaque};
    constexpr Slice Uniform = {8, 8, 0, 0, 0, 0, 8, 8, 0, SliceFill::Uniform};
    struct Case {
        const char* what;
        const Slice* slice;
        Color color;
        SpriteFill fill;
    };
    const Case cases[] = {
        {"a picture with translucent texels", &Mixed, {255, 255, 255, 255}, SpriteFill::Blended},
        {"an opaque picture untinted", &Opaque, {255, 255, 255, 255}, SpriteFill::Opaque},
        {"an opaque picture tinted in colour only", &Opaque, {90, 200, 10, 255}, SpriteFill::Opaque},
        {"an opaque picture faded", &Opaque, {255, 255, 255, 254}, SpriteFill::Blended},
        {"a picture of one colour", &Uniform, {255, 255, 255, 255}, SpriteFill::Flat},
        {"a picture of one colour, tinted and faded", &Uniform, {20, 30, 40, 50}, SpriteFill::Flat},
        {"no picture", nullptr, {255, 255, 255, 255}, SpriteFill::Blended},
    };
    for (const Case& c : cases) {
        Sprite sprite = At(0, 0, Layer::Objects, c.color);
        // At always sets Picture, so the case's slice, which can be nullptr, replaces it here.
        sprite.slice = c.slice;
        EXPECT_EQ(FillOf(sprite), c.fill) << c.what;
    }
}

// ---------------------------------------------------------------- capacity

TEST(DrawSpriteCapacity, OverflowIsDroppedAndLoggedOnce)
{
    SpriteRenderer renderer;
    // The two passes are reserved at 3 and 1. The first ten draws land in pass 0, the pass current
    // names before it is changed.
    renderer.passes.resize(2);
    renderer.passes[0].reserve(3);
    renderer.passes[1].reserve(1);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 10; ++i)
        renderer.draw(At(0, float(i), Layer(1), Tag(i)));
    renderer.current = 1;
    renderer.draw(At(0, 0, Layer(1), Tag(50)));
    // Tag 51 is the one that overflows pass 1 and produces its line.
    renderer.draw(At(0, 0, Layer(1), Tag(51)));
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(renderer.passes[0].queue.size(), 3u);
    EXPECT_EQ(renderer.passes[0].queue.capacity(), 3u) << "the queue never grows past its reservation";
    EXPECT_EQ(renderer.passes[0].prepare(), 3u);
    // These sprites were queued at y 0, 1 and 2, so the sorted order is the queue order, showing
    // that the first three were kept.
    EXPECT_EQ(DrawOrder(renderer.passes[0]), (std::vector<int>{0, 1, 2})) << "the first sprites are kept";
    EXPECT_EQ(renderer.passes[1].queue.size(), 1u);
    EXPECT_EQ(log,
              "Sprite pass 0 is full at 3 sprites in one frame; the sprites beyond are not drawn\n"
              "Sprite pass 1 is full at 1 sprites in one frame; the sprites beyond are not drawn\n");
}

TEST(DrawSpriteCapacity, PassesAreCappedAtWhatSixteenBitIndicesReach)
{
    SpriteRenderer::Pass pass;
    // 20000 is above MaxCapacity, so reserve caps capacity there and builds indices for the capped
    // count, six per sprite.
    pass.reserve(20000);
    EXPECT_EQ(pass.capacity, SpriteRenderer::MaxCapacity);
    EXPECT_EQ(pass.indices.size(), size_t(SpriteRenderer::MaxCapacity) * 6);
}

TEST(DrawSpriteCapacity, SpritesWithoutPictureOrPassAreIgnored)
{
    SpriteRenderer renderer;
    // With no pass yet, draw must simply drop the sprite.
    renderer.draw(At(0, 0, Layer(1), Tag(1))); // no pass yet
    renderer.passes.resize(1);
    renderer.passes[0].reserve(4);
    Sprite empty = At(0, 0, Layer(1), Tag(2));
    empty.slice = nullptr;
    // A sprite without a slice is not queued.
    renderer.draw(empty);
    // current points past the single pass, so this draw is dropped as well.
    renderer.current = 7;
    renderer.draw(At(0, 0, Layer(1), Tag(3)));
    EXPECT_TRUE(renderer.passes[0].queue.empty());
}

// An empty pass returns before touching the GPU layer (which, not being set
// up here, would complain on standard error at the first call).
TEST(DrawSpriteRender, EmptyPassMakesNoGpuCall)
{
    SpriteRenderer renderer;
    renderer.passes.resize(1);
    renderer.passes[0].reserve(4);
    testing::internal::CaptureStderr();
    renderer.render({800, 600}, Affine2(), 0);
    // Rendering a pass index that does not exist must also return quietly.
    renderer.render({800, 600}, Affine2(), 3); // no such pass
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    renderer.draw(At(0, 0, Layer(1), Tag(1)));
    testing::internal::CaptureStderr();
    // The GPU layer is not set up here, so any output on standard error shows that a call was
    // made. The queue is still emptied afterwards.
    renderer.render({800, 600}, Affine2(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "a queued sprite does reach the GPU layer";
    EXPECT_TRUE(renderer.passes[0].queue.empty());
}

// ---------------------------------------------------------------- uniforms

TEST(DrawSpriteUniforms, ScreenIsTruncatedAndOnlyTranslationAndDiagonalCount)
{
    Affine2 view;
    // Translation (5, 7), rotation 0.5 and scale (2, 3). Because of the rotation, m00 and m11 are
    // not 2 and 3, so the test compares the diagonal with the matrix itself; the off-diagonal
    // terms are not passed on.
    view.setToTrnRotScl(5, 7, 0.5f, 2, 3);
    const SpriteRenderer::Uniforms u = SpriteUniforms({2048, 1024}, {800.9f, 600.9f}, view);
    EXPECT_EQ(u.texsize[0], 2048);
    EXPECT_EQ(u.texsize[1], 1024);
    // The screen size 800.9 x 600.9 is truncated to 800 x 600, not rounded to 801 x 601.
    EXPECT_EQ(u.screen[0], 800);
    EXPECT_EQ(u.screen[1], 600);
    EXPECT_EQ(u.translate[0], 5.0f);
    EXPECT_EQ(u.translate[1], 7.0f);
    EXPECT_EQ(u.scale[0], view.m00);
    EXPECT_EQ(u.scale[1], view.m11);
}
