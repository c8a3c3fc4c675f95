// The campaign map: the path and the markers built from the main campaign
// and its progress, the hit tests of the close button and the markers, and
// what a frame draws (the flowing dots, the marker frames).
#include "Game/Missions/CampaignMapScreen.h"

#include "Common/SpriteRenderer.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/LevelDrawHarness.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace L = Slices::legacy;
using State = CampaignMapScreen::State;

const Campaign& MainCampaign()
{
    const Campaign* campaign = FindCampaign("morlicet");
    EXPECT_NE(campaign, nullptr);
    return *campaign;
}

// The map levels' states as letters: F finished, N next, L locked.
std::string States(const CampaignMapScreen& map)
{
    std::string s;
    for (const State state : map.states) s += state == State::Finished ? 'F' : state == State::Next ? 'N' : 'L';
    return s;
}

// A two-level campaign whose path runs straight between its two points.
Campaign TwoLevels(Vector2 a, Vector2 b, float markerScale = 0.75f)
{
    Campaign c;
    c.name = "two";
    c.items = {{"grass-2-01", "", false, false, true}, {"grass-2-02", "", false, false, true}};
    c.markerScale = markerScale;
    c.mapPoints = {a, b};
    return c;
}

class MapDrawing : public ::testing::Test {
protected:
    SpriteRenderer sprites;
    CampaignMapScreen map;

    void SetUp() override
    {
        sprites.passes.resize(1);
        sprites.passes[0].reserve(4096);
        map.load();
    }

    std::vector<Sprite> draw(Vector2 screen, float t)
    {
        sprites.passes[0].queue.clear();
        map.render(screen, t, sprites);
        return sprites.passes[0].queue;
    }

    static std::vector<Sprite> OnLayer(const std::vector<Sprite>& all, int layer)
    {
        std::vector<Sprite> some;
        std::copy_if(all.begin(), all.end(), std::back_inserter(some),
                     [&](const Sprite& s) { return s.layer == Layer(layer); });
        return some;
    }
};

TEST(CampaignMapLayout, MainCampaignPathHasAMarkerPerMapLevel)
{
    const Campaign& campaign = MainCampaign();
    CampaignMapScreen map;
    map.update(campaign, CampaignProgress{});
    ASSERT_EQ(campaign.mapPoints.size(), 58u);
    EXPECT_EQ(map.levels.size(), 53u);
    EXPECT_EQ(map.controlPoints.size(), 56u);
    EXPECT_EQ(map.segmentLengths.size(), 53u);
    EXPECT_EQ(map.states.size(), 53u);
    EXPECT_FLOAT_EQ(map.markerScale, campaign.markerScale);
    for (size_t k = 0; k < 53; ++k) EXPECT_EQ(map.controlPoints[k + 2], campaign.mapPoints[k]) << k;
    EXPECT_EQ(map.controlPoints[0], campaign.mapPoints[0]);
    EXPECT_EQ(map.controlPoints[55], campaign.mapPoints[52]);
    // The first segment runs from the first point back to itself, a small
    // loop toward the second point: one dot.
    EXPECT_EQ(CampaignMapScreen::dotCount(map.segmentLengths[0]), 1);
    for (size_t k = 1; k < 53; ++k) {
        // A curve is never shorter than the straight line between its ends.
        const Vector2 d = campaign.mapPoints[k] - campaign.mapPoints[k - 1];
        EXPECT_GE(map.segmentLengths[k], std::sqrt(d.x * d.x + d.y * d.y) * 0.9999f) << k;
    }
}

TEST(CampaignMapLayout, StatesFollowTheProgress)
{
    const Campaign& campaign = MainCampaign();
    const std::vector<const CampaignItem*> levels = Progress::LevelsForMap(campaign);
    const auto finished = [&](std::initializer_list<size_t> which) {
        CampaignProgress p;
        for (const size_t i : which) p.finishLevel(levels[i]->level);
        return p;
    };
    CampaignMapScreen map;
    struct Case {
        const char* name;
        CampaignProgress progress;
        std::string head;  // the first levels' states
        std::string_view current;
    };
    const Case cases[] = {
        {"nothing finished", {}, "NLLLLLLL", levels[0]->level},
        {"first two finished", finished({0, 1}), "FFNLLLLL", levels[2]->level},
        {"a later level alone", finished({5}), "LLLLLFNL", levels[6]->level},
        {"a gap stays locked", finished({0, 1, 3}), "FFLFNLLL", levels[4]->level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.update(campaign, c.progress);
        const std::string states = States(map);
        EXPECT_EQ(states.substr(0, 8), c.head);
        EXPECT_EQ(std::count(states.begin(), states.end(), 'N'), 1);
        EXPECT_EQ(map.currentLevelName(), c.current);
    }

    CampaignProgress all;
    for (const CampaignItem* item : levels) all.finishLevel(item->level);
    map.update(campaign, all);
    EXPECT_EQ(States(map), std::string(53, 'F'));
    EXPECT_EQ(map.currentLevelName(), "");
}

TEST(CampaignMapLayout, CampaignWithoutPathShowsAndFindsNothing)
{
    CampaignMapScreen map;
    map.update(MainCampaign(), CampaignProgress{});
    Campaign bare = TwoLevels({0, 0}, {0, 0});
    bare.mapPoints.clear();
    map.update(bare, CampaignProgress{});  // nothing is left over from before
    EXPECT_TRUE(map.controlPoints.empty());
    EXPECT_TRUE(map.states.empty());
    EXPECT_TRUE(map.segmentLengths.empty());
    EXPECT_EQ(map.markerAt({800, 600}, {100, 100}), -1);
    EXPECT_EQ(map.markerBox({800, 600}, 0), Box{});
    EXPECT_EQ(map.currentLevelName(), "");

    // Fewer map points than levels: the levels beyond them are dropped.
    Campaign shortPath = TwoLevels({100, 100}, {300, 100});
    shortPath.mapPoints.pop_back();
    map.update(shortPath, CampaignProgress{});
    EXPECT_EQ(map.levels.size(), 1u);
    EXPECT_EQ(map.controlPoints.size(), 4u);
    EXPECT_EQ(States(map), "N");
}

TEST(CampaignMapHits, CloseButtonArea)
{
    CampaignMapScreen map;
    struct Case {
        Vector2 screen, point;
        bool on;
    };
    const Case cases[] = {
        {{800, 600}, {780, 10}, true},   {{800, 600}, {805, 39}, true},  // 8 units past the map's edge
        {{800, 600}, {767, 10}, false},  {{800, 600}, {780, 40}, false}, {{800, 600}, {808, 10}, false},
        {{1600, 600}, {1180, 10}, true}, {{1600, 600}, {780, 10}, false},
        {{0, 600}, {780, 10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.closeAt(c.screen, c.point), c.on) << c.screen.x << " " << c.point.x << "," << c.point.y;
    EXPECT_EQ(map.closeBox({800, 600}), (Box{768, 0, 40, 40}));
    EXPECT_EQ(map.closeBox({1600, 1200}), (Box{1536, 0, 80, 80}));
    EXPECT_EQ(map.closeBox({1600, 600}), (Box{1168, 0, 40, 40}));
}

TEST(CampaignMapHits, MarkerBoxesAndTheTopmostMarker)
{
    CampaignMapScreen map;
    // Two markers 20 units apart overlap; the later one is drawn on top.
    map.update(TwoLevels({200, 300}, {220, 300}, 0.5f), CampaignProgress{});
    EXPECT_EQ(map.markerBox({800, 600}, 0), (Box{200 - 18, 300 - 27, 43, 46.5f}));
    EXPECT_EQ(map.markerBox({1600, 600}, 1), (Box{400 + 220 - 18, 300 - 27, 43, 46.5f}));
    EXPECT_EQ(map.markerBox({800, 600}, 2), Box{});
    EXPECT_EQ(map.markerBox({800, 600}, -1), Box{});
    EXPECT_EQ(map.markerBox({0, 0}, 0), Box{});

    EXPECT_EQ(map.markerAt({800, 600}, {210, 290}), 1);  // under both
    EXPECT_EQ(map.markerAt({800, 600}, {185, 290}), 0);  // only the first reaches here
    EXPECT_EQ(map.markerAt({800, 600}, {182, 273}), 0);  // its corner is inside
    EXPECT_EQ(map.markerAt({800, 600}, {181.9f, 290}), -1);
    EXPECT_EQ(map.markerAt({800, 600}, {210, 319.5f}), -1);  // the bottom edge is outside
    EXPECT_EQ(map.markerAt({800, 1200}, {210, 300 + 290}), 1);  // bars above and below
    EXPECT_EQ(map.markerAt({0, 600}, {210, 290}), -1);
}

TEST_F(MapDrawing, PictureMarkersOverlayAndCloseButtonInTheirPlaces)
{
    CampaignProgress progress;
    progress.finishLevel("grass-2-01");
    map.update(TwoLevels({100, 500}, {300, 500}), progress);
    const std::vector<Sprite> all = draw({1600, 600}, 10.0f);

    const std::vector<Sprite> background = OnLayer(all, 41);
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0].slice, &L::map_frame_0);
    EXPECT_EQ(background[0].transform.apply({800, 600}), (Vector2{1200, 600}));

    const std::vector<Sprite> markers = OnLayer(all, 43);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].slice, &L::map_level_frame_3);  // finished
    EXPECT_EQ(markers[0].transform.apply({0, 0}), (Vector2{400 + 100 - 13 * 0.75f, 500 - 60 * 0.75f}));
    EXPECT_EQ(markers[1].transform.apply({0, 0}) - markers[1].transform.apply({1, 1}),
              (Vector2{-0.75f, -0.75f}));

    const std::vector<Sprite> top = OnLayer(all, 44);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].slice, &L::map_stuff_frame_0);
    EXPECT_EQ(top[0].transform.apply({0, 0}), (Vector2{400 + 585, 189}));
    EXPECT_EQ(top[1].slice, &L::map_close_frame_0);
    EXPECT_EQ(top[1].transform.apply({16, 21}), (Vector2{400 + 779 + 16, 11 + 21 * 0.8f}));
    map.closeHovered = true;
    EXPECT_EQ(OnLayer(draw({1600, 600}, 10.0f), 44)[1].slice, &L::map_close_frame_1);

    // Without a path nothing at all is drawn.
    Campaign bare = TwoLevels({0, 0}, {0, 0});
    bare.mapPoints.clear();
    map.update(bare, progress);
    EXPECT_TRUE(draw({800, 600}, 10.0f).empty());
}

// Under a map that hides the screen the menu level is not drawn: only where
// the map's picture covers the whole screen, and only because it is opaque.
TEST_F(MapDrawing, HidesTheScreenOnlyWhereItsOpaquePictureCoversItAll)
{
    const Slice& picture = L::map_frame_0;
    int seeThrough = 0;
    for (int y = 0; y < picture.trimmedHeight; ++y)
        for (int x = 0; x < picture.trimmedWidth; ++x)
            if (AtlasTexel(picture.layer, picture.atlasX + x, picture.atlasY + y).a != 255) ++seeThrough;
    EXPECT_EQ(seeThrough, 0) << "texels of the map's picture that let the menu level through";

    map.update(TwoLevels({100, 500}, {300, 500}), {});
    struct Case {
        Vector2 screen;
        bool hides;
    };
    const Case cases[] = {
        {{800, 600}, true},  {{1024, 768}, true},   {{1280, 960}, true},   {{1600, 600}, false},
        {{800, 1200}, false}, {{1024, 769}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.hidesScreen(c.screen), c.hides) << c.screen.x << " x " << c.screen.y;

    // Without a path the map draws nothing, so it hides nothing.
    Campaign bare = TwoLevels({0, 0}, {0, 0});
    bare.mapPoints.clear();
    map.update(bare, {});
    EXPECT_FALSE(map.hidesScreen({800, 600}));
}

TEST_F(MapDrawing, NextMarkerStepsThroughItsCycleSixTimesASecond)
{
    map.update(TwoLevels({100, 500}, {300, 500}), CampaignProgress{});
    ASSERT_EQ(States(map), "NL");
    const struct {
        float t;
        const Slice* next;
    } frames[] = {{0.0f, &L::map_level_frame_0},  {0.17f, &L::map_level_frame_1}, {0.34f, &L::map_level_frame_0},
                  {0.5f, &L::map_level_frame_2},  {0.67f, &L::map_level_frame_0}, {0.84f, &L::map_level_frame_1}};
    for (const auto& f : frames) {
        const std::vector<Sprite> markers = OnLayer(draw({800, 600}, f.t), 43);
        ASSERT_EQ(markers.size(), 2u);
        EXPECT_EQ(markers[0].slice, f.next) << f.t;
        EXPECT_EQ(markers[1].slice, &L::map_level_frame_0) << f.t;  // locked
    }
    // Frame 2 sits on its own hotspot.
    const Sprite next = OnLayer(draw({800, 600}, 0.5f), 43)[0];
    EXPECT_EQ(next.transform.apply({0, 0}), (Vector2{100 - 40 * 0.75f, 500 - 59 * 0.75f}));
}

TEST_F(MapDrawing, DotsFlowAlongThePathAndFadeIn)
{
    map.update(TwoLevels({100, 500}, {900, 500}), CampaignProgress{});
    ASSERT_EQ(map.segmentLengths.size(), 2u);
    // The first segment leaves its point away from the next one, by up to
    // 2/27 of the distance between them, and comes back (40 chords measure
    // a little short).
    EXPECT_NEAR(map.segmentLengths[0], 800.0f * 4.0f / 27.0f, 0.1);
    EXPECT_NEAR(map.segmentLengths[1], 800.0f, 1e-2);
    EXPECT_EQ(CampaignMapScreen::dotCount(0.0f), 1);
    EXPECT_EQ(CampaignMapScreen::dotCount(24.0f), 2);  // 1.5 rounds away from zero
    EXPECT_EQ(CampaignMapScreen::dotCount(23.9f), 1);
    EXPECT_EQ(CampaignMapScreen::dotCount(800.0f), 32);

    const auto dots = [&](float t) { return OnLayer(draw({800, 600}, t), 42); };
    const auto maxAlpha = [](const std::vector<Sprite>& some, size_t from) {
        int a = 0;
        for (size_t i = from; i < some.size(); ++i) a = std::max(a, int(some[i].color.a));
        return a;
    };
    // 7 dots on the first segment's loop, then 32 along the straight one.
    const size_t first = 7;
    ASSERT_EQ(dots(4.0f).size(), first + 32);
    for (const Sprite& dot : dots(4.0f)) {
        const Vector2 p = dot.transform.apply({4, 4});  // the dot's centre
        EXPECT_NEAR(p.y, 500.0f, 1e-3);
        EXPECT_GE(p.x, 100.0f - 800.0f * 2.0f / 27.0f);
        EXPECT_LE(p.x, 900.0f);
    }
    // At most half opaque in the middle of a segment; a quarter of that at
    // t = 0.5, while the dots fade in.
    EXPECT_GE(maxAlpha(dots(4.0f), first), 124);
    EXPECT_LE(maxAlpha(dots(4.0f), first), 127);
    EXPECT_GE(maxAlpha(dots(0.5f), first), 29);
    EXPECT_LE(maxAlpha(dots(0.5f), first), 32);

    // A segment of length 0 has one dot, standing on its point and pulsing
    // twelve times a second.
    map.update(TwoLevels({100, 500}, {100, 500}), CampaignProgress{});
    ASSERT_EQ(dots(2.0f).size(), 2u);
    const Sprite lone = dots(2.0f + 0.5f / 12.0f)[1];
    EXPECT_EQ(lone.transform.apply({4, 4}), (Vector2{100, 500}));
    EXPECT_EQ(lone.color.a, 127);
    EXPECT_LE(dots(3.0f)[1].color.a, 1);
}

TEST_F(MapDrawing, DotsSwellNearTheHeadquarters)
{
    map.update(TwoLevels({604, 294}, {684, 294}), CampaignProgress{});
    float smallest = 1e9f, largest = 0.0f;
    // At t = 14 / 3 the third of the segment's five dots is at its middle.
    for (const Sprite& dot : OnLayer(draw({800, 600}, 14.0f / 3.0f), 42)) {
        const float size = dot.transform.apply({1, 0}).x - dot.transform.apply({0, 0}).x;
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
    }
    EXPECT_GT(largest, 2.4f);   // up to 2.6 times right at the point
    EXPECT_LE(largest, 2.6f);
    EXPECT_FLOAT_EQ(smallest, 1.0f);  // 40 units away, the lone dot of the first segment
}

} // namespace
