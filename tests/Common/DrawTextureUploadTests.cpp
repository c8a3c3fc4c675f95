// Texture arrays from packed files: what loads, and the fatal stop for
// every way a pack can be missing or damaged.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <lz4.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Common/Checksum.h"
#include "DrawHarness.h"

namespace {

// Two layers of 4 x 4: layer 0 red above green, layer 1 blue above white.
TexelArray TwoLayers()
{
    TexelArray t(4, 4, 2);
    t.fill(0, 0, 0, 4, 2, {255, 0, 0, 255});
    t.fill(0, 0, 2, 4, 2, {0, 255, 0, 255});
    t.fill(1, 0, 0, 4, 2, {0, 0, 255, 255});
    t.fill(1, 0, 2, 4, 2, {255, 255, 255, 255});
    return t;
}

std::string Raw(const TexelArray& t) { return std::string(t.data(), t.bytes()); }

class DrawTexturePackDeathTest : public testing::Test {
protected:
    ScratchFolder folder;
    std::filesystem::path pack = folder / "pack.lz4";
};

} // namespace

// ---------------------------------------------------------------- loading

TEST(DrawTextureUpload, PacksLoadLayerByLayerWithRowsTopDown)
{
    REQUIRE_DISPLAY();
    const TexelArray tex = TwoLayers();
    ScratchFolder folder;
    struct Case {
        const char* file;
        std::string content;
    } const cases[] = {
        {"exact.lz4", Lz4Block(tex.data(), tex.bytes())},
        {"plain.raw", Raw(tex)},
        {"longer.raw", Raw(tex) + std::string(100, '\x7f')}, // the surplus is ignored
        {"upper.LZ4", Raw(tex)},                             // not ".lz4": read as raw pixels
    };
    for (const Case& c : cases)
        WriteBytes(folder / c.file, c.content);

    // Each pack drawn as four sprites: the top and bottom half of each layer.
    const Slice halves[4] = {{4, 2, 0, 0, 0, 0, 4, 2, 0}, {4, 2, 0, 0, 0, 2, 4, 2, 0},
                             {4, 2, 0, 0, 0, 0, 4, 2, 1}, {4, 2, 0, 0, 0, 2, 4, 2, 1}};
    const Rgba want[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<uint8_t> pixels;
    DrawStage stage;
    RunDrawFrames(800, 600, {[&] {
        stage.init();
        std::vector<SpriteRenderer> renderers(std::size(cases));
        for (size_t i = 0; i < std::size(cases); ++i) {
            const sg_image image = LoadTextureArrayFromFile(folder / cases[i].file, {4, 4}, 2);
            EXPECT_EQ(sg_query_image_state(image), SG_RESOURCESTATE_VALID) << cases[i].file;
            InitSprites(renderers[i], image, {4, 4}, 2);
            for (int h = 0; h < 4; ++h) {
                Affine2 t = Translation(100.0f + 100.0f * float(i), 100.0f + 50.0f * float(h));
                t.scale(4.0f);
                renderers[i].draw(MakeSprite(&halves[h], t));
            }
        }
        pixels = stage.present([&] {
            for (SpriteRenderer& r : renderers)
                r.render(stage.screen.size, Affine2(), 0);
        });
        for (SpriteRenderer& r : renderers)
            r.destroy();
        stage.back.destroy();
    }});
    for (size_t i = 0; i < std::size(cases); ++i)
        for (int h = 0; h < 4; ++h)
            EXPECT_TRUE(NearRgb(stage.at(pixels, 108 + 100 * int(i), 104 + 50 * h), want[h], 3))
                << cases[i].file << " half " << h;
    EXPECT_EQ(GfxErrorsText(), "");
}

// A wide pack decodes a band of rows at a time, each layer in several bands
// (the last one shorter): every band lands in its own rows of its own layer.
TEST(DrawTextureUpload, WidePacksLoadBandByBandIntoTheirRows)
{
    REQUIRE_DISPLAY();
    constexpr int width = 8192; // 32 KiB a row: a few dozen rows a band
    constexpr int height = 140;
    struct Stripe {
        int layer;
        int row;    // first row, of a stripe as high as a band can be at most
        Color colour;
    } const stripes[] = {
        {0, 0, {255, 0, 0, 255}},    {0, 40, {0, 255, 0, 255}},     {0, 80, {0, 0, 255, 255}},
        {0, 120, {255, 255, 0, 255}}, {1, 0, {0, 255, 255, 255}},   {1, 40, {255, 0, 255, 255}},
        {1, 80, {255, 255, 255, 255}}, {1, 120, {128, 64, 32, 255}},
    };
    TexelArray tex(width, height, 2);
    for (const Stripe& s : stripes)
        tex.fill(s.layer, 0, s.row, width, std::min(40, height - s.row), s.colour);
    ScratchFolder folder;
    WriteBytes(folder / "wide.lz4", Lz4Block(tex.data(), tex.bytes()));

    // Each stripe drawn from a 4 x 2 slice at its far end, at its last rows.
    std::vector<Slice> slices;
    for (const Stripe& s : stripes)
        slices.push_back({4, 2, 0, 0, width - 4, std::min(s.row + 40, height) - 2, 4, 2, s.layer});
    std::vector<uint8_t> pixels;
    DrawStage stage;
    RunDrawFrames(800, 600, {[&] {
        stage.init();
        SpriteRenderer renderer;
        const sg_image image = LoadTextureArrayFromFile(folder / "wide.lz4", {width, height}, 2);
        EXPECT_EQ(sg_query_image_state(image), SG_RESOURCESTATE_VALID);
        InitSprites(renderer, image, {width, height}, 2);
        for (size_t i = 0; i < slices.size(); ++i) {
            Affine2 t = Translation(100.0f + 60.0f * float(i), 100.0f);
            t.scale(4.0f);
            renderer.draw(MakeSprite(&slices[i], t));
        }
        pixels = stage.present([&] { renderer.render(stage.screen.size, Affine2(), 0); });
        renderer.destroy();
        stage.back.destroy();
    }});
    for (size_t i = 0; i < std::size(stripes); ++i) {
        const Color& c = stripes[i].colour;
        EXPECT_TRUE(NearRgb(stage.at(pixels, 108 + 60 * int(i), 104), {c.r, c.g, c.b, c.a}, 3)) << "stripe " << i;
    }
    EXPECT_EQ(GfxErrorsText(), "");
}

// Start-up makes the image at once and then waits on the load, which writes
// each layer into the image as soon as it is decoded: every layer must be
// in when the load is finished, whether the image was made before the first
// layer was decoded or only once the decoding had gone as far as it could
// without one.
TEST(DrawTextureUpload, LayersWrittenWhileTheLoadIsWaitedOnAllGoIn)
{
    REQUIRE_DISPLAY();
    constexpr int size = 256;
    constexpr int layers = 6;
    TexelArray tex(size, size, layers);
    const auto colour = [](int layer) { return Color{uint8_t(40 * layer), uint8_t(250 - 40 * layer), 128, 255}; };
    for (int layer = 0; layer < layers; ++layer)
        tex.fill(layer, 0, 0, size, size, colour(layer));
    ScratchFolder folder;
    WriteBytes(folder / "pack.lz4", Lz4Block(tex.data(), tex.bytes()));
    Slice slices[layers];
    for (int layer = 0; layer < layers; ++layer)
        slices[layer] = {8, 8, 0, 0, 0, 0, 8, 8, layer};

    for (const bool imageFirst : {true, false}) {
        SCOPED_TRACE(imageFirst ? "image made at once" : "image made after the first layer");
        std::vector<uint8_t> pixels;
        DrawStage stage;
        RunDrawFrames(800, 600, {[&] {
            stage.init();
            TextureArrayLoad load;
            load.start(folder / "pack.lz4", {size, size}, layers);
            if (imageFirst)
                load.makeImage();
            while (!load.ready(std::chrono::milliseconds(20))) {}
            load.makeImage();
            while (!load.ready(std::chrono::milliseconds(20))) {}
            SpriteRenderer sprites;
            InitSprites(sprites, load.finish(), {size, size}, layers);
            for (int layer = 0; layer < layers; ++layer) {
                Affine2 t = Translation(100.0f + 100.0f * float(layer), 100.0f);
                t.scale(4.0f);
                sprites.draw(MakeSprite(&slices[layer], t));
            }
            pixels = stage.present([&] { sprites.render(stage.screen.size, Affine2(), 0); });
            sprites.destroy();
            stage.back.destroy();
        }});
        for (int layer = 0; layer < layers; ++layer) {
            const Color c = colour(layer);
            EXPECT_TRUE(NearRgb(stage.at(pixels, 116 + 100 * layer, 116), {c.r, c.g, c.b, 255}, 3)) << "layer " << layer;
        }
    }
    EXPECT_EQ(GfxErrorsText(), "");
}

// ---------------------------------------------------------------- fatal stops

TEST_F(DrawTexturePackDeathTest, DecodedSizeMustMatchExactly)
{
    const TexelArray tex = TwoLayers(); // 128 bytes
    struct Case {
        const char* name;
        std::string block;
        const char* message; // a regular expression
    } const cases[] = {
        {"one byte short", Lz4Block(tex.data(), tex.bytes() - 1), "pack\\.lz4 decodes to 127 bytes where 128 were expected"},
        {"one byte long", Lz4Block(Raw(tex).append("x").data(), tex.bytes() + 1),
         "pack\\.lz4 cannot be decoded \\(its compressed data is malformed or holds more than the 128 bytes "
         "expected\\)\\."},
        {"corrupt block", std::string("\xff\xff\xff\xff\x00\x01\x02\x03", 8),
         "pack\\.lz4 cannot be decoded \\(its compressed data is malformed or holds more than the 128 bytes "
         "expected\\)\\."},
    };
    for (const Case& c : cases) {
        WriteBytes(pack, c.block);
        EXPECT_EXIT(LoadTextureArrayFromFile(pack, {4, 4}, 2), testing::ExitedWithCode(1),
                    testing::ContainsRegex(c.message))
            << c.name;
    }
}

TEST_F(DrawTexturePackDeathTest, MissingOrShortFilesStopWithTheFileMessages)
{
    const TexelArray tex = TwoLayers();
    EXPECT_EXIT(LoadTextureArrayFromFile(folder / "absent.lz4", {4, 4}, 2), testing::ExitedWithCode(1),
                testing::HasSubstr("absent.lz4 cannot be opened (it does not exist)."));
    WriteBytes(folder / "short.raw", Raw(tex).substr(1));
    EXPECT_EXIT(LoadTextureArrayFromFile(folder / "short.raw", {4, 4}, 2), testing::ExitedWithCode(1),
                testing::HasSubstr("short.raw is 127 bytes where 128 were expected, so it is truncated or corrupt."));
    WriteBytes(pack, "");
    EXPECT_EXIT(LoadTextureArrayFromFile(pack, {4, 4}, 2), testing::ExitedWithCode(1),
                testing::HasSubstr("pack.lz4 cannot be mapped into memory."));
}

// The generator records each pack's checksum: a pack whose bytes differ is
// refused when the load finishes (the decoding thread checks it first), even
// where its block would still decode (a flip in a literal run changes
// pixels, not the size).
TEST_F(DrawTexturePackDeathTest, APackThatDoesNotMatchItsChecksumIsRefused)
{
    const TexelArray tex = TwoLayers();
    const std::string block = Lz4Block(tex.data(), tex.bytes());
    const uint64_t checksum = Checksum64(block.data(), block.size());
    std::string flipped = block;
    flipped.back() = char(flipped.back() ^ 0x01); // the last literal: one pixel's alpha
    WriteBytes(pack, flipped);
    std::vector<char> out(tex.bytes());
    ASSERT_EQ(LZ4_decompress_safe(flipped.data(), out.data(), int(flipped.size()), int(out.size())),
              int(tex.bytes()));

    EXPECT_EXIT(
        {
            TextureArrayLoad load;
            load.start(pack, {4, 4}, 2, checksum);
            load.finish();
        },
        testing::ExitedWithCode(1), testing::HasSubstr("pack.lz4 is damaged (its checksum does not match)."));
    WriteBytes(pack, block);
    TextureArrayLoad load;
    load.start(pack, {4, 4}, 2, checksum);
    load.cancel();
}

TEST_F(DrawTexturePackDeathTest, ArraysBeyondTheDecoderRangeAreRefusedBeforeAllocating)
{
    WriteBytes(pack, Lz4Block("abcd", 4));
    // 16384 x 16384 x 4 x 2 bytes = 2^31, one more than the decoder can produce.
    EXPECT_EXIT(LoadTextureArrayFromFile(pack, {16384, 16384}, 2), testing::ExitedWithCode(1),
                testing::HasSubstr("pack.lz4 would decode to 2147483648 bytes where at most 2147483647 can be decoded."));
}

TEST_F(DrawTexturePackDeathTest, DecompressFillsTheDestinationExactly)
{
    const TexelArray tex = TwoLayers();
    WriteBytes(pack, Lz4Block(tex.data(), tex.bytes()));
    std::vector<char> out(tex.bytes(), '\0');
    DecompressTextureFile(pack, out.data(), out.size());
    EXPECT_EQ(std::memcmp(out.data(), tex.data(), tex.bytes()), 0);
}

// ---------------------------------------------------------------- on a thread

TEST_F(DrawTexturePackDeathTest, ALoadCanBeDroppedWhileItDecodes)
{
    // Large enough to take a while: 8 layers of 512 x 512.
    TexelArray tex(512, 512, 8);
    tex.fill(3, 10, 10, 100, 100, {1, 2, 3, 4});
    WriteBytes(pack, Lz4Block(tex.data(), tex.bytes()));
    for (int i = 0; i < 3; ++i) {
        TextureArrayLoad load;
        load.start(pack, {512, 512}, 8);
        load.cancel(); // the sanitizer build reports anything left behind
        EXPECT_EQ(load.pixels, nullptr);
        EXPECT_EQ(load.packed.data, nullptr);
    }
}

TEST_F(DrawTexturePackDeathTest, ADamagedPackDecodedOnAThreadStopsWhenFinished)
{
    const TexelArray tex = TwoLayers();
    WriteBytes(pack, Lz4Block(tex.data(), tex.bytes() - 1));
    EXPECT_EXIT(
        {
            TextureArrayLoad load;
            load.start(pack, {4, 4}, 2); // starting is fine: the damage shows once decoded
            while (!load.ready()) std::this_thread::yield();
            std::fputs("decoded\n", stderr);
            load.finish();
        },
        testing::ExitedWithCode(1), testing::ContainsRegex("decoded\n(.|\n)*pack\\.lz4 decodes to 127 bytes where 128 were expected"));
}
