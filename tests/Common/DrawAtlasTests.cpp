// The real sprite atlas: the packed file beside the game loads and draws
// its texels where the sprite renderer puts them.
#include <gtest/gtest.h>

#include <memory>

#include "DrawHarness.h"

TEST(DrawAtlas, RealAtlasDrawsItsOwnTexels)
{
    REQUIRE_DISPLAY();
    const std::filesystem::path path = std::filesystem::path(MORLICET_BIN_DIR) / "textures.lz4";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    constexpr int Side = 2048;
    constexpr int Layers = 4;
    constexpr int Block = 16;
    // Four bytes per texel, so 2048 × 2048 × 4 × 4 layers = 67,108,864 bytes, held as bytes / 4 =
    // 16,777,216 Color entries.
    const size_t bytes = size_t(Side) * Side * 4 * Layers;
    std::unique_ptr<Color[]> atlas(new Color[bytes / 4]);
    DecompressTextureFile(path, atlas.get(), bytes);
    // Layers are stacked one after another, each Side × Side in row order; for example layer 1, x
    // 3, y 2 reads entry (1 × 2048 + 2) × 2048 + 3.
    auto texel = [&](int layer, int x, int y) { return atlas[(size_t(layer) * Side + size_t(y)) * Side + size_t(x)]; };

    // The first fully opaque, not single-coloured 16 x 16 block, searched
    // from the last layer down so the layer index is exercised.
    Slice slice;
    bool found = false;
    for (int layer = Layers - 1; layer >= 0 && !found; --layer)
        for (int y = 0; y + Block <= Side && !found; y += Block)
            for (int x = 0; x + Block <= Side && !found; x += Block) {
                // A block counts as varied once any texel differs from its top-left texel; the
                // inner loops stop at the first texel whose alpha is not 255.
                bool opaque = true, varied = false;
                for (int j = 0; j < Block && opaque; ++j)
                    for (int i = 0; i < Block && opaque; ++i) {
                        const Color c = texel(layer, x + i, y + j);
                        opaque = c.a == 255;
                        varied = varied || c != texel(layer, x, y);
                    }
                if (opaque && varied) {
                    // An untrimmed 16 × 16 slice with no trim offset, taken from (x, y) of this
                    // layer, so the picture is exactly the block.
                    slice = {Block, Block, 0, 0, x, y, Block, Block, layer};
                    found = true;
                }
            }
    ASSERT_TRUE(found) << "no opaque block in the atlas";

    std::vector<uint8_t> pixels;
    DrawStage stage;
    RunDrawFrames(800, 600, {[&] {
        stage.init();
        SpriteRenderer sprites;
        InitSprites(sprites, LoadTextureArrayFromFile(path, {Side, Side}, Layers), {Side, Side}, Layers);
        // The check below expects the block's top-left texel at screen pixel (200, 200), one texel
        // per pixel.
        sprites.draw(MakeSprite(&slice, Translation(200, 200)));
        pixels = stage.present([&] { sprites.render(stage.screen.size, Affine2(), 0); });
        // Released inside the frame, before RunDrawFrames returns.
        sprites.destroy();
        stage.back.destroy();
    }});
    SCOPED_TRACE(testing::Message() << "block at " << slice.atlasX << ", " << slice.atlasY << " of layer " << slice.layer);
    int mismatches = 0;
    for (int j = 0; j < Block; ++j)
        for (int i = 0; i < Block; ++i) {
            const Color c = texel(slice.layer, slice.atlasX + i, slice.atlasY + j);
            // Only RGB is compared, within 3 per channel; the block was chosen fully opaque, so
            // the expected alpha is 255.
            if (!NearRgb(stage.at(pixels, 200 + i, 200 + j), {c.r, c.g, c.b, 255}, 3))
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(GfxErrorsText(), "");
}
