/*
 * Points the renderer at queues held here, and each frame drains them into a sink that counts
 * instead of drawing.
 */
#include "Game/Headless.h"

#include "Game/Game.h"
#include "Game/Renderer.h"
#include "Generated/Fonts.h"

namespace {

// The game's atlas passes and the text pass of a font.
const std::vector<uint16_t> atlasPasses = {10000, 100, 100};
const std::vector<uint16_t> textPasses = {2000};

} // namespace

// Clearing before resizing leaves every pass empty with its reserved capacity, and current goes
// back to the first pass.
void ReserveSpritePasses(SpriteRenderer& sprites, const std::vector<uint16_t>& capacities)
{
    sprites.passes.clear();
    sprites.passes.resize(capacities.size());
    for (size_t i = 0; i < capacities.size(); ++i) {
        sprites.passes[i].reserve(capacities[i]);
    }
    sprites.current = 0;
}

void SpriteSink::flush(std::initializer_list<SpriteRenderer*> renderers)
{
    size_t count = 0;
    for (SpriteRenderer* renderer : renderers) {
        for (SpriteRenderer::Pass& pass : renderer->passes) {
            // The counts returned by each pass's prepare are summed, and the queue is emptied so
            // the next frame starts from nothing.
            count += pass.prepare();
            pass.queue.clear();
        }
    }
    ++frames;
    sprites += count;
    lastFrame = count;
}

HeadlessRenderer::HeadlessRenderer(Renderer& target)
    : comicFont(CopyImageFont(font_comic50)), renderer(target)
{
    ReserveSpritePasses(sprites, atlasPasses);
    ReserveSpritePasses(comicFont.renderer, textPasses);
    // The former pointers are saved before the swap so that the destructor can put them back.
    formerSprites = renderer.sprites;
    formerComicFont = renderer.comicFont;
    renderer.load();
    renderer.foldAnimations();
    renderer.sprites = &sprites;
    renderer.comicFont = &comicFont;
}

HeadlessRenderer::~HeadlessRenderer()
{
    renderer.sprites = formerSprites;
    renderer.comicFont = formerComicFont;
}

void HeadlessRenderer::frame(Game& game)
{
    sprites.current = 0;
    game.render();
    sink.flush({&sprites, &comicFont.renderer});
}

void HeadlessRenderer::step(Game& game)
{
    game.updateStep();
    frame(game);
}
