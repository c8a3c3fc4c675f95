// Pictures that must show something: the slides of the headquarters board,
// which sit on the board's face and differ from each other, and the story
// backdrops of the front end, which are scenes rather than plain fills.
// Pictures that must suit where the levels lay them: the flagpole's shadow
// falls from the pole's foot, and painted lines join end to end.
#include "Data/AtlasTexture.h"
#include "Data/LevelData.h"
#include "Data/Variants.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using AtlasTexture::Rgba;
using AtlasTexture::Untrimmed;
namespace L = Slices::legacy;

struct Offset {
    int x, y;
};

// Where the game puts each slide's top-left corner, and the board's,
// relative to the board's position.
const Slice* const Slides[] = {&L::board_pictures_frame_0, &L::board_pictures_frame_1, &L::board_pictures_frame_2,
                               &L::board_pictures_frame_3, &L::board_pictures_frame_4, &L::board_pictures_frame_5,
                               &L::board_pictures_frame_6, &L::board_pictures_frame_7, &L::board_pictures_frame_8,
                               &L::board_pictures_frame_9, &L::board_pictures_frame_10};
constexpr Offset SlideOffsets[] = {{-43, -36}, {-40, -36}, {-38, -34}, {-32, -32}, {-32, -31}, {-38, -36},
                                   {-48, -39}, {-51, -37}, {-48, -33}, {-48, -41}, {-25, -37}};
constexpr Offset BoardOffset = {-203, -52};

TEST(AtlasPictures, BoardSlidesLieOnTheBoardsFace) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const Slice& board = L::board_frame_0;
    for (size_t i = 0; i < std::size(Slides); ++i) {
        const Slice& slide = *Slides[i];
        int uncovered = 0, transparent = 0;
        for (int y = 0; y < slide.height; ++y)
            for (int x = 0; x < slide.width; ++x) {
                if (Untrimmed(slide, x, y)[3] < 255) ++transparent;
                const int bx = SlideOffsets[i].x + x - BoardOffset.x, by = SlideOffsets[i].y + y - BoardOffset.y;
                const bool onBoard = bx >= 0 && by >= 0 && bx < board.width && by < board.height &&
                                     Untrimmed(board, bx, by)[3] == 255;
                if (!onBoard) ++uncovered;
            }
        EXPECT_EQ(transparent, 0) << "slide " << i << " is a print and fills its rectangle";
        EXPECT_EQ(uncovered, 0) << "slide " << i << " hangs off the board by " << uncovered << " pixels";
    }
}

// The average colour difference between two slides over the part where
// both lie, centred on the board's position as the game shows them.
double Difference(size_t a, size_t b) {
    const Slice &sa = *Slides[a], &sb = *Slides[b];
    const int x0 = std::max(SlideOffsets[a].x, SlideOffsets[b].x), y0 = std::max(SlideOffsets[a].y, SlideOffsets[b].y);
    const int x1 = std::min(SlideOffsets[a].x + sa.width, SlideOffsets[b].x + sb.width);
    const int y1 = std::min(SlideOffsets[a].y + sa.height, SlideOffsets[b].y + sb.height);
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba pa = Untrimmed(sa, x - SlideOffsets[a].x, y - SlideOffsets[a].y);
            const Rgba pb = Untrimmed(sb, x - SlideOffsets[b].x, y - SlideOffsets[b].y);
            for (int c = 0; c < 3; ++c) sum += std::abs(pa[c] - pb[c]);
            count += 3;
        }
    return count ? sum / count : 0;
}

// Cards that differ only in a printed number differ by a few levels on
// average; two different pictures by several tens.
TEST(AtlasPictures, EveryBoardSlideShowsSomethingElse) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    for (size_t a = 0; a < std::size(Slides); ++a)
        for (size_t b = a + 1; b < std::size(Slides); ++b)
            EXPECT_GT(Difference(a, b), 25.0) << "slides " << a << " and " << b << " look alike";
}

// A scene has things standing in it: below its sky, row after row, the
// colour changes sharply somewhere, where a plain or graded fill stays
// smooth from edge to edge.
TEST(AtlasPictures, StoryBackdropsAreScenes) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const struct {
        const char* name;
        const Slice* slice;
    } backdrops[] = {{"intro_background", &L::intro_background_frame_0},
                     {"load_background", &L::load_background_frame_0},
                     {"credits", &L::credits_frame_0},
                     {"results_end", &L::results_end_frame_0}};
    for (const auto& backdrop : backdrops) {
        const Slice& s = *backdrop.slice;
        int rowsWithEdges = 0;
        for (int y = 0; y < s.height; ++y) {
            int sharpest = 0;
            for (int x = 16; x + 1 < s.width - 16; ++x) {
                const Rgba p = Untrimmed(s, x, y), q = Untrimmed(s, x + 1, y);
                ASSERT_EQ(p[3], 255) << backdrop.name << " is opaque";
                for (int c = 0; c < 3; ++c) sharpest = std::max(sharpest, std::abs(p[c] - q[c]));
            }
            if (sharpest > 40) ++rowsWithEdges;
        }
        EXPECT_GT(rowsWithEdges, s.height / 4) << backdrop.name << ": only " << rowsWithEdges << " of " << s.height
                                               << " rows show an edge";
    }
}

// Where a decal's picture shows in the world: the world point of every
// clearly visible pixel, laid as the game lays it (top-left corner at the
// object's position plus its offset, at the variant's scale).
std::vector<Vector2> VisibleInWorld(const LevelData::Object& decal) {
    const Slice& s = *VariantSlice(decal.variant);
    const float scale = VariantScale(decal.variant);
    const Vector2 corner = decal.position + VariantHotspot(decal.variant) * scale;
    std::vector<Vector2> points;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (Untrimmed(s, x, y)[3] > 24)
                points.push_back(corner + Vector2{(float(x) + 0.5f) * scale, (float(y) + 0.5f) * scale});
    return points;
}

// The flagpole nearest to a point among a level's objects, or null.
const LevelData::Object* NearestFlagpole(const LevelData& level, Vector2 p) {
    const LevelData::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const LevelData::Object& object : level.objects) {
        if (object.variant != Variant::Flagpole) continue;
        const float d = Length(object.position - p);
        if (d < best) best = d, nearest = &object;
    }
    return nearest;
}

// Every level that lays a flagpole's shadow lays its top-left corner west
// of the pole: the shadow must start under the pole's foot (the root of
// the shadow, its easternmost part, within the pole's footprint) and
// fall away from the pole, never reaching past it to the east.
TEST(AtlasPictures, FlagpoleShadowFallsFromThePolesFoot) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    int shadows = 0;
    for (int i = 0; i < getLevelDataCount(); ++i) {
        const LevelData& level = getLevelData(i);
        for (const LevelData::Object& decal : level.objects) {
            if (decal.variant != Variant::FlagpoleShadow) continue;
            ++shadows;
            const LevelData::Object* pole = NearestFlagpole(level, decal.position);
            ASSERT_NE(pole, nullptr) << level.fileName << ": a flagpole's shadow without a flagpole";
            ASSERT_EQ(VariantBoxes(Variant::Flagpole).size(), 1u);
            const Box& box = VariantBoxes(Variant::Flagpole)[0];
            const float left = pole->position.x + box.x, right = left + box.w;
            const float top = pole->position.y + box.y, bottom = top + box.h;

            const std::vector<Vector2> shown = VisibleInWorld(decal);
            ASSERT_FALSE(shown.empty()) << level.fileName;
            Vector2 root = shown[0], tip = shown[0];
            for (const Vector2 p : shown) {
                if (p.x > root.x) root = p;
                if (Length(p - pole->position) > Length(tip - pole->position)) tip = p;
            }
            EXPECT_LE(root.x, right) << level.fileName << ": the shadow reaches " << root.x - pole->position.x
                                     << " units east of the pole";
            EXPECT_TRUE(root.x >= left && root.y >= top && root.y <= bottom)
                << level.fileName << ": the shadow's root at " << root.x << ", " << root.y
                << " is not under the pole's foot (" << left << ".." << right << ", " << top << ".." << bottom << ")";
            EXPECT_GT(Length(tip - pole->position), 150.0f)
                << level.fileName << ": the shadow ends " << Length(tip - pole->position) << " units from the pole";
        }
    }
    EXPECT_GT(shadows, 0) << "no level lays a flagpole's shadow";
}

// The levels lay painted lines in pieces, end to end and over each other's
// ends, to make one long line: a piece must be painted the same from one
// end to the other, up to its very ends, or every join shows.
TEST(AtlasPictures, PaintedLinesAreEvenUpToTheirEnds) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const struct {
        const char* name;
        Variant variant;
    } lines[] = {{"AirfieldLine", Variant::AirfieldLine}, {"RoadLine1", Variant::RoadLine1},
                 {"RoadLine2", Variant::RoadLine2},       {"RoadLine3", Variant::RoadLine3},
                 {"RoadLine4", Variant::RoadLine4},       {"RoadLine5", Variant::RoadLine5},
                 {"RoadLine6", Variant::RoadLine6},       {"RoadLine7", Variant::RoadLine7},
                 {"RoadLine8", Variant::RoadLine8}};
    for (const auto& line : lines) {
        const Slice& s = *VariantSlice(line.variant);
        const bool lying = s.width > s.height;
        const int length = lying ? s.width : s.height, across = lying ? s.height : s.width;
        auto at = [&](int along, int side) { return lying ? Untrimmed(s, along, side) : Untrimmed(s, side, along); };
        int painted = 0, uneven = 0;
        std::string first;
        for (int side = 0; side < across; ++side) {
            const Rgba middle = at(length / 2, side);
            if (middle[3] == 255) ++painted;
            for (const int along : {0, length - 1}) {
                const Rgba end = at(along, side);
                int distance = 0;
                for (int c = 0; c < 4; ++c) distance = std::max(distance, std::abs(end[c] - middle[c]));
                if (distance > 6 && uneven++ == 0)
                    first = "at " + std::to_string(along) + " across " + std::to_string(side) + ": alpha " +
                            std::to_string(end[3]) + " where the middle has " + std::to_string(middle[3]);
            }
        }
        EXPECT_GT(painted, across / 2) << line.name << " shows no paint in its middle";
        EXPECT_EQ(uneven, 0) << line.name << " ends unlike its middle, " << first;
    }
}

}  // namespace
