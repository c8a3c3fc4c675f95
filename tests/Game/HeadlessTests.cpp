/*
 * Runs game steps through a HeadlessRenderer, which swaps its own sprite queue and comic font into
 * the global renderer while it is in scope and counts what each frame would draw in its sink. Two
 * Drawer actors each queue one square per render, so sprite counts follow directly from the number
 * of steps. A hint caption then shows that text goes through the font's own queue. Once the scope
 * ends, the renderer's original pointers must be back in place.
 */
#include <gtest/gtest.h>

#include "Common/SpriteRenderer.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"
#include "GameFixture.h"

namespace {

// Queues one white square per frame, and remembers, as some actors do,
// that it was drawn.
class Drawer : public Probe {
public:
    bool drawn = false;
    void render() override
    {
        Probe::render();
        Sprite sprite;
        sprite.slice = renderer.white16;
        sprite.layer = Layer::Objects;
        renderer.sprites->draw(sprite);
        drawn = true;
    }
};

} // namespace

TEST(Headless, EveryStepIsDrawnIntoASinkWithoutAGpu)
{
    Game game;
    // The original pointers are saved before the headless renderer replaces them, so the checks
    // after the scope can compare against them.
    SpriteRenderer* const ownSprites = renderer.sprites;
    TextureFont* const ownFont = renderer.comicFont;
    {
        HeadlessRenderer headless(renderer);
        ASSERT_NE(renderer.white16, nullptr) << "the catalogue is loaded";
        Drawer& a = Spawn<Drawer>(game);
        Drawer& b = Spawn<Drawer>(game);
        for (int i = 0; i < 3; ++i) {
            headless.step(game);
        }
        EXPECT_EQ(a.thinks, 3);
        EXPECT_EQ(a.renders, 3);
        EXPECT_TRUE(b.drawn);
        EXPECT_EQ(headless.sink.frames, 3u);
        // Two drawers over three steps give 2 × 3 = 6 sprites.
        EXPECT_EQ(headless.sink.sprites, 6u);
        // The last frame holds one square from each drawer.
        EXPECT_EQ(headless.sink.lastFrame, 2u);
        EXPECT_TRUE(headless.sprites.passes[0].queue.empty()) << "each frame starts empty";

        // Text goes through the comic font's metrics and its own queue.
        game.showHint("Headless|hint", 1.0f);
        headless.step(game);
        ASSERT_EQ(game.hintCaption.lines.size(), 2u);
        game.hintCaption.render(renderer, Affine2(), {10.0f, 10.0f}, 1.0f, 1.0f);
        const size_t glyphs = headless.comicFont.renderer.passes[0].queue.size();
        // The bar splits the hint into two lines and draws no glyph, so "Headlesshint" gives 12
        // glyphs.
        EXPECT_EQ(glyphs, std::string("Headlesshint").size());
        const size_t boxPieces = headless.sprites.passes[0].queue.size();
        EXPECT_EQ(boxPieces, 9u);
        headless.frame(game);
        // The frame holds the drawers' two squares plus every queued glyph and box piece.
        EXPECT_EQ(headless.sink.lastFrame, 2u + glyphs + boxPieces);
    }
    EXPECT_EQ(renderer.sprites, ownSprites) << "the renderer gets its own queues back";
    EXPECT_EQ(renderer.comicFont, ownFont);
}
