// Effects drawing: every record of the effect list as its age makes it look.
// A record holds no per-frame state; its position, scale, turn, opacity and
// frame follow from its age with fixed easing curves, and the fractional
// parts of its position stand in for random numbers.
#include "Game/Renderer.h"

#include <cmath>
#include <numbers>

#include "Common/Canvas.h"
#include "Common/Screen.h"
#include "Game/FXList.h"

namespace {

// Each easing below maps 0 .. 1 onto 0 .. 1 and is only called with t in that range.
constexpr float Pi = std::numbers::pi_v<float>;

float EaseInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }
float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float EaseOutCubic(float t) { return (t - 1.0f) * (t - 1.0f) * (t - 1.0f) + 1.0f; }
float EaseInOutCubic(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f); }
float EaseOutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }

// This is the common four-arc bounce. At t = 1 the last arc gives 7.5625 × 0.0455² + 0.984375 = 1.
float EaseOutBounce(float t)
{
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return k * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// A fade-out of length d starting at x = 0: 1 before, 0 after.
float Fade(float x, float d)
{
    // Fade(a - 2.5, 0.5) stays full until age 2.5 and is gone at 3.0. At 2.75 it is 1 -
    // EaseInOutQuad(0.5) = 0.5.
    if (x < 0.0f) {
        return 1.0f;
    }
    if (x >= d) {
        return 0.0f;
    }
    return 1.0f - EaseInOutQuad(x / d);
}

float Cube(float v) { return v * v * v; }

// trunc keeps the sign, so negative values give negative fractions: -3.25 gives -0.25.
float Fract(float v) { return v - std::trunc(v); }

// Picks one of n frames by the record's start time and x.
const Slice* HashedFrame(const std::vector<const Slice*>& frames, const FX& fx)
{
    if (frames.empty()) {
        return nullptr;
    }
    // Start time times ten plus x is truncated toward zero and wrapped by the frame count. With
    // start 1.23, x 40.7 and 3 frames, 53 gives frame 2. Records made at the same moment and place
    // get the same frame.
    const auto h = static_cast<long long>(fx.startTime * 10.0 + static_cast<double>(fx.position.x));
    const auto n = static_cast<long long>(frames.size());
    return frames[static_cast<size_t>((h % n + n) % n)];
}

Color Tinted(Color rgb, float alpha)
{
    // Only alpha is replaced. It goes through White, so it is clamped and truncated the same way.
    rgb.a = White(alpha).a;
    return rgb;
}

Color SprayTint(Material m)
{
    // The material is compared as a plain integer; unlisted values give light grey.
    switch (static_cast<int>(m)) {
    case 1: return {75, 65, 55, 255};    // road
    case 3: return {90, 130, 0, 255};    // grass
    case 9: return {255, 200, 0, 255};   // sand
    case 10: return {140, 90, 0, 255};
    default: return {225, 225, 225, 255};
    }
}

Color BloodTint(BloodColor blood)
{
    switch (blood) {
    case BloodColor::Red: return {148, 46, 22, 255};
    case BloodColor::Green: return {138, 175, 48, 255};
    case BloodColor::Pink: return {239, 156, 106, 255};
    default: return {225, 225, 225, 255};
    }
}

// The turn of a picture that points up the screen so that it points along v.
float Heading(Vector2 v) { return std::atan2(v.x, -v.y); }

// Painter writes to the target passed to renderFX rather than the renderer's own sprite sink. It
// carries the canvas-to-screen view and screen size that every effect uses. Like Renderer::queue,
// it drops null slices.
struct Painter {
    SpriteRenderer& target;
    Affine2 view;
    Vector2 screen;

    void draw(const Affine2& transform, const Slice* slice, Layer layer, Color color, Anchor anchor) const
    {
        if (slice == nullptr) {
            return;
        }
        Sprite sprite;
        sprite.transform = transform;
        sprite.slice = slice;
        sprite.color = color;
        sprite.layer = layer;
        sprite.anchor = anchor;
        target.draw(sprite);
    }

    // The white square over 1.6 times the screen, fading out over t = 0 .. 1.
    void flash(const Slice* white16, float t) const
    {
        // Alpha starts at 0.4 and eases to zero at t = 1. Later calls still queue a fully
        // transparent square.
        const float alpha = t < 1.0f ? 0.4f * (1.0f - EaseOutCubic(t)) : 0.0f;
        const Affine2 transform = Affine2().translated(screen.x / 2.0f, screen.y / 2.0f).scaled(screen.x / 10.0f, screen.y / 10.0f);
        draw(transform, white16, Layer::ScreenFlash, White(alpha), Renderer::Centred);
    }
};

} // namespace

void Renderer::renderFX(const std::vector<FX>& fx, double now, const Screen& screen_, Canvas& canvas,
                        SpriteRenderer& target) const
{
    // Effect positions are in canvas coordinates; toScreen gives the view that maps them onto the
    // screen.
    const Painter paint{target, canvas.toScreen(screen_.size), screen_.size};
    const Affine2& view = paint.view;
    for (const FX& record : fx) {
        // The age of each record drives every curve. Records not yet started are skipped.
        const auto a = static_cast<float>(now - record.startTime);
        if (a < 0.0f) {
            continue;
        }
        const float L = static_cast<float>(FXList::lifetime(record.kind));
        const Vector2 p = record.position;
        const Vector2 v = record.vector;
        // The fractional parts of the position serve as the record's fixed random numbers. For
        // non-negative positions they lie in 0 .. 1.
        const float fx_ = Fract(p.x);
        const float fy = Fract(p.y);
        // The turn grows with age at a per-record rate of 1.68 × (fx_ - 0.5). That is up to about
        // ±0.84 radians per time unit when fx_ is in 0 .. 1.
        const float wobble = 1.2f * a * 1.4f * (fx_ - 0.5f);

        switch (record.kind) {
        case FXKind::BulletHole:
            // The turn comes from x itself, so holes at different spots point different ways. Each
            // hole fades out between ages 2.5 and 3.
            paint.draw(view.translated(p).scaled(0.25f).rotatedRad(p.x), bullet_hole_1, Layer::BulletHoles,
                       White(Fade(a - 2.5f, 0.5f)), Centred);
            break;
        case FXKind::BulletSpray: {
            // The spray grows from 0.25 to 0.75 over its lifetime. Alpha falls as (1 - a/L)², so
            // at half its life alpha is 0.25.
            const float scale = a >= L ? 0.75f : 0.25f + 0.5f * EaseOutExpo(a / L);
            const float alpha = a >= L ? 0.0f : (1.0f - a / L) * (1.0f - a / L);
            paint.draw(view.translated(p.x, p.y + 10.0f).scaled(scale), HashedFrame(bulletSprayFrames, record),
                       Layer::Sprays, Tinted(SprayTint(record.material), alpha), BottomCentred);
            break;
        }
        case FXKind::BulletDebris: {
            // For fy in 0 .. 1, the bounce time D runs from 0.512 to 0.64.
            const float D = (0.64f + 0.16f * fy) / 1.25f;
            const float u = std::min(a / D, 1.0f);
            // The chip drifts sideways by up to ±60 units, fast at first.
            const float x = p.x + 120.0f * (fx_ - 0.5f) * EaseOutQuad(u);
            const float H = 60.0f * (0.9f + 0.1f * fy);
            // |sin 2πu| makes two hops of about 54 to 60 units. The (1 - u) factor damps them and
            // lands the chip at u = 1.
            const float y = p.y - (1.0f - u) * std::fabs(H * std::sin(2.0f * Pi * u));
            float alpha = 0.0f;
            // The chip stays opaque while bouncing. It then fades quadratically to nothing at age
            // 2D.
            if (a <= D) {
                alpha = 1.0f;
            } else if (a < 2.0f * D) {
                alpha = (1.0f - (a - D) / D) * (1.0f - (a - D) / D);
            }
            paint.draw(view.translated(x, y), bullet_debris_1, Layer::Chips, White(alpha), BottomCentred);
            break;
        }
        case FXKind::Explosion: {
            // For the first 0.4 the explosion bounces up to full size and fades in as a cube.
            // Afterwards it swells to 1.2 times over one time unit while fading out.
            const float U = std::max(0.0f, a - 0.4f);
            const float b = a < 0.4f ? EaseOutBounce(a / 0.4f) : 1.0f;
            const float g = U < 1.0f ? 1.0f + 0.2f * EaseInOutQuad(U) : 1.2f;
            const float alpha = (a < 0.4f ? Cube(a / 0.4f) : 1.0f) * Fade(U, 1.0f);
            const auto sprite = static_cast<size_t>(record.sprite);
            // A sprite index past the explosion list gives null, so only the flash shows.
            const Slice* picture = sprite < explosions.size() ? explosions[sprite] : nullptr;
            paint.draw(view.translated(p).scaled(b * g).rotatedRad(1.4f * (fx_ - 0.5f)), picture, Layer::Explosions,
                       White(alpha), Centred);
            paint.flash(white16, a / 0.4f);
            break;
        }
        case FXKind::Smoke: {
            // Smoke rises 130 units over 4 and grows from 0.5 to 2.5 over 2. It fades in over 0.3
            // and fades out from 1.4 to 4.0.
            const float rise = a >= 4.0f ? 130.0f : 130.0f * EaseInOutQuad(a / 4.0f);
            const float scale = a >= 2.0f ? 2.5f : 0.5f + 2.0f * EaseInOutQuad(a / 2.0f);
            const float alpha = (a < 0.3f ? Cube(a / 0.3f) : 1.0f) * Fade(a - 1.4f, 2.6f);
            paint.draw(view.translated(p.x, p.y - rise).scaled(scale).rotatedRad(wobble), smoke04, Layer::Smoke,
                       White(alpha), Centred);
            break;
        }
        case FXKind::ExplosionSmoke: {
            // fy picks a direction between -π and π.
            const float theta = 2.0f * Pi * (fy - 0.5f);
            // The puff flies 150 units outward, most of the way early.
            const float d = a >= 1.5f ? 150.0f : 150.0f * EaseOutExpo(a / 1.5f);
            const Vector2 q = {p.x + d * std::cos(theta), p.y + d * std::sin(theta)};
            const float scale = a >= 0.2f ? 2.8f : 0.8f + 2.0f * EaseInOutCubic(a / 0.2f);
            const float alpha = (a < 0.2f ? Cube(a / 0.2f) : 1.0f) * Fade(a - 0.5f, 2.0f);
            paint.draw(view.translated(q).scaled(scale).rotatedRad(wobble), smoke04, Layer::Smoke, White(alpha),
                       Centred);
            break;
        }
        case FXKind::SmokeWhite: {
            const float rise = a >= 1.4f ? 30.0f : 30.0f * EaseInOutQuad(a / 1.4f);
            const float scale = a >= 1.4f ? 0.65f : 0.45f + 0.2f * EaseInOutQuad(a / 1.4f);
            // White smoke fades in over 0.15 and fades out from 0.5 to 1.4.
            const float alpha = (a < 0.15f ? Cube(a / 0.15f) : 1.0f) * Fade(a - 0.5f, 0.9f);
            paint.draw(view.translated(p.x, p.y - rise).scaled(scale).rotatedRad(wobble),
                       HashedFrame(whiteSmokeFrames, record), Layer::Smoke, White(alpha), Centred);
            break;
        }
        case FXKind::WaterSplash: {
            const float scale = a >= 1.5f ? 0.3f : 0.15f + 0.15f * EaseOutExpo(a / 1.5f);
            // The halving time is 0.3: alpha is 0.25 at age 0.3 and 0.125 at 0.6. It is cut to
            // zero at 3.
            const float alpha = a >= 3.0f ? 0.0f : 0.5f * std::exp2(-10.0f * a / 3.0f);
            paint.draw(view.translated(p).scaled(scale).rotatedRad(p.x), water_circle_1, Layer::BulletHoles,
                       White(alpha), Centred);
            break;
        }
        case FXKind::Step: {
            const float scale = a >= 1.0f ? 0.84f : 0.35f * (1.0f + 1.4f * EaseInOutQuad(a));
            // Alpha is in times out. in rises as a cube to 127.5 by age 0.5. out holds 0.5, then
            // eases to 0 between 0.5 and 1.5. The peak alpha is 63.
            const float in = a < 0.5f ? 127.5f * Cube(2.0f * a) : 127.5f;
            float out = 0.5f;
            if (a >= 1.5f) {
                out = 0.0f;
            } else if (a >= 0.5f) {
                out = 0.5f - 0.5f * EaseInOutQuad(a - 0.5f);
            }
            const Color color = {255, 255, 255, static_cast<uint8_t>(in * out)};
            paint.draw(view.translated(p).scaled(scale).rotatedRad(wobble), smoke04white, Layer::Smoke, color,
                       Centred);
            break;
        }
        case FXKind::BloodSpray: {
            // These are the bullet-spray curves, but the spray is turned to point along the
            // record's vector and tinted by blood colour.
            const float scale = a >= L ? 0.75f : 0.25f + 0.5f * EaseOutExpo(a / L);
            const float alpha = a >= L ? 0.0f : (1.0f - a / L) * (1.0f - a / L);
            paint.draw(view.translated(p).scaled(scale).rotatedRad(Heading(v)), HashedFrame(bulletSprayFrames, record),
                       Layer::Sprays, Tinted(BloodTint(record.bloodColor), alpha), BottomCentred);
            break;
        }
        case FXKind::BloodSplatter:
            // The splatter lies along the vector and fades out between ages 4.5 and 6.
            paint.draw(view.translated(p).scaled(0.35f).rotatedRad(Heading(v)), HashedFrame(bloodSplatterFrames, record),
                       Layer::BulletHoles, Tinted(BloodTint(record.bloodColor), Fade(a - 4.5f, 1.5f)), BottomCentred);
            break;
        case FXKind::Bubbles: {
            // Bubbles grow from 0.06 to 0.14 over 1.4. Their faint alpha of 45 fades out between
            // 0.9 and 1.4.
            const float scale = a >= 1.4f ? 0.14f : 0.1f * (0.6f + 0.8f * EaseInOutQuad(a / 1.4f));
            const Color color = {255, 255, 255, static_cast<uint8_t>(45.0f * Fade(a - 0.9f, 0.5f))};
            paint.draw(view.translated(p).scaled(scale), water_circle_1, Layer::Shadows, color, Centred);
            break;
        }
        case FXKind::Flash:
            paint.flash(white16, a / 0.4f);
            break;
        }
    }
}
