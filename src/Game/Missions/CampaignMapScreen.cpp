/*
 * Lays out and draws the campaign map in a fixed design space, which DesignFit scales and offsets
 * onto the screen. update has to run before the queries and render. It keeps the campaign's map
 * levels, builds a Catmull-Rom control polygon from the map points with the end points repeated,
 * measures every segment and gives each level a state. render stacks the background, the flowing
 * dots, the markers, the overlay and the close button on rising layers. The hit tests map the
 * pointer back into design units and check the same boxes.
 */
#include "Game/Missions/CampaignMapScreen.h"

#include <algorithm>
#include <cmath>

#include "Common/SpriteRenderer.h"
#include "Game/GameGeometry.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/DesignFit.h"
#include "Generated/Slices.h"

CampaignMapScreen campaignMap;

namespace {

namespace L = Slices::legacy;

constexpr int curveSamples = 40;           // a segment's length is measured over 40 chords
constexpr float dotsPerUnit = 0.0625f;     // a dot per 16 units of path
constexpr int maxDots = 32;
constexpr float dotSpeed = 12.0f;          // map units per second
constexpr float dotFadeIn = 2.0f;          // seconds of real time
constexpr float swellRadius = 40.0f;
constexpr float swellGrowth = 1.6f;
// In design units the close area spans x 768 to 808 and y 0 to 40, and the bounds are half-open.
constexpr float closeLeft = 768.0f;        // the close button's area reaches 8 units past the map
constexpr float closeSide = 40.0f;
constexpr Vector2 closePosition = {779.0f, 11.0f};
constexpr float closeSquash = 0.8f;
constexpr Vector2 overlayPosition = {585.0f, 189.0f};
constexpr Vector2 markerSize = {86.0f, 93.0f};  // frame 0's untrimmed size

enum : int {
    mapBackgroundLayer = 41,
    mapPathLayer = 42,
    mapMarkersLayer = 43,
    mapOverlayLayer = 44,
};

// Sprites are anchored top-left, so each transform's translation places the slice's corner. A null
// slice, as before load, draws nothing.
void Draw(SpriteRenderer& sprites, const Slice* slice, const Affine2& transform, Color color, int layer)
{
    if (!slice) return;
    Sprite sprite;
    sprite.transform = transform;
    sprite.slice = slice;
    sprite.color = color;
    sprite.layer = static_cast<Layer>(layer);
    sprite.anchor = Anchor::Left | Anchor::Top;
    sprites.draw(sprite);
}

} // namespace

void CampaignMapScreen::load()
{
    map = &L::map_frame_0;
    markerFrames = {&L::map_level_frame_0, &L::map_level_frame_1, &L::map_level_frame_2, &L::map_level_frame_3};
    flowDot = &L::map_flow_frame_0;
    overlay = &L::map_stuff_frame_0;
    closeButton = {&L::map_close_frame_0, &L::map_close_frame_1};
}

Vector2 CampaignMapScreen::curvePoint(size_t i, float t) const
{
    // Needs 1 <= i - 1 and i + 1 < controlPoints.size(). update and render only pass i from 2 up
    // to size - 2.
    const Vector2 p0 = controlPoints[i - 2];
    const Vector2 p1 = controlPoints[i - 1];
    const Vector2 p2 = controlPoints[i];
    const Vector2 p3 = controlPoints[i + 1];
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 the weights reduce to 2·p1·0.5 = p1, and at t = 1 they reduce to p2, so each
    // segment runs exactly from control point i - 1 to control point i.
    return (p0 * (-t3 + 2.0f * t2 - t) + p1 * (3.0f * t3 - 5.0f * t2 + 2.0f) + p2 * (-3.0f * t3 + 4.0f * t2 + t)
            + p3 * (t3 - t2))
        * 0.5f;
}

int CampaignMapScreen::dotCount(float length)
{
    // Rounds the length at one dot per 16 units and caps the count at 32. For example, 200 gives
    // 13, 600 gives 32, and 20 or 0 give 1. The count is never 0, and render divides by it.
    const int n = std::min(static_cast<int>(std::round(length * dotsPerUnit)), maxDots);
    return n < 2 ? 1 : n;
}

void CampaignMapScreen::update(const Campaign& campaign, const CampaignProgress& progress)
{
    levels = Progress::LevelsForMap(campaign);
    markerScale = campaign.markerScale;
    controlPoints.clear();
    segmentLengths.clear();
    states.clear();

    const size_t m = std::min(campaign.mapPoints.size(), levels.size());
    // Without a path there is nothing to show or find; no state is left
    // over from an earlier campaign either.
    if (m == 0) return;
    // Levels beyond the last map point are dropped, and map points beyond the last level are
    // ignored.
    levels.resize(m);

    const std::vector<Vector2>& points = campaign.mapPoints;
    // The control points are three copies of the first point, then points 1 to m - 1, then the
    // last point again, m + 3 in all. For m = 3 that is [P0,P0,P0,P1,P2,P2], which gives 3
    // segments. The first segment runs from P0 to P0 and has length 0, so segment k ends at
    // control point k + 2, which is level k's marker.
    controlPoints.assign(3, points[0]);
    controlPoints.insert(controlPoints.end(), points.begin() + 1, points.begin() + static_cast<ptrdiff_t>(m));
    controlPoints.push_back(points[m - 1]);

    // Each segment's length is approximated as the sum of 40 straight chords between sampled curve
    // points.
    for (size_t i = 2; i + 1 < controlPoints.size(); ++i) {
        float length = 0.0f;
        Vector2 last = curvePoint(i, 0.0f);
        for (int j = 1; j <= curveSamples; ++j) {
            const Vector2 point = curvePoint(i, static_cast<float>(j) / curveSamples);
            length += GameGeometry::Distance(last, point);
            last = point;
        }
        segmentLengths.push_back(length);
    }

    // A finished level is Finished even if it is also the next item. Only the single next opening
    // level becomes Next, and every other level is Locked.
    const CampaignItem* next = Progress::NextOpeningItem(progress, campaign, true);
    for (const CampaignItem* item : levels) {
        if (progress.hasFinishedLevel(item->level))
            states.push_back(State::Finished);
        else
            states.push_back(item == next ? State::Next : State::Locked);
    }
}

bool CampaignMapScreen::closeAt(Vector2 screen, Vector2 point) const
{
    const DesignFit fit = DesignFit::of(screen);
    if (!fit.usable()) return false;
    const Vector2 p = fit.toDesign(point);
    // The fit maps the pointer back into design units, and the result is tested against the same
    // half-open square that closeBox draws.
    return p.x >= closeLeft && p.x < closeLeft + closeSide && p.y >= 0.0f && p.y < closeSide;
}

Box CampaignMapScreen::closeBox(Vector2 screen) const
{
    const DesignFit fit = DesignFit::of(screen);
    if (!fit.usable()) return {};
    return {fit.offset.x + closeLeft * fit.scale, fit.offset.y, closeSide * fit.scale, closeSide * fit.scale};
}

Box CampaignMapScreen::markerBox(Vector2 screen, int i) const
{
    const DesignFit fit = DesignFit::of(screen);
    if (!fit.usable() || i < 0 || static_cast<size_t>(i) >= states.size() || controlPoints.empty()) return {};
    // The box always uses frame 0's hotspot and size, whichever frame the marker shows.
    const Vector2 c = controlPoints[static_cast<size_t>(i) + 2];
    const Vector2 corner = fit.toScreen(c + LevelHotspot[0] * markerScale);
    const Vector2 size = markerSize * (markerScale * fit.scale);
    return {corner.x, corner.y, size.x, size.y};
}

int CampaignMapScreen::markerAt(Vector2 screen, Vector2 point) const
{
    const DesignFit fit = DesignFit::of(screen);
    if (!fit.usable() || states.empty() || controlPoints.empty()) return -1;
    const Vector2 p = fit.toDesign(point);
    const float m = markerScale;
    // Scans from the last marker backwards, so where two markers overlap, the one later in
    // campaign order wins.
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
        const Vector2 c = controlPoints[static_cast<size_t>(i) + 2];
        // These are LevelHotspot[0] times the marker scale, the same box that markerBox returns.
        const float left = c.x - 36.0f * m;
        const float top = c.y - 54.0f * m;
        if (p.x >= left && p.x < left + markerSize.x * m && p.y >= top && p.y < top + markerSize.y * m) return i;
    }
    return -1;
}

std::string_view CampaignMapScreen::currentLevelName() const
{
    const size_t count = std::min(levels.size(), states.size());
    for (size_t i = 0; i < count; ++i)
        if (states[i] == State::Next) return levels[i]->level;
    return {};
}

bool CampaignMapScreen::hidesScreen(Vector2 screen) const
{
    const DesignFit fit = DesignFit::of(screen);
    if (!fit.usable() || controlPoints.empty() || map == nullptr) return false;
    // Only an untrimmed picture fills its whole nominal width and height, so a trimmed map never
    // counts as covering the screen.
    const bool untrimmed = map->trimX == 0 && map->trimY == 0 && map->trimmedWidth == map->width &&
                           map->trimmedHeight == map->height;
    // For example, offset (0, 0), width 800 and scale 1.5 give end.x = 1200, which covers a screen
    // 1200 wide.
    const Vector2 end = fit.offset + Vector2{float(map->width), float(map->height)} * fit.scale;
    // Bars thinner than this reach no pixel's centre.
    constexpr float sliver = 0.01f;
    return untrimmed && fit.offset.x <= sliver && fit.offset.y <= sliver && end.x >= screen.x - sliver &&
           end.y >= screen.y - sliver;
}

void CampaignMapScreen::render(Vector2 screen, float t, SpriteRenderer& sprites) const
{
    const DesignFit fit = DesignFit::of(screen);
    if (!fit.usable() || controlPoints.empty()) return;
    const float s = fit.scale;
    const Affine2 identity;
    const Color white = {255, 255, 255, 255};

    Draw(sprites, map, identity.translated(fit.offset).scaled(s), white, mapBackgroundLayer);

    if (controlPoints.size() >= 4) {
        // The dots fade in over the first 2 seconds: 0.5·t reaches 1 at t = 2.
        const float fade = t < dotFadeIn ? 0.5f * t : 1.0f;
        for (size_t i = 2; i + 1 < controlPoints.size(); ++i) {
            const float length = segmentLengths[i - 2];
            const int n = dotCount(length);
            // The phase advances at 12 units per second along the segment and wraps every 1/n, so
            // each dot slides into the next one's start and the pattern loops. For example, length
            // 160 gives n = 10 and repeats every 160/12/10 ≈ 1.33 s. The max keeps the zero-length
            // first segment from dividing by 0.
            const float phase = std::fmod(dotSpeed * t / std::max(1.0f, length), 1.0f / static_cast<float>(n));
            for (int j = 0; j < n; ++j) {
                const float w = static_cast<float>(j) / static_cast<float>(n) + phase;
                const Vector2 b = curvePoint(i, w);
                // Alpha is 0 at the segment's ends and 0.5·fade at its middle, so dots fade out
                // near the markers. For example, w = 0.25 with full fade gives 0.25, which is tint
                // alpha 63.
                const float alpha = (0.5f - std::fabs(0.5f - w)) * fade;
                const float d = GameGeometry::Distance(b, SwellPoint);
                // Within 40 units of SwellPoint, dots grow linearly up to 2.6 times their size at
                // the point itself. For example, d = 20 gives 1.8.
                const float g = d >= swellRadius ? 1.0f : 1.0f + swellGrowth * (1.0f - d / swellRadius);
                const Color tint = {255, 255, 255, static_cast<uint8_t>(static_cast<int>(alpha * 255.0f))};
                // FlowHotspot is applied after scaling, so the offset grows with the dot and keeps
                // it centred on b.
                Draw(sprites, flowDot, identity.translated(fit.toScreen(b)).scaled(g * s).translated(FlowHotspot),
                     tint, mapPathLayer);
            }
        }
    }

    if (!states.empty()) {
        // f steps through 0 to 3 six times a second. The second modulo keeps it non-negative for
        // negative t.
        const int f = (static_cast<int>(6.0f * t) % 4 + 4) % 4;
        for (size_t i = 0; i < states.size(); ++i) {
            // Finished markers show frame 3 and Locked markers show frame 0. The Next marker
            // cycles through frames 0, 1, 0 and 2.
            const int k = states[i] == State::Finished ? 3 : states[i] == State::Next ? MarkerCycle[size_t(f)] : 0;
            const Vector2 c = controlPoints[i + 2];
            Draw(sprites, markerFrames[size_t(k)],
                 identity.translated(fit.toScreen(c)).scaled(markerScale * s).translated(LevelHotspot[size_t(k)]),
                 white, mapMarkersLayer);
        }
    }

    Draw(sprites, overlay, identity.translated(fit.toScreen(overlayPosition)).scaled(s), white, mapOverlayLayer);
    // The close button is scaled with the map and then squashed to 0.8 of its height.
    Draw(sprites, closeButton[closeHovered ? 1 : 0],
         identity.translated(fit.toScreen(closePosition)).scaled(s).scaled(1.0f, closeSquash), white, mapOverlayLayer);
}
