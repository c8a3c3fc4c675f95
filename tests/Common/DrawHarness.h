// Window tests of the renderers: a stage that draws a frame into the back
// buffer, presents it and reads the window back, and small texture helpers.
#pragma once

#include <gtest/gtest.h>

#include <lz4.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Common/BackBuffer.h"
#include "Common/Screen.h"
#include "Common/Shaders.h"
#include "Common/SpriteRenderer.h"
#include "Common/TextureUploadSokol.h"
#include "Platform/AppHarness.h"
#include "ScratchFolder.h"

// Runs the frames in order, one per displayed frame, once the window has
// settled, until they are done or something asks the window to quit; the GPU
// layer is set up around them and logs into GfxMessages(), and beforeShutdown
// runs just before it goes. Returns how many frames ran.
inline size_t RunFramesInWindow(int width, int height, const std::vector<std::function<void()>>& frames,
                                const std::function<void()>& beforeShutdown = {})
{
    GfxMessages().clear();
    AppScript script;
    script.width = width;
    script.height = height;
    script.init = [] {
        sg_desc desc;
        desc.logger.func = RecordGfxMessage;
        desc.environment = sglue_environment();
        sg_setup(&desc);
    };
    size_t next = 0;
    int settle = 0;
    script.frame = [&] {
        if (++settle < 3)
            return;
        if (next < frames.size())
            frames[next++]();
        if (next >= frames.size())
            sapp_request_quit();
    };
    script.cleanup = [&] {
        if (beforeShutdown)
            beforeShutdown();
        sg_shutdown();
    };
    EXPECT_EQ(RunScript(script), 0);
    return next;
}

// Runs every one of the frames, as above.
inline void RunDrawFrames(int width, int height, const std::vector<std::function<void()>>& frames)
{
    ASSERT_EQ(RunFramesInWindow(width, height, frames), frames.size());
}

// A frame as the game draws it: the off-screen pass into the back buffer,
// then the swap-chain pass that presents it, then the window read back.
// Begins the pass into the window, cleared to black, as a frame presents.
inline void BeginWindowPass()
{
    sg_pass pass;
    pass.action.colors[0].load_action = SG_LOADACTION_CLEAR;
    pass.action.colors[0].clear_value = {0.0f, 0.0f, 0.0f, 1.0f};
    pass.swapchain = sglue_swapchain();
    pass.label = "swapchain pass";
    sg_begin_pass(pass);
}

struct DrawStage {
    Screen screen;
    BackBuffer back;
    int width = 0;  // window pixels
    int height = 0;

    // Sets up the back buffer for the window as it is now.
    void init()
    {
        back.init();
        const sg_swapchain sc = sglue_swapchain();
        width = sc.width;
        height = sc.height;
        screen.update({float(width), float(height)}, 1.0f, {});
        back.resize(screen.contentSize, screen.scale, {screen.pillarbox, screen.letterbox});
    }

    // Draws `offscreen` into the back buffer and presents it; returns the
    // window's pixels, rows from the bottom up.
    std::vector<uint8_t> present(const std::function<void()>& offscreen)
    {
        sg_pass pass;
        pass.action = back.action;
        pass.attachments = back.attachments;
        pass.label = "offscreen fsq pass";
        sg_begin_pass(pass);
        offscreen();
        sg_end_pass();

        BeginWindowPass();
        back.render();
        sg_end_pass();
        std::vector<uint8_t> pixels = Platform_ReadPixels({}, 0, 0, width, height);
        sg_commit();
        return pixels;
    }

    // The window pixel at (x, y) counted from the top-left corner.
    Rgba at(const std::vector<uint8_t>& pixels, int x, int y) const { return PixelAt(pixels, width, x, height - 1 - y); }
};

// Compares red, green and blue only: what alpha the window keeps is the
// driver's business.
inline ::testing::AssertionResult NearRgb(const Rgba& got, Rgba want, int tolerance = 2)
{
    want.a = got.a;
    return NearColor(got, want, tolerance);
}

inline bool IsDark(const Rgba& p, int threshold = 8) { return p.r <= threshold && p.g <= threshold && p.b <= threshold; }

// The smallest rectangle [x0, x1) x [y0, y1) (top-down) of pixels that are
// not dark inside the search rectangle.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const PixelRect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PixelRect& r)
{
    return out << "[" << r.x0 << ", " << r.x1 << ") x [" << r.y0 << ", " << r.y1 << ")";
}

inline PixelRect InkBounds(const DrawStage& stage, const std::vector<uint8_t>& pixels, PixelRect search)
{
    PixelRect r{search.x1, search.y1, search.x0, search.y0};
    for (int y = search.y0; y < search.y1; ++y)
        for (int x = search.x0; x < search.x1; ++x)
            if (!IsDark(stage.at(pixels, x, y))) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x + 1);
                r.y1 = std::max(r.y1, y + 1);
            }
    return r;
}

// Texels of a texture array under construction: layer after layer, rows top down.
struct TexelArray {
    int width = 0;
    int height = 0;
    int layers = 0;
    std::vector<Color> texels;

    TexelArray(int w, int h, int l) : width(w), height(h), layers(l), texels(size_t(w) * size_t(h) * size_t(l)) {}

    void fill(int layer, int x, int y, int w, int h, Color c)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                texels[(size_t(layer) * size_t(height) + size_t(j)) * size_t(width) + size_t(i)] = c;
    }
    size_t bytes() const { return texels.size() * sizeof(Color); }
    const char* data() const { return reinterpret_cast<const char*>(texels.data()); }
};

inline std::string Lz4Block(const char* data, size_t size)
{
    std::string block(size_t(LZ4_compressBound(int(size))), '\0');
    const int n = LZ4_compress_default(data, block.data(), int(size), int(block.size()));
    block.resize(size_t(n));
    return block;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A sprite renderer over `image` with one pass, able to draw a leading tiled
// layer over a cleared pass unblended and the cheaper fills, as the game's is.
inline void InitSprites(SpriteRenderer& sprites, sg_image image, IVector2 size, int layers, uint16_t capacity = 64)
{
    sprites.image = image;
    sprites.texsize = size;
    sprites.layers = layers;
    const sg_backend backend = sg_query_backend();
    sprites.init(sprite_shader_desc(backend), {capacity}, sprite_over_clear_shader_desc(backend),
                 sprite_flat_shader_desc(backend));
}

inline Sprite MakeSprite(const Slice* slice, Affine2 transform, Color color = {255, 255, 255, 255},
                         Layer layer = Layer(1), Anchor anchor = Anchor::Left | Anchor::Top)
{
    Sprite s;
    s.transform = transform;
    s.slice = slice;
    s.color = color;
    s.layer = layer;
    s.anchor = anchor;
    return s;
}

inline Affine2 Translation(float x, float y)
{
    Affine2 t;
    t.setToTranslation(x, y);
    return t;
}
