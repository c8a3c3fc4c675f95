// The sprite renderer: pictures of one texture array, queued each frame,
// sorted by layer and y and drawn in one indexed draw call per pass.
#pragma once

#include "Common/Affine2.h"
#include "Common/KeptLayer.h"
#include "Common/Vector2.h"
#include "Data/Slice.h"
#include "Platform/Gfx.h"

#include <cstdint>
#include <vector>

// Where a picture (or a text) sits relative to its origin. Several flags of
// one axis: Left before Right before CenterX, Top before Bottom before
// CenterY. No flag at all reads as Right | Bottom.
enum class Anchor : uint8_t {
    None = 0,
    Right = 1,
    Left = 2,
    Bottom = 4,
    Top = 8,
    CenterX = 16,
    CenterY = 32,
};

constexpr Anchor operator|(Anchor a, Anchor b) { return Anchor(uint8_t(a) | uint8_t(b)); }
constexpr Anchor operator&(Anchor a, Anchor b) { return Anchor(uint8_t(a) & uint8_t(b)); }
constexpr bool HasFlag(Anchor set, Anchor flag) { return (uint8_t(set) & uint8_t(flag)) != 0; }

// Draw order: lower layers first; within a layer by ascending y of the
// sprite's origin. Any 16-bit value is a valid layer; these are the game's.
enum class Layer : uint16_t {
    Ground = 1,
    Floating = 2,
    Sunken = 3,
    Rafts = 4,
    Decals = 5,
    Smudges = 6,
    Blood = 8,
    BulletHoles = 9,
    Pads = 10,
    SonicBoom = 11,
    Shadows = 12,
    Debris = 13,
    Chips = 14,
    Sprays = 15,
    Objects = 16,
    Turrets = 17,
    BoardPictures = 18,
    CarryIcons = 19,
    Air = 20,
    LaserLinks = 21,
    FlyingDebris = 25,
    Smoke = 26,
    SkyShadows = 27,
    Explosions = 28,
    RankBadges = 29,
    Weather = 30,
    Clouds = 31,
    ScreenFlash = 32,
    SpeechBubbles = 33,
    SpeechText = 34,
    Debug = 35,
    MapBackground = 41,
    MapPath = 42,
    MapMarkers = 43,
    MapOverlay = 44,
    ScreenBackdrop = 45,
    MenuPadding = 46,
    ScreenContent = 47,
    CaptionBoxes = 48,
    Hud = 49,
};

// Whether the layer's sprites never overlap one another: the ground's grid
// of tiles, the campaign map's one picture, a screen's one backdrop.
constexpr bool IsTiledLayer(Layer layer)
{
    return layer == Layer::Ground || layer == Layer::MapBackground || layer == Layer::ScreenBackdrop;
}

// Whether the tiled layer stays put by nature, so that it is worth keeping
// drawn (see KeptLayer): the campaign map's picture, a screen's backdrop.
// The level's ground moves with the camera through most of play.
constexpr bool IsStillLayer(Layer layer)
{
    return layer == Layer::MapBackground || layer == Layer::ScreenBackdrop;
}

// One queued picture.
struct Sprite {
    Affine2 transform;                 // local picture units (atlas pixels, origin at the anchor) to render units
    const Slice* slice = nullptr;      // the picture; a sprite without one is not drawn
    Color color = {255, 255, 255, 255}; // tint multiplied into the texels
    Layer layer = Layer(0);
    Anchor anchor = Anchor::None;
};

// How a sprite is drawn: blended; unblended, as an opaque picture at full
// alpha shows blended; or, a picture of one colour, as that colour without
// reading the texture at every pixel. The last two cost the software
// renderers a fraction of the first.
enum class SpriteFill : uint8_t { Blended, Opaque, Flat };
SpriteFill FillOf(const Sprite& sprite);

// The top-left corner of the trimmed picture in local coordinates.
Vector2 AnchorOrigin(const Slice& slice, Anchor anchor);

struct SpriteRenderer {
    // One corner as the GPU reads it: 20 bytes.
    struct Vertex {
        float position[2] = {};     // transformed corner
        int16_t texcoord_uv[2] = {}; // texel edge in the layer, read normalised (/ 32767)
        int32_t texcoord_w = 0;     // layer of the texture array
        Color vertex_color;
    };

    // The vertex-stage uniform block: 32 bytes.
    struct Uniforms {
        int32_t texsize[2] = {};
        int32_t screen[2] = {};
        float translate[2] = {};
        float scale[2] = {};
    };

    struct Pass {
        sg_pipeline pipeline;
        sg_shader shader;            // the first pass's (shared by all, made and released with it)
        sg_pipeline overClearPipeline; // the leading tiled layer's, unblended; none without an over-clear shader
        sg_shader overClearShader;
        sg_pipeline opaquePipeline;  // the pass's shader unblended, for opaque sprites; none without a flat shader
        sg_pipeline flatPipeline;    // one-colour sprites; none without a flat shader
        sg_shader flatShader;
        sg_bindings bindings;        // vertices, indices, atlas view, sampler
        uint16_t capacity = 0;       // sprites per frame
        bool overflowReported = false; // an overflow has been logged once
        std::vector<Sprite> queue;   // this frame's sprites, in draw order
        std::vector<uint64_t> order; // sort keys: layer, y, queue position
        std::vector<Vertex> vertices; // four per sprite, in sorted order
        std::vector<uint16_t> indices; // six per sprite, built once
        KeptLayer kept;              // the leading tiled layer over the clear, while it stays put

        // Reserves the CPU-side storage for `capacity` sprites (at most
        // MaxCapacity) and builds the index list. No GPU call.
        void reserve(uint16_t capacity);
        // Sorts the queue and fills `vertices`; returns the sprite count.
        size_t prepare();
        // After prepare: how many sprites from the start of the sorted
        // queue are of a tiled layer, all of the first sprite's layer.
        size_t leadingTiledSprites() const;
        // After prepare: how the i-th sprite of the sorted queue is drawn,
        // Blended where the pass has no pipeline for its fill.
        SpriteFill fillAt(size_t i) const;
        // The pipeline that draws sprites of the fill.
        sg_pipeline pipelineFor(SpriteFill fill) const;
    };

    // 16-bit indices reach 65536 vertices: 16384 quads.
    static constexpr uint16_t MaxCapacity = 16384;

    int layers = 0;                   // layer count of the texture array
    IVector2 texsize;                 // size of one layer in pixels
    sg_image image;                   // the texture array, filled in by the owner before init
    std::vector<Pass> passes;
    int current = 0;                  // the pass draw() appends to
    const sg_shader_desc* shader = nullptr;

    // `overClear`, when given, makes each pass a pipeline without blending
    // for its leading tiled layer (see render); `flat` the pipelines of the
    // cheaper fills (SpriteFill): without it every other sprite is blended.
    void init(const sg_shader_desc* shader, const std::vector<uint16_t>& capacities,
              const sg_shader_desc* overClear = nullptr, const sg_shader_desc* flat = nullptr);
    void initPass(Pass& pass, uint16_t capacity, const sg_shader_desc* shader,
                  const sg_shader_desc* overClear = nullptr, const sg_shader_desc* flat = nullptr);
    // Queues a sprite in the current pass. A full pass drops it (logged once).
    void draw(const Sprite& sprite);
    // Draws and empties pass `pass`; call inside a render pass. The view may
    // only translate and scale: its rotation and shear entries are ignored.
    // `overCleared`: nothing was drawn in the render pass since it was
    // cleared to opaque black. A leading tiled layer is then drawn without
    // blending, as it would show blended over the black: the software
    // renderers draw unblended pictures several times faster. The rest go
    // in runs of one fill each (see SpriteFill), in their sorted order.
    // A leading tiled layer drawn the same in two frames in a row is kept
    // in an image (see KeptLayer) and from then on copied in while it stays.
    // `clearOwed`: the render pass was begun without its clear, as the kept
    // layer was expected to cover it; where it does not show, the pass is
    // cleared to opaque black first.
    void render(Vector2 screen, const Affine2& view, int pass, bool overCleared = false, bool clearOwed = false);
    // Draws the images of the kept layers that render asked for; call
    // between render passes, before the frame's first.
    void keepLayers();
    // Whether pass `pass` has a kept layer to copy in if it stays put.
    bool keptLayerReady(int pass) const;
    // The leading tiled layer's first `sprites` sprites, unblended or
    // copied from the kept image; the owed clear unless copied.
    void drawLeadingLayer(Pass& pass, const Uniforms& uniforms, size_t sprites, bool clearOwed);
    // Releases the texture array and every pass's GPU objects.
    void destroy();
};

static_assert(sizeof(SpriteRenderer::Vertex) == 20);
static_assert(sizeof(SpriteRenderer::Uniforms) == 32);

// The index pattern of `quads` quads: 4i+2, 4i+1, 4i, 4i, 4i+3, 4i+2.
std::vector<uint16_t> QuadIndices(uint16_t quads);

// The four corners of a sprite, appended in the order bottom-left,
// bottom-right, top-right, top-left (in local y-down coordinates).
void AppendSpriteVertices(const Sprite& sprite, std::vector<SpriteRenderer::Vertex>& vertices);

// The share of the logical screen that the quads of `count` vertices from
// `first` cover under the uniforms' view (areas summed, overlaps twice).
float CoveredShare(const SpriteRenderer::Vertex* first, size_t count, const SpriteRenderer::Uniforms& u);

// The uniform block for a screen size (truncated toward zero) and a view
// (translation and diagonal only).
SpriteRenderer::Uniforms SpriteUniforms(IVector2 texsize, Vector2 screen, const Affine2& view);
