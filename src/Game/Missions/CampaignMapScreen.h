// The campaign map: a painted map with one marker per level of the
// campaign, a dotted path flowing from marker to marker along a smooth
// curve, and a close button. Finished levels, the next level and the levels
// not yet reached show different markers; the next one is animated. The
// frame loop rebuilds it from the campaign and its progress, asks it what
// lies under the pointer and lets it draw.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Campaigns.h"

struct CampaignProgress;
struct Slice;
struct SpriteRenderer;

class CampaignMapScreen {
public:
    enum class State : int { Finished = 0, Next = 1, Locked = 2 };

    // Each marker frame's offset from its map point, before the marker scale.
    static constexpr std::array<Vector2, 4> LevelHotspot = {
        Vector2{-36.0f, -54.0f}, Vector2{-35.0f, -52.0f}, Vector2{-40.0f, -59.0f}, Vector2{-13.0f, -60.0f}};
    static constexpr Vector2 FlowHotspot = {-4.0f, -4.0f};
    // The frames the next level's marker steps through, six a second.
    static constexpr std::array<int, 4> MarkerCycle = {0, 1, 0, 2};
    // Near this map point the path's dots swell.
    static constexpr Vector2 SwellPoint = {644.0f, 294.0f};

    const Slice* map = nullptr;
    std::array<const Slice*, 4> markerFrames{};
    const Slice* flowDot = nullptr;
    const Slice* overlay = nullptr;
    std::array<const Slice*, 2> closeButton{};  // normal, hovered
    bool closeHovered = false;                  // set by the frame loop

    std::vector<Vector2> controlPoints;       // the path's spline points; point k + 2 is level k's marker
    std::vector<float> segmentLengths;        // one per map level; segment k ends at level k's marker
    std::vector<const CampaignItem*> levels;  // the map levels in campaign order, into the Campaign
    std::vector<State> states;                // one per map level
    float markerScale = 1.0f;

    // Takes the map's pictures.
    void load();
    // Rebuilds the levels, the path and the states from the campaign and
    // its progress. A campaign without map points or levels leaves an
    // empty map.
    void update(const Campaign& campaign, const CampaignProgress& progress);

    bool closeAt(Vector2 screen, Vector2 point) const;
    Box closeBox(Vector2 screen) const;
    // Marker i's screen box (its frame 0); a zero box for no such marker.
    Box markerBox(Vector2 screen, int i) const;
    // The topmost marker under the point, -1 for none.
    int markerAt(Vector2 screen, Vector2 point) const;
    // The level of the first marker in state Next; empty when none is.
    std::string_view currentLevelName() const;

    // Draws the map at real time t (seconds).
    void render(Vector2 screen, float t, SpriteRenderer& sprites) const;
    // Whether render draws the map's picture over the whole screen, so that
    // nothing drawn before it shows (the picture is opaque).
    bool hidesScreen(Vector2 screen) const;

    // The Catmull-Rom point (tension 0.5) of segment i (from control point
    // i - 1 to i) at t in [0, 1].
    Vector2 curvePoint(size_t i, float t) const;
    // How many dots a segment of that length shows.
    static int dotCount(float length);
};

extern CampaignMapScreen campaignMap;
