// Running a Game without a window, for the tests and the soak run: the
// renderer catalogue loaded, its sprite and text queues kept on the CPU, and
// every frame's drawing sent to a sink that sorts and counts what a real
// frame would draw and draws nothing. Actors render once per step, as in a
// real frame, since some of them act on what they draw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Common/SpriteRenderer.h"
#include "Common/TextureFont.h"

struct Game;
struct Renderer;

// Sets up a sprite renderer's passes for queuing, with no GPU object.
void ReserveSpritePasses(SpriteRenderer& sprites, const std::vector<uint16_t>& capacities);

// Where headless frames go: each pass's queue is sorted and laid out as for
// drawing, counted and emptied.
struct SpriteSink {
    uint64_t frames = 0;
    uint64_t sprites = 0;    // over every frame
    size_t lastFrame = 0;    // sprites of the last frame

    // Takes one frame's queued sprites of every pass of the renderers.
    void flush(std::initializer_list<SpriteRenderer*> renderers);
};

// The global renderer pointed at CPU-side queues for its lifetime: the
// atlas sprites with the game's passes of 10000, 100 and 100, and the comic
// font's metrics with a pass of its own. The renderer's former queues come
// back when it ends.
class HeadlessRenderer {
public:
    SpriteRenderer sprites;
    TextureFont comicFont;
    SpriteSink sink;

    explicit HeadlessRenderer(Renderer& target);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // One frame: every actor of the game draws, and the frame goes to the sink.
    void frame(Game& game);
    // One fixed step of the game followed by its frame.
    void step(Game& game);

private:
    Renderer& renderer;
    SpriteRenderer* formerSprites = nullptr;
    TextureFont* formerComicFont = nullptr;
};
