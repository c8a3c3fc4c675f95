/*
 * Turns each frame's queued sprites into indexed quads and draws them. draw appends to the current
 * pass. render sorts the queue by a 64-bit key (layer, y, queue position) and uploads four
 * vertices per sprite. drawLeadingLayer then draws a leading tiled layer unblended or copies it
 * from the pass's KeptLayer, and render issues one draw per run of sprites sharing a fill.
 * keepLayers later builds the images that render asked to keep; init makes each pass's buffers,
 * atlas view, sampler and pipelines, sharing the first pass's shaders, and destroy releases them.
 */
#include "Common/SpriteRenderer.h"
#include "Common/Shaders.h"

#include "Common/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

// ============================================================== GEOMETRY

Vector2 AnchorOrigin(const Slice& slice, Anchor anchor)
{
    // The origin is the trimmed rectangle's top-left in local units. For example, trimX 3 and
    // width 20 anchored Right give x = -17, so the untrimmed picture ends at x = 0.
    const Anchor a = anchor == Anchor::None ? Anchor::Right | Anchor::Bottom : anchor;
    Vector2 origin;
    if (HasFlag(a, Anchor::Left))
        origin.x = float(slice.trimX);
    else if (HasFlag(a, Anchor::Right))
        origin.x = float(slice.trimX - slice.width);
    else if (HasFlag(a, Anchor::CenterX))
        origin.x = float(slice.trimX) - float(slice.width) * 0.5f;
    if (HasFlag(a, Anchor::Top))
        origin.y = float(slice.trimY);
    else if (HasFlag(a, Anchor::Bottom))
        origin.y = float(slice.trimY - slice.height);
    else if (HasFlag(a, Anchor::CenterY))
        origin.y = float(slice.trimY) - float(slice.height) * 0.5f;
    return origin;
}

SpriteFill FillOf(const Sprite& sprite)
{
    if (sprite.slice == nullptr) return SpriteFill::Blended;
    switch (sprite.slice->fill) {
    case SliceFill::Uniform:
        return SpriteFill::Flat;
    case SliceFill::Opaque:
        // Under a tint with alpha below 255 an opaque picture still shows what lies behind, so it
        // is blended.
        return sprite.color.a == 255 ? SpriteFill::Opaque : SpriteFill::Blended;
    default:
        return SpriteFill::Blended;
    }
}

std::vector<uint16_t> QuadIndices(uint16_t quads)
{
    std::vector<uint16_t> indices;
    indices.reserve(size_t(quads) * 6);
    for (uint32_t i = 0; i < quads; ++i) {
        const uint32_t v = i * 4;
        // Two triangles per quad share the diagonal from corner 0 to corner 2; quad 1 gives 6, 5,
        // 4, 4, 7, 6.
        for (const uint32_t corner : {2u, 1u, 0u, 0u, 3u, 2u})
            indices.push_back(uint16_t(v + corner));
    }
    return indices;
}

void AppendSpriteVertices(const Sprite& sprite, std::vector<SpriteRenderer::Vertex>& vertices)
{
    const Slice& s = *sprite.slice;
    const Vector2 o = AnchorOrigin(s, sprite.anchor);
    const float x0 = o.x;
    const float y0 = o.y;
    // The quad covers only the trimmed picture; its texcoords are the matching integer texel edges
    // in the atlas.
    const float x1 = x0 + float(s.trimmedWidth);
    const float y1 = y0 + float(s.trimmedHeight);
    const int32_t u0 = s.atlasX;
    const int32_t v0 = s.atlasY;
    const int32_t u1 = s.atlasX + s.trimmedWidth;
    const int32_t v1 = s.atlasY + s.trimmedHeight;
    const struct {
        float x, y;
        int32_t u, v;
    } corners[4] = {{x0, y1, u0, v1}, {x1, y1, u1, v1}, {x1, y0, u1, v0}, {x0, y0, u0, v0}};
    for (const auto& c : corners) {
        // The sprite's own transform goes into each corner, so rotation and scale are baked into
        // the vertex positions.
        const Vector2 p = sprite.transform.apply({c.x, c.y});
        SpriteRenderer::Vertex v;
        v.position[0] = p.x;
        v.position[1] = p.y;
        // Atlas coordinates and sizes survive only below 32768 in these int16 fields.
        v.texcoord_uv[0] = int16_t(c.u);
        v.texcoord_uv[1] = int16_t(c.v);
        v.texcoord_w = s.layer;
        v.vertex_color = sprite.color;
        vertices.push_back(v);
    }
}

float CoveredShare(const SpriteRenderer::Vertex* first, size_t count, const SpriteRenderer::Uniforms& u)
{
    const float screen = float(u.screen[0]) * float(u.screen[1]);
    // A zero or negative screen area gives 0 instead of a division by it.
    if (screen <= 0.0f) return 0.0f;
    float area = 0.0f;
    for (size_t i = 0; i + 3 < count; i += 4) {
        // Corners 0, 1 and 3 span the quad's parallelogram.
        const float* p0 = first[i].position;
        const float* p1 = first[i + 1].position;
        const float* p3 = first[i + 3].position;
        // The cross product of edges 0→1 and 0→3 is the area in render units, exact for the
        // transformed rectangles AppendSpriteVertices makes. For example, a 10 by 4 quad adds 40.
        area += std::fabs((p1[0] - p0[0]) * (p3[1] - p0[1]) - (p1[1] - p0[1]) * (p3[0] - p0[0]));
    }
    // The view's scales turn render area into screen area. For example, 40 at scale 2 is 160,
    // which over a 320 by 200 screen gives 0.0025.
    return area * std::fabs(u.scale[0] * u.scale[1]) / screen;
}

SpriteRenderer::Uniforms SpriteUniforms(IVector2 texsize, Vector2 screen, const Affine2& view)
{
    SpriteRenderer::Uniforms u;
    u.texsize[0] = texsize.x;
    u.texsize[1] = texsize.y;
    u.screen[0] = int32_t(screen.x);
    u.screen[1] = int32_t(screen.y);
    // Only translation and the diagonal are taken, so the view's rotation and shear are dropped.
    u.translate[0] = view.m02;
    u.translate[1] = view.m12;
    u.scale[0] = view.m00;
    u.scale[1] = view.m11;
    return u;
}

// ============================================================== SORTING

namespace {

// Maps a float to an unsigned key in the same order (minus zero as zero;
// NaNs go to the ends), so every y has a place and the sort stays total.
uint32_t OrderedBits(float y)
{
    // Adding 0.0f turns -0 into +0. Complementing a negative float reverses its order, so larger
    // magnitudes sort lower; setting the sign bit on a positive one puts it above all negatives.
    const uint32_t bits = std::bit_cast<uint32_t>(y + 0.0f);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// Layer, then y, then queue position: equal layer and y keep queue order,
// so a frame draws the same way every time.
uint64_t SortKey(const Sprite& sprite, size_t position)
{
    // Bits 48 to 63 hold the layer, bits 16 to 47 the ordered y of the transform's translation,
    // and bits 0 to 15 the queue position, which fits because a pass holds at most MaxCapacity
    // sprites. No two keys are equal, so the unstable std::sort still gives one order.
    return uint64_t(uint16_t(sprite.layer)) << 48 | uint64_t(OrderedBits(sprite.transform.m12)) << 16 |
           uint64_t(position);
}

} // namespace

// ============================================================== PASSES

void SpriteRenderer::Pass::reserve(uint16_t capacity_)
{
    // Capping keeps every queue position inside the key's 16 bits and every vertex index inside
    // uint16_t; the overflow log is re-armed only here.
    capacity = std::min(capacity_, MaxCapacity);
    overflowReported = false;
    queue.clear();
    order.clear();
    vertices.clear();
    queue.reserve(capacity);
    order.reserve(capacity);
    vertices.reserve(size_t(capacity) * 4);
    // Indices depend only on capacity, so they are built once and uploaded as an immutable buffer.
    indices = QuadIndices(capacity);
}

size_t SpriteRenderer::Pass::prepare()
{
    order.clear();
    for (size_t i = 0; i < queue.size(); ++i)
        order.push_back(SortKey(queue[i], i));
    std::sort(order.begin(), order.end());
    vertices.clear();
    for (const uint64_t key : order)
        AppendSpriteVertices(queue[key & 0xFFFF], vertices);
    return queue.size();
}

size_t SpriteRenderer::Pass::leadingTiledSprites() const
{
    if (order.empty()) return 0;
    const Layer first = queue[order.front() & 0xFFFF].layer;
    // Only a tiled layer, whose sprites never overlap, may be drawn unblended over the clear.
    if (!IsTiledLayer(first)) return 0;
    size_t count = 0;
    while (count < order.size() && queue[order[count] & 0xFFFF].layer == first) ++count;
    return count;
}

SpriteFill SpriteRenderer::Pass::fillAt(size_t i) const
{
    const SpriteFill fill = FillOf(queue[order[i] & 0xFFFF]);
    // A fill whose pipeline was left empty (no flat shader) falls back to Blended.
    return pipelineFor(fill).id != SG_INVALID_ID ? fill : SpriteFill::Blended;
}

sg_pipeline SpriteRenderer::Pass::pipelineFor(SpriteFill fill) const
{
    switch (fill) {
    case SpriteFill::Opaque:
        return opaquePipeline;
    case SpriteFill::Flat:
        return flatPipeline;
    default:
        return pipeline;
    }
}

void SpriteRenderer::init(const sg_shader_desc* shader_, const std::vector<uint16_t>& capacities,
                          const sg_shader_desc* overClear, const sg_shader_desc* flat)
{
    shader = shader_;
    passes.clear();
    passes.resize(capacities.size());
    // Order matters: each later pass borrows the shaders of passes.front(), so the first pass must
    // be made first.
    for (size_t i = 0; i < capacities.size(); ++i)
        initPass(passes[i], capacities[i], shader_, overClear, flat);
}

namespace {

sg_pipeline MakeSpritePipeline(sg_shader shader, bool blended)
{
    using Vertex = SpriteRenderer::Vertex;
    sg_pipeline_desc pd;
    pd.shader = shader;
    // The layout mirrors Vertex: two floats, two normalised shorts, an integer array layer and
    // four normalised colour bytes.
    pd.layout.buffers[0].stride = sizeof(Vertex);
    pd.layout.attrs[0] = {0, int(offsetof(Vertex, position)), SG_VERTEXFORMAT_FLOAT2};
    pd.layout.attrs[1] = {0, int(offsetof(Vertex, texcoord_uv)), SG_VERTEXFORMAT_SHORT2N};
    pd.layout.attrs[2] = {0, int(offsetof(Vertex, texcoord_w)), SG_VERTEXFORMAT_INT};
    pd.layout.attrs[3] = {0, int(offsetof(Vertex, vertex_color)), SG_VERTEXFORMAT_UBYTE4N};
    SetBatchedDrawState(pd);
    // Unblended pipelines serve the leading tiled layer and opaque sprites, where the result
    // matches blending.
    pd.colors[0].blend.enabled = blended;
    pd.label = blended ? "sprite-pipeline" : "sprite-unblended-pipeline";
    return sg_make_pipeline(pd);
}

} // namespace

void SpriteRenderer::initPass(Pass& pass, uint16_t capacity, const sg_shader_desc* shader_,
                              const sg_shader_desc* overClear, const sg_shader_desc* flat)
{
    // An oversized capacity is logged and capped by reserve, not rejected.
    if (capacity > MaxCapacity)
        Log::error("Sprite pass of {} sprites is larger than the {} that 16-bit indices reach; it holds {}", capacity,
                   MaxCapacity, MaxCapacity);
    pass.reserve(capacity);

    sg_buffer_desc vertexDesc;
    // Sized from the capped pass.capacity, four vertices per sprite.
    vertexDesc.size = size_t(pass.capacity) * 4 * sizeof(Vertex);
    vertexDesc.usage.vertex_buffer = true;
    // Rewritten every frame by render's transient write.
    vertexDesc.usage.stream_update = true;
    vertexDesc.label = "sprite-vertices";
    const sg_buffer vertexBuffer = sg_make_buffer(vertexDesc);

    sg_buffer_desc indexDesc;
    indexDesc.size = pass.indices.size() * sizeof(uint16_t);
    indexDesc.usage.index_buffer = true;
    indexDesc.usage.immutable = true;
    indexDesc.data = {pass.indices.data(), indexDesc.size};
    indexDesc.label = "sprite-indices";
    const sg_buffer indexBuffer = sg_make_buffer(indexDesc);

    sg_view_desc viewDesc;
    // The texture array must exist before init for this view to be valid.
    viewDesc.texture.image = image;
    viewDesc.label = "sprite atlas texture";
    const sg_view view = sg_make_view(viewDesc);

    sg_sampler_desc samplerDesc;
    samplerDesc.min_filter = SG_FILTER_LINEAR;
    samplerDesc.mag_filter = SG_FILTER_LINEAR;
    samplerDesc.mipmap_filter = SG_FILTER_NONE;
    samplerDesc.wrap_u = SG_WRAP_CLAMP_TO_EDGE;
    samplerDesc.wrap_v = SG_WRAP_CLAMP_TO_EDGE;
    const sg_sampler sampler = sg_make_sampler(samplerDesc);

    pass.bindings = {};
    pass.bindings.vertex_buffers[0] = vertexBuffer;
    pass.bindings.index_buffer = indexBuffer;
    pass.bindings.views[0] = view;
    pass.bindings.samplers[0] = sampler;

    // The passes share the first pass's shaders, so that the driver
    // compiles and keeps each once.
    const Pass* first = passes.empty() || &pass == &passes.front() ? nullptr : &passes.front();
    pass.shader = first != nullptr ? first->shader : sg_make_shader(shader_);
    pass.pipeline = MakeSpritePipeline(pass.shader, true);
    pass.overClearShader = {};
    pass.overClearPipeline = {};
    if (overClear != nullptr) {
        pass.overClearShader = first != nullptr ? first->overClearShader : sg_make_shader(overClear);
        pass.overClearPipeline = MakeSpritePipeline(pass.overClearShader, false);
    }
    pass.opaquePipeline = {};
    pass.flatShader = {};
    pass.flatPipeline = {};
    if (flat != nullptr) {
        // The opaque pipeline is made only alongside a flat shader, and fillAt's fallback covers
        // passes without it.
        pass.opaquePipeline = MakeSpritePipeline(pass.shader, false);
        pass.flatShader = first != nullptr ? first->flatShader : sg_make_shader(flat);
        pass.flatPipeline = MakeSpritePipeline(pass.flatShader, true);
    }
}

// ============================================================== FRAME

void SpriteRenderer::draw(const Sprite& sprite)
{
    // Sprites without a picture, or with current outside the passes, are dropped without a log.
    if (sprite.slice == nullptr || current < 0 || size_t(current) >= passes.size())
        return;
    Pass& pass = passes[size_t(current)];
    // The overflow is logged once until the next reserve, not once per frame.
    if (pass.queue.size() >= pass.capacity) {
        if (!pass.overflowReported)
            Log::error("Sprite pass {} is full at {} sprites in one frame; the sprites beyond are not drawn", current,
                       pass.capacity);
        pass.overflowReported = true;
        return;
    }
    pass.queue.push_back(sprite);
}

void SpriteRenderer::render(Vector2 screen, const Affine2& view, int passIndex, bool overCleared, bool clearOwed)
{
    const bool valid = passIndex >= 0 && size_t(passIndex) < passes.size();
    // With nothing to draw, the owed clear is still done and the pass's kept layer is noted empty.
    if (!valid || passes[size_t(passIndex)].queue.empty()) {
        if (clearOwed) Platform_ClearPass(0.0f, 0.0f, 0.0f, 1.0f);
        if (valid) passes[size_t(passIndex)].kept.note({}, {}, {}, 0.0f);
        return;
    }
    Pass& pass = passes[size_t(passIndex)];
    // prepare must run first: the upload, leadingTiledSprites and fillAt all read its sorted
    // order.
    const size_t count = pass.prepare();
    sg_write_buffer_transient(pass.bindings.vertex_buffers[0],
                              sg_range{pass.vertices.data(), pass.vertices.size() * sizeof(Vertex)});
    const Uniforms uniforms = SpriteUniforms(texsize, screen, view);
    // Leading tiled sprites skip blending only over a fresh opaque-black clear with an over-clear
    // pipeline; otherwise the count is 0 and they join the runs below.
    const size_t unblended = overCleared && pass.overClearPipeline.id != SG_INVALID_ID ? pass.leadingTiledSprites() : 0;
    const auto drawRun = [&](sg_pipeline pipeline, size_t first, size_t sprites) {
        if (sprites == 0) return;
        sg_apply_pipeline(pipeline);
        sg_apply_uniforms(0, SG_RANGE(uniforms));
        sg_apply_bindings(pass.bindings);
        // Six indices per sprite, so sprites 3 to 5 draw from index 18 with 18 indices.
        sg_draw(int(first * 6), int(sprites * 6), 1);
    };
    // Called even with no leading sprites, so the owed clear happens and the kept layer is noted.
    drawLeadingLayer(pass, uniforms, unblended, clearOwed);
    for (size_t first = unblended; first < count;) {
        const SpriteFill fill = pass.fillAt(first);
        size_t end = first + 1;
        while (end < count && pass.fillAt(end) == fill) ++end;
        drawRun(pass.pipelineFor(fill), first, end - first);
        first = end;
    }
    pass.queue.clear();
}

void SpriteRenderer::drawLeadingLayer(Pass& pass, const Uniforms& uniforms, size_t sprites, bool clearOwed)
{
    // The leading layer's vertices open the sorted list; with the uniforms and target size they
    // identify the layer for KeptLayer.
    const sg_range layer{pass.vertices.data(), sprites * 4 * sizeof(Vertex)};
    const IVector2 target = {Platform_PassWidth(), Platform_PassHeight()};
    // A matching kept image replaces both the owed clear and the draw.
    if (sprites > 0 && pass.kept.shows(layer, SG_RANGE(uniforms), target)) {
        Platform_CopyImageIntoPass(pass.kept.image);
        return;
    }
    if (clearOwed) Platform_ClearPass(0.0f, 0.0f, 0.0f, 1.0f);
    if (sprites == 0) {
        pass.kept.note({}, {}, target, 0.0f);
        return;
    }
    sg_apply_pipeline(pass.overClearPipeline);
    sg_apply_uniforms(0, SG_RANGE(uniforms));
    sg_apply_bindings(pass.bindings);
    sg_draw(0, int(sprites * 6), 1);
    // Only a still layer is noted with its vertices and covered share; the ground, which moves
    // with the camera, is noted empty.
    if (IsStillLayer(pass.queue[pass.order.front() & 0xFFFF].layer))
        pass.kept.note(layer, SG_RANGE(uniforms), target, CoveredShare(pass.vertices.data(), sprites * 4, uniforms));
    else
        pass.kept.note({}, {}, target, 0.0f);
}

void SpriteRenderer::keepLayers()
{
    for (Pass& pass : passes)
        if (pass.kept.wanted())
            pass.kept.make(pass.overClearPipeline, pass.bindings, int(pass.kept.vertices.size() / (4 * sizeof(Vertex))));
}

bool SpriteRenderer::keptLayerReady(int passIndex) const
{
    return passIndex >= 0 && size_t(passIndex) < passes.size() && passes[size_t(passIndex)].kept.made;
}

void SpriteRenderer::destroy()
{
    sg_destroy_image(image);
    image = {};
    for (Pass& pass : passes) {
        sg_destroy_buffer(pass.bindings.vertex_buffers[0]);
        sg_destroy_buffer(pass.bindings.index_buffer);
        sg_destroy_sampler(pass.bindings.samplers[0]);
        sg_destroy_view(pass.bindings.views[0]);
        sg_destroy_pipeline(pass.pipeline);
        sg_destroy_pipeline(pass.overClearPipeline);
        sg_destroy_pipeline(pass.opaquePipeline);
        sg_destroy_pipeline(pass.flatPipeline);
        pass.kept.destroy();
    }
    // The shaders are destroyed once, through the first pass, since later passes hold copies of
    // its handles.
    if (!passes.empty()) { // the shaders every pass shares
        sg_destroy_shader(passes.front().shader);
        sg_destroy_shader(passes.front().overClearShader);
        sg_destroy_shader(passes.front().flatShader);
    }
    passes.clear();
}
