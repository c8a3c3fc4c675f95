// The renderer's drawing functions: one thing's state into queued sprites.
// Nothing is drawn at once and nothing is changed.
//
// Sections: HELPERS | WORLD DRAWING | SCREEN DRAWING
#include "Game/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/TextureFont.h"
#include "Game/Directions.h"
#include "Game/Game.h"
#include "Game/Missions/ComicCaption.h"
#include "Game/Tilemap.h"

namespace {

// ============================================================== HELPERS

constexpr Color ShadowGrey = {255, 255, 255, 155};

// The entry at a clamped index, or null for an empty list.
template <typename List>
const Slice* Clamped(const List& frames, int index)
{
    // An empty list gives null, and queue drops null slices, so a missing animation draws nothing.
    // The check also keeps the clamp's upper bound, size minus one, from falling below zero.
    if (frames.empty()) {
        return nullptr;
    }
    // Indices past either end stick to the nearest frame. With four frames, index 9 gives frame 3
    // and index -1 gives frame 0, so a one-shot animation holds its last picture.
    return frames[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(frames.size()) - 1))];
}

// The entry at the index wrapped into the list (negative indices too), or
// null for an empty list.
template <typename List>
const Slice* Wrapped(const List& frames, int index)
{
    if (frames.empty()) {
        return nullptr;
    }
    const int n = static_cast<int>(frames.size());
    // The C++ remainder keeps the sign of the dividend, so n is added before the second remainder.
    // With n = 5, index -7 gives -2, then 3, then 3; index 12 gives 2.
    return frames[static_cast<size_t>((index % n + n) % n)];
}

// int(fmod(t, n)) kept inside 0 .. n - 1 for any t, NaN included.
int FrameOf(float t, size_t count)
{
    const float n = static_cast<float>(count);
    // fmod keeps the sign of t. With count 4, t = 9.7 gives 1.7 and so frame 1, while t = -1.5
    // gives -1.5.
    const float f = std::fmod(t, n);
    // Written as !(f >= 0) so that NaN, which fails every comparison, takes this branch. fmod of
    // an infinite t, or a count of zero, yields NaN and so frame 0. A negative remainder is
    // shifted up by n: -1.5 + 4 = 2.5 gives frame 2.
    if (!(f >= 0.0f)) {
        return std::isnan(f) ? 0 : std::min(static_cast<int>(f + n), static_cast<int>(count) - 1);
    }
    // The min guards against rounding. A tiny negative remainder plus 4.0 can round to exactly
    // 4.0, which would index one past the end.
    return std::min(static_cast<int>(f), static_cast<int>(count) - 1);
}

// Animations with 16 or 8 directions map the facing angle to a sequence index. Any other direction
// count always uses sequence 0. An index with no sequence gives null, which callers treat as
// nothing to draw.
const Animation::Sequence* PickSequence(const Animation& anim, float facing)
{
    size_t direction = 0;
    if (anim.directions == 16) {
        direction = static_cast<size_t>(AngleToDirection16(facing));
    } else if (anim.directions == 8) {
        direction = static_cast<size_t>(AngleToDirection8(facing));
    }
    if (direction >= anim.sequences.size()) {
        return nullptr;
    }
    return &anim.sequences[direction];
}

} // namespace

// Alpha is clamped to 0 .. 1 and the 0 .. 255 result is truncated, so 0.5 gives 127 and 1.5 gives
// 255.
Color White(float alpha)
{
    const float a = std::clamp(alpha, 0.0f, 1.0f) * 255.0f;
    return {255, 255, 255, static_cast<uint8_t>(a)};
}

// Every world and screen helper funnels through here. A missing sprite sink or a null slice is
// skipped without error, which is what lets the lookup helpers return null for absent frames. The
// sprite is only handed to the sink and is not drawn here.
void Renderer::queue(const Affine2& transform, const Slice* slice, Layer layer, Color color, Anchor anchor) const
{
    if (sprites == nullptr || slice == nullptr) {
        return;
    }
    Sprite sprite;
    sprite.transform = transform;
    sprite.slice = slice;
    sprite.color = color;
    sprite.layer = layer;
    sprite.anchor = anchor;
    sprites->draw(sprite);
}

// ============================================================== WORLD DRAWING

void Renderer::drawStaticSprite(const Affine2& view, Vector2 p, const Slice* slice, Layer layer, float scale,
                                float alpha, Vector2 offset) const
{
    // The offset comes after the scale in the chain.
    queue(view.translated(p).scaled(scale).translated(offset), slice, layer, White(alpha));
}

void Renderer::drawShadowBlob(const Affine2& view, Vector2 p, const ShadowBlob& blob, float alpha, float scale,
                              Layer layer) const
{
    // The blob's own per-axis scale is multiplied by the caller's uniform scale.
    queue(view.translated(p).scaled(blob.scale.x * scale, blob.scale.y * scale), blob.slice, layer, White(alpha));
}

void Renderer::drawDebris(const Affine2& view, Vector2 p, DebrisKind kind, int frame, float scale, Layer layer,
                          float alpha) const
{
    // The kind indexes the debris table; a kind with no entry draws nothing.
    const auto k = static_cast<size_t>(kind);
    if (k >= debris.size()) {
        return;
    }
    const DebrisFrames& set = debris[k];
    // The frame is clamped, so a frame count past the end keeps showing the last picture.
    queue(view.translated(p).scaled(scale * set.scale), Clamped(set.frames, frame), layer, White(alpha));
}

void Renderer::drawVariantSprite(const Affine2& view, Vector2 p, Variant v, Layer layer, float scale,
                                 float alpha) const
{
    // A variant with no slice entry draws nothing. A slice that is present is scaled by its
    // variant scale times the caller's scale.
    const auto index = static_cast<size_t>(v);
    if (index >= variantSlices.size()) {
        return;
    }
    queue(view.translated(p).scaled(VariantScale(v) * scale), variantSlices[index], layer, White(alpha));
}

const Animation::Sequence::Frame* Renderer::pickFrame(const Animation& anim, float facing, float frameTime)
{
    const Animation::Sequence* sequence = PickSequence(anim, facing);
    // Null when the facing has no sequence or the sequence is empty, so callers can skip drawing.
    if (sequence == nullptr || sequence->frames.empty()) {
        return nullptr;
    }
    // frameTime is wrapped by frame count, so the animation loops. With 8 frames, 10.5 shows frame
    // 2.
    return &sequence->frames[static_cast<size_t>(FrameOf(frameTime, sequence->frames.size()))];
}

// Deep water wins over shallow, and the moving flag is ignored while swimming. The unnamed float
// is not read.
const Animation& Renderer::pickPlayerAnimation(bool shallow, bool deep, bool moving, float)
{
    if (deep) {
        return Animations::recruitSwim;
    }
    if (shallow) {
        return moving ? Animations::recruitWade : Animations::recruitWadeStand;
    }
    return moving ? Animations::recruitWalk : Animations::recruitStand;
}

void Renderer::drawAnimatedSprite(const Affine2& view, Vector2 p, const Animation& anim, float facing,
                                  float frameTime, Layer layer, float alpha) const
{
    // Nothing is queued when the animation has no usable frame.
    const Animation::Sequence::Frame* frame = pickFrame(anim, facing, frameTime);
    if (frame != nullptr) {
        queue(view.translated(p).scaled(anim.scale), frame->slice, layer, White(alpha));
    }
}

void Renderer::drawBullet(const Affine2& view, Vector2 p, BulletType type, float time) const
{
    // A plain bullet gets a centred shot at 0.4 scale in the air and a shadow 40 units below it at
    // alpha 155. A laser gets a pulsing bead with the laser shadow blob. Any other type queues
    // nothing.
    if (type == BulletType::Bullet) {
        queue(view.translated(p).scaled(0.4f), bullet, Layer::Air, White(1.0f), Centred);
        queue(view.translated(p).translated(0.0f, 40.0f).scaled(0.75f), bulletBlob, Layer::Shadows, ShadowGrey,
              Centred);
    } else if (type == BulletType::Laser) {
        drawLaserBead(view, p, time);
        queue(view.translated(p).scaled(blobLaser.scale.x, blobLaser.scale.y), blobLaser.slice, Layer::Shadows,
              ShadowGrey);
    }
}

void Renderer::drawLaserBead(const Affine2& view, Vector2 p, float time) const
{
    // The scale swings between 1.0 and 2.0; sin(30 t) repeats about every 0.21 units of time.
    queue(view.translated(p).scaled(1.5f + 0.5f * std::sin(30.0f * time)), laserShot, Layer::Air, White(1.0f),
          Centred);
}

void Renderer::drawSonicBoom(const Affine2& view, Vector2 p, float size, float alpha) const
{
    // Stretched wider than tall, in the ratio 1.8 to 1.4, both growing with size.
    queue(view.translated(p).scaled(1.8f * size, 1.4f * size), sonicBoom, Layer::SonicBoom, White(alpha));
}

void Renderer::drawAcidSpit(const Affine2& view, Vector2 p) const
{
    queue(view.translated(p).scaled(0.6f), acidSpitProjectile, Layer::Air, White(1.0f));
    // Acid spit reuses the laser's shadow blob.
    queue(view.translated(p).scaled(blobLaser.scale.x, blobLaser.scale.y), blobLaser.slice, Layer::Shadows,
          ShadowGrey);
}

void Renderer::drawBulletHole(const Affine2& view, Vector2 p, BulletHoleType type, int frame, float alpha) const
{
    // Laser holes come from the variant table. Acid holes step through the splash frames, wrapping
    // the frame. Other hole types draw nothing.
    if (type == BulletHoleType::Laser) {
        drawVariantSprite(view, p, Variant::LaserHole, Layer::BulletHoles, 1.0f, alpha);
    } else if (type == BulletHoleType::Acid) {
        queue(view.translated(p), Wrapped(acidSplashFrames, frame), Layer::BulletHoles, White(alpha));
    }
}

void Renderer::drawGrenade(const Affine2& view, Vector2 p, float height, float lift, float time) const
{
    // An airborne grenade spins at 15 frames per time unit on the air layer. On the ground it
    // rests on frame 0 with the objects. It is lifted on screen by height times lift.
    const bool airborne = height > 0.0f;
    const Animation& spin = Animations::grenade;
    // The grenade picture is skipped for an empty animation, but its shadow is still queued.
    if (!spin.sequences.empty() && !spin.sequences[0].frames.empty()) {
        const auto& frames = spin.sequences[0].frames;
        const int frame = FrameOf(airborne ? 15.0f * time : 0.0f, frames.size());
        queue(view.translated(p).translated(0.0f, -height * lift), frames[static_cast<size_t>(frame)].slice,
              airborne ? Layer::Air : Layer::Objects, White(1.0f), Centred);
    }
    // The shadow fades as the grenade rises. Height 0.4 gives alpha 0.8, and White clamps anything
    // above height 2 to zero.
    queue(view.translated(p).scaled(blobGrenade.scale.x, blobGrenade.scale.y), blobGrenade.slice, Layer::Shadows,
          White(1.0f - 0.5f * height));
}

void Renderer::drawTombstone(const Affine2& view, Vector2 p, TombstoneType type, float age) const
{
    const Animation& anim = type == TombstoneType::Tombstone2 ? Animations::tombstone2 : Animations::tombstone1;
    if (!anim.sequences.empty() && !anim.sequences[0].frames.empty()) {
        const auto& frames = anim.sequences[0].frames;
        // The animation plays at 15 frames per unit of age, rounded, and a negative age counts as
        // zero. Age 0.5 gives 7.5, rounded to frame 8.
        const float frame = std::round(15.0f * std::max(age, 0.0f));
        // The cap of one million keeps the float-to-size_t cast in range for huge ages. The last
        // frame is then held once the animation has played.
        const size_t index = std::min(static_cast<size_t>(std::min(frame, 1e6f)), frames.size() - 1);
        queue(view.translated(p), frames[index].slice, Layer::Objects, White(1.0f));
    }
    queue(view.translated(p).scaled(blobTombstone.scale.x, blobTombstone.scale.y), blobTombstone.slice,
          Layer::Shadows, White(1.0f));
}

void Renderer::drawSaucer(const Affine2& view, Vector2 p, bool golden, bool wrecked) const
{
    // Golden adds 2 and wrecked adds 1: plain 0, wrecked 1, golden 2, golden wrecked 3.
    queue(view.translated(p), saucers[(golden ? 2u : 0u) + (wrecked ? 1u : 0u)], Layer::Objects, White(1.0f));
}

void Renderer::drawFurBallTuft(const Affine2& view, Vector2 p, int frame, float scale, int layerOffset) const
{
    // The offset moves the tuft by that many steps in Layer's underlying values from the objects
    // layer.
    const Layer layer = static_cast<Layer>(static_cast<int>(Layer::Objects) + layerOffset);
    queue(view.translated(p).scaled(scale), Clamped(furBallFrames, frame), layer, White(1.0f), Centred);
}

void Renderer::drawPlaneShadow(const Affine2& view, Vector2 p, float scale) const
{
    queue(view.translated(p).scaled(blobPlane.scale.x * scale, blobPlane.scale.y * scale), blobPlane.slice,
          Layer::SkyShadows, White(1.0f));
}

void Renderer::drawCarryIcon(const Affine2& view, Vector2 p, Variant carried, float time) const
{
    // Unknown carried items map to no icon and draw nothing.
    const Variant icon = CarryIconVariant(carried);
    const auto index = static_cast<size_t>(icon);
    if (icon == Variant::None || index >= variantSlices.size()) {
        return;
    }
    // The icon sits 42 units above the carrier and bobs 2 units up and down with sin(15 t).
    queue(view.translated(p.x, p.y - 42.0f + 2.0f * std::sin(15.0f * time)), variantSlices[index],
          Layer::CarryIcons, White(1.0f));
}

void Renderer::drawRank(const Affine2& view, Vector2 p, RecruitRank rank, float scale) const
{
    const auto index = static_cast<size_t>(rank);
    if (index >= rankFrames.size() || rankFrames[index] == nullptr) {
        return;
    }
    const Slice* badge = rankFrames[index];
    // The badge's width, in the same units as the later shift, is used to centre it horizontally
    // over p. It is then lifted 100 units; both shifts come after the 0.7 scale in the chain.
    const float w = static_cast<float>(badge->width);
    queue(view.translated(p).scaled(0.7f * scale).translated(-w / 2.0f, -100.0f), badge, Layer::RankBadges,
          White(1.0f));
}

void Renderer::drawBrain(const Affine2& view, Vector2 p, float facing, float scale) const
{
    // The 16-way direction wraps by the frame count, so a shorter frame list reuses frames.
    const auto direction = static_cast<size_t>(AngleToDirection16(facing)) % brainFrames.size();
    queue(view.translated(p).scaled(scale), brainFrames[direction], Layer::Objects, White(1.0f), Centred);
}

void Renderer::drawTeleport(const Affine2& view, Vector2 p, int frame, float scale) const
{
    queue(view.translated(p).scaled(scale), Clamped(teleportFrames, frame), Layer::Pads, White(1.0f));
}

void Renderer::drawCheckpointMark(const Affine2& view, Vector2 p, int frame) const
{
    queue(view.translated(p), Wrapped(checkpointFrames, frame), Layer::Pads, White(1.0f));
}

void Renderer::drawWaterSplash(const Affine2& view, Vector2 p, bool deep, float alpha) const
{
    if (deep) {
        // A deep splash uses the second slice at 0.9 scale; a shallow one uses the first at full
        // size.
        queue(view.translated(p).scaled(0.9f), waterSplashes[1], Layer::Shadows, White(alpha));
    } else {
        queue(view.translated(p), waterSplashes[0], Layer::Shadows, White(alpha));
    }
}

void Renderer::drawCloud(const Affine2& view, Vector2 p, Variant v, float height, float alpha) const
{
    // With no cloud slice, the cloud returns before queuing, so no shadow is drawn without its
    // cloud.
    const Slice* cloud = cloudSlice(v, false);
    if (cloud == nullptr) {
        return;
    }
    // The shadow is cast left and down in proportion to height: at height 1 it is 250 units left
    // and 400 down. It is drawn at 13 times scale and half the cloud's alpha.
    queue(view.translated(p.x - 250.0f * height, p.y + 400.0f * height).scaled(13.0f), cloudSlice(v, true),
          Layer::SkyShadows, White(0.5f * alpha), Centred);
    queue(view.translated(p).scaled(5.0f), cloud, Layer::Clouds, White(alpha), Centred);
}

void Renderer::drawRainbow(const Affine2& view, Vector2 p, float size) const
{
    // A zero height would divide by zero below.
    if (rainbow == nullptr || rainbow->height == 0) {
        return;
    }
    // The scale makes the slice's height equal to size, so size 300 on a 150-texel slice gives
    // scale 2.
    queue(view.translated(p).scaled(size / static_cast<float>(rainbow->height)), rainbow, Layer::Weather,
          White(1.0f));
}

// Both unnamed floats are not read. Blue recruits use one still picture, and every other recruit
// is animated.
void Renderer::renderRecruit(const Affine2& view, float, float, const Recruit& r) const
{
    if (r.blue) {
        queue(view.translated(r.position).scaled(0.85f), recruitBlue, Layer::Objects, White(1.0f));
    } else {
        const Animation& anim = pickPlayerAnimation(r.shallow, r.deep, r.moving, 0.0f);
        drawAnimatedSprite(view, r.position, anim, r.facing, r.animationTime, Layer::Objects, 1.0f);
    }
    // A recruit in shallow or deep water casts no ground shadow.
    if (!r.shallow && !r.deep) {
        queue(view.translated(r.position).scaled(blobRecruit.scale.x, blobRecruit.scale.y), blobRecruit.slice,
              Layer::Shadows, White(1.0f));
    }
}

void Renderer::renderMap(const Tilemap& map, const Affine2& view, Layer layer) const
{
    const size_t tableSize = map.tileset.tiles.size();
    // Tiles are laid row by row: row i, column j sits at (j × tile width, i × tile height) in view
    // space.
    const float w = static_cast<float>(map.tileSize.x);
    const float h = static_cast<float>(map.tileSize.y);
    for (int i = 0; i < map.tileCounts.y; ++i) {
        for (int j = 0; j < map.tileCounts.x; ++j) {
            // A grid shorter than its counts or a tile past the table has
            // nothing to show there.
            const auto cell = static_cast<size_t>(map.getTileIndex(j, i));
            // The tile value indexes the tileset, so values past the tileset are skipped as well.
            if (cell >= map.tiles.size() || map.tiles[cell] >= tableSize) {
                continue;
            }
            queue(view.translated(static_cast<float>(j) * w, static_cast<float>(i) * h),
                  map.tileset.tiles[map.tiles[cell]].slice, layer, White(1.0f));
        }
    }
}

// ============================================================== SCREEN DRAWING

void Renderer::drawWeather(const Game& game, bool rain, int count) const
{
    // Weather is drawn in screen space through an identity transform, not the camera view.
    const float t = game.timer.time;
    const float W = screen.x;
    const float H = screen.y;
    // Subtracting the camera position makes particles drift against camera movement, so they
    // appear fixed to the world.
    const float gx = game.map.size.x - game.cameraPosition.x;
    const float gy = game.map.size.y - game.cameraPosition.y;
    const Affine2 identity;
    for (int i = 0; i < count; ++i) {
        const auto fi = static_cast<float>(i);
        // The sine of i²/10 gives each particle index a spread-out vertical offset without random
        // numbers.
        const float wave = 2345.0f * std::sin(fi * fi / 10.0f);
        if (rain) {
            // Rain falls 750 units per time unit and wraps at the screen height.
            const float y = std::fmod(wave + 750.0f * t + gy + 2345.0f, H);
            // x slides back one fifth of y, which slants the streaks.
            const float x = std::fmod(y / -5.0f + 40.0f * fi + gx, W);
            queue(identity.translated(x, y).scaled(0.4f), raindrop, Layer::Weather, White(1.0f));
        } else {
            // Snow sways sideways by up to 10 units. Each flake's phase comes from (123 i) mod 10.
            const float x = std::fmod(40.0f * fi + gx + 10.0f * std::sin(static_cast<float>((123 * i) % 10) + t), W);
            // Snow falls 14 units per time unit, far slower than rain.
            const float y = std::fmod(wave + 14.0f * t + gy + 2345.0f, H);
            // Flake size varies by ±20% around 0.45, keyed by i.
            const float scale = 0.45f * (1.0f + 0.2f * std::sin(fi * fi / 10.0f));
            // Spin speed varies per flake from (37 i) mod 23. Odd flakes turn the other way.
            float spin = 2.6f * t * (0.5f + 0.5f * std::sin(static_cast<float>((37 * i) % 23)));
            if (i % 2 == 1) {
                spin = -spin;
            }
            queue(identity.translated(x, y).scaled(scale).rotatedRad(spin), snowflake, Layer::Weather,
                  {255, 255, 255, 127}, Centred);
        }
    }
}

void Renderer::renderGrenadeCount(int count) const
{
    // The icon is sized by its height, so a zero height would divide by zero.
    if (iconGrenade == nullptr || iconGrenade->height == 0) {
        return;
    }
    const std::string text = std::to_string(count);
    // The icon is scaled to 22 units tall. A 44 by 44 icon gives scale 0.5 and width 22.
    const float iconScale = 22.0f / static_cast<float>(iconGrenade->height);
    const float iconWidth = static_cast<float>(iconGrenade->width) * iconScale;
    Label label;
    label.text = text;
    label.size = 12.0f;
    label.anchor = TopLeft;
    label.color = {0, 0, 0, 255};
    label.layer = Layer::Hud;
    // Without a font the text takes no space and is not drawn, but the box and icon still are.
    const float textWidth = comicFont ? comicFont->width(label) : 0.0f;
    const float textHeight = comicFont ? comicFont->height(12.0f) : 0.0f;
    // The box is at least as tall as the icon.
    const float boxHeight = std::max(textHeight, 22.0f);
    const Affine2 identity;
    // The box starts at (16, 16). It spans the icon, a 5-unit gap and the text.
    ComicCaption::renderBox(*this, identity, {16.0f, 16.0f}, {iconWidth + 5.0f + textWidth, boxHeight}, 1.0f, 1.0f);
    // Icon and text start 8 units inside the box. Each is centred vertically in the box height.
    queue(identity.translated(24.0f, 24.0f + (boxHeight - 22.0f) / 2.0f).scaled(iconScale), iconGrenade, Layer::Hud,
          {0, 0, 0, 255});
    if (comicFont) {
        label.position = {24.0f + iconWidth + 5.0f, 24.0f + (boxHeight - textHeight) / 2.0f};
        comicFont->draw(label);
    }
}

// The unnamed float is not read. Each of the four bars is white16 squashed to a fifth of its
// thickness. Each is anchored on the edge facing p, so a clear square of gap units stays around
// the point.
void Renderer::renderCrosshairs(const Affine2& view, float, Vector2 p, float gap) const
{
    const Color white = White(1.0f);
    queue(view.translated(p.x, p.y - gap).scaled(0.2f, 1.0f), white16, Layer::Debug, white,
          Anchor::CenterX | Anchor::Bottom);
    queue(view.translated(p.x, p.y + gap).scaled(0.2f, 1.0f), white16, Layer::Debug, white,
          Anchor::CenterX | Anchor::Top);
    queue(view.translated(p.x - gap, p.y).scaled(1.0f, 0.2f), white16, Layer::Debug, white,
          Anchor::Right | Anchor::CenterY);
    queue(view.translated(p.x + gap, p.y).scaled(1.0f, 0.2f), white16, Layer::Debug, white,
          Anchor::Left | Anchor::CenterY);
}

void Renderer::drawDebugBox(const Affine2& view, Vector2 p, Box box, Color color) const
{
    // Box sizes are divided by the square's size, so zero dimensions return early.
    if (white16 == nullptr || white16->width == 0 || white16->height == 0) {
        return;
    }
    // Scaling the white square by box size over its own size stretches it to exactly box.w by
    // box.h.
    queue(view.translated(p.x + box.x, p.y + box.y)
              .scaled(box.w / static_cast<float>(white16->width), box.h / static_cast<float>(white16->height)),
          white16, Layer::Debug, color);
}
