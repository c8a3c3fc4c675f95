// Pictures whose size the game's layout code builds on: the comic frames it
// stretches around text, the main menu rows, the campaign map's markers and
// the briefing backdrop. Their sizes and the way their pieces join.
#include "Data/AtlasTexture.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using AtlasTexture::Rgba;
using AtlasTexture::Untrimmed;
namespace L = Slices::legacy;

struct Sized {
    const char* name;
    const Slice* slice;
    int w, h;
};

TEST(AtlasSizes, PicturesHaveTheSizesTheLayoutAssumes) {
    const Sized rows[] = {
        // Speech bubble: the tail, the inside and the eight border pieces.
        {"bubble_out", &L::bubble_out_frame_0, 51, 52},
        {"bubble_inside", &L::bubble_inside_frame_0, 24, 24},
        {"bubble_bottom", &L::bubble_bottom_frame_0, 8, 24},
        {"bubble_left_bottom", &L::bubble_left_bottom_frame_0, 24, 24},
        {"bubble_left", &L::bubble_left_frame_0, 24, 16},
        {"bubble_left_top", &L::bubble_left_top_frame_0, 24, 24},
        {"bubble_top", &L::bubble_top_frame_0, 24, 24},
        {"bubble_right_top", &L::bubble_right_top_frame_0, 24, 24},
        {"bubble_right", &L::bubble_right_frame_0, 24, 16},
        {"bubble_right_bottom", &L::bubble_right_bottom_frame_0, 24, 24},
        // Caption box.
        {"caption_inside", &L::caption_inside_frame_0, 8, 8},
        {"caption_bottom", &L::caption_bottom_frame_0, 8, 8},
        {"caption_left_bottom", &L::caption_left_bottom_frame_0, 8, 8},
        {"caption_left", &L::caption_left_frame_0, 8, 4},
        {"caption_left_top", &L::caption_left_top_frame_0, 8, 8},
        {"caption_top", &L::caption_top_frame_0, 8, 8},
        {"caption_right_top", &L::caption_right_top_frame_0, 8, 8},
        {"caption_right", &L::caption_right_frame_0, 8, 4},
        {"caption_right_bottom", &L::caption_right_bottom_frame_0, 8, 8},
        // Main menu: the title fills 800 x 142.2 at 1.5625, the lower block
        // is stretched 50 x 30.3, the strips 4 wide and one row (59) high,
        // the buttons 38 high and 162 or 126 wide.
        {"mainmenu02_title", &L::mainmenu02_title_frame_0, 512, 91},
        {"mainmenu02_padding", &L::mainmenu02_padding_frame_0, 16, 16},
        {"playmenu_play", &L::playmenu_play_frame_0, 162, 38},
        {"playmenu_padding_left", &L::playmenu_padding_left_frame_0, 4, 59},
        {"playmenu_padding_right", &L::playmenu_padding_right_frame_0, 4, 59},
        {"mainmenu02_credits", &L::mainmenu02_credits_frame_0, 126, 38},
        {"mainmenu02_quit", &L::mainmenu02_quit_frame_0, 126, 38},
        {"mainmenu02_padding_left", &L::mainmenu02_padding_left_frame_0, 4, 59},
        {"mainmenu02_padding_right", &L::mainmenu02_padding_right_frame_0, 4, 59},
        // Campaign map.
        {"map", &L::map_frame_0, 800, 600},
        {"map_level 0", &L::map_level_frame_0, 86, 93},
        {"map_level 1", &L::map_level_frame_1, 86, 93},
        {"map_level 2", &L::map_level_frame_2, 86, 93},
        {"map_level 3", &L::map_level_frame_3, 71, 70},
        {"map_flow", &L::map_flow_frame_0, 9, 8},
        {"map_close 0", &L::map_close_frame_0, 16, 21},
        {"map_close 1", &L::map_close_frame_1, 16, 21},
        // Briefing backdrop, laid out on the 800 x 600 design screen.
        {"mission_objectives_background", &L::mission_objectives_background_frame_0, 800, 600},
    };
    for (const Sized& row : rows)
        EXPECT_EQ((std::array<int, 2>{row.slice->width, row.slice->height}), (std::array<int, 2>{row.w, row.h}))
            << row.name;
}

// The menu draws a row's hovered frames with the scale of its normal frame:
// a hovered button must fill the same row, a hovered strip is as wide and
// a little shorter.
TEST(AtlasSizes, HoveredMenuFramesFitTheirRow) {
    const Slice* const buttons[][2] = {{&L::playmenu_play_frame_0, &L::playmenu_play_frame_1},
                                       {&L::mainmenu02_credits_frame_0, &L::mainmenu02_credits_frame_1},
                                       {&L::mainmenu02_quit_frame_0, &L::mainmenu02_quit_frame_1}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b[1]->width, b[0]->width);
        EXPECT_EQ(b[1]->height, b[0]->height);
    }
    const Slice* const strips[][2] = {{&L::playmenu_padding_left_frame_0, &L::playmenu_padding_left_frame_1},
                                      {&L::playmenu_padding_right_frame_0, &L::playmenu_padding_right_frame_1},
                                      {&L::mainmenu02_padding_left_frame_0, &L::mainmenu02_padding_left_frame_1},
                                      {&L::mainmenu02_padding_right_frame_0, &L::mainmenu02_padding_right_frame_1}};
    for (const auto& s : strips) {
        EXPECT_EQ(s[1]->width, s[0]->width);
        EXPECT_LT(s[1]->height, s[0]->height);
        EXPECT_GT(s[1]->height, 0);
    }
}

// --- How the comic frame pieces look and join ---

enum class Side { Left, Right, Top, Bottom };

// The pixels along one side of an untrimmed picture, the first `count` of
// them (all when count is 0).
std::vector<Rgba> Edge(const Slice& s, Side side, int count = 0) {
    const bool vertical = side == Side::Left || side == Side::Right;
    const int length = count ? count : vertical ? s.height : s.width;
    std::vector<Rgba> out;
    for (int i = 0; i < length; ++i) {
        switch (side) {
        case Side::Left: out.push_back(Untrimmed(s, 0, i)); break;
        case Side::Right: out.push_back(Untrimmed(s, s.width - 1, i)); break;
        case Side::Top: out.push_back(Untrimmed(s, i, 0)); break;
        case Side::Bottom: out.push_back(Untrimmed(s, i, s.height - 1)); break;
        }
    }
    return out;
}

// Neighbouring pixels across a seam: the same coverage and, where both are
// clearly visible, the same colour, up to a little smoothing.
bool Joins(const std::vector<Rgba>& a, const std::vector<Rgba>& b, std::string& why) {
    if (a.size() != b.size()) {
        why = "edges of different lengths";
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        bool same = std::abs(a[i][3] - b[i][3]) <= 12;
        if (a[i][3] > 64 && b[i][3] > 64)
            for (int c = 0; c < 3; ++c) same = same && std::abs(a[i][c] - b[i][c]) <= 32;
        if (!same) {
            why = "pixel " + std::to_string(i) + " differs";
            return false;
        }
    }
    return true;
}

struct Seam {
    const char* name;
    const Slice* a;
    Side sideOfA;
    const Slice* b;
    Side sideOfB;
    int count;  // 0: the whole side
};

TEST(AtlasComicFrames, NeighbouringPiecesJoinWithoutASeam) {
    const Seam seams[] = {
        {"bubble top left / top", &L::bubble_left_top_frame_0, Side::Right, &L::bubble_top_frame_0, Side::Left, 0},
        {"bubble top / top right", &L::bubble_top_frame_0, Side::Right, &L::bubble_right_top_frame_0, Side::Left, 0},
        {"bubble top left / left", &L::bubble_left_top_frame_0, Side::Bottom, &L::bubble_left_frame_0, Side::Top, 0},
        {"bubble left / bottom left", &L::bubble_left_frame_0, Side::Bottom, &L::bubble_left_bottom_frame_0, Side::Top, 0},
        {"bubble top right / right", &L::bubble_right_top_frame_0, Side::Bottom, &L::bubble_right_frame_0, Side::Top, 0},
        {"bubble right / bottom right", &L::bubble_right_frame_0, Side::Bottom, &L::bubble_right_bottom_frame_0,
         Side::Top, 0},
        {"bubble bottom left / tail", &L::bubble_left_bottom_frame_0, Side::Right, &L::bubble_out_frame_0, Side::Left,
         24},
        {"bubble tail / bottom", &L::bubble_out_frame_0, Side::Right, &L::bubble_bottom_frame_0, Side::Left, 24},
        {"bubble bottom / bottom right", &L::bubble_bottom_frame_0, Side::Right, &L::bubble_right_bottom_frame_0,
         Side::Left, 0},
        {"caption top left / top", &L::caption_left_top_frame_0, Side::Right, &L::caption_top_frame_0, Side::Left, 0},
        {"caption top / top right", &L::caption_top_frame_0, Side::Right, &L::caption_right_top_frame_0, Side::Left, 0},
        {"caption top left / left", &L::caption_left_top_frame_0, Side::Bottom, &L::caption_left_frame_0, Side::Top, 0},
        {"caption left / bottom left", &L::caption_left_frame_0, Side::Bottom, &L::caption_left_bottom_frame_0,
         Side::Top, 0},
        {"caption top right / right", &L::caption_right_top_frame_0, Side::Bottom, &L::caption_right_frame_0,
         Side::Top, 0},
        {"caption right / bottom right", &L::caption_right_frame_0, Side::Bottom, &L::caption_right_bottom_frame_0,
         Side::Top, 0},
        {"caption bottom left / bottom", &L::caption_left_bottom_frame_0, Side::Right, &L::caption_bottom_frame_0,
         Side::Left, 0},
        {"caption bottom / bottom right", &L::caption_bottom_frame_0, Side::Right, &L::caption_right_bottom_frame_0,
         Side::Left, 0},
    };
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    for (const Seam& seam : seams) {
        std::string why;
        EXPECT_TRUE(Joins(Edge(*seam.a, seam.sideOfA, seam.count), Edge(*seam.b, seam.sideOfB, seam.count), why))
            << seam.name << ": " << why;
    }
}

struct Border {
    const char* name;
    const Slice* slice;
    Side inner;  // the side that faces the text
};

const Border BorderPieces[] = {
    {"bubble_top", &L::bubble_top_frame_0, Side::Bottom},
    {"bubble_bottom", &L::bubble_bottom_frame_0, Side::Top},
    {"bubble_left", &L::bubble_left_frame_0, Side::Right},
    {"bubble_right", &L::bubble_right_frame_0, Side::Left},
    {"caption_top", &L::caption_top_frame_0, Side::Bottom},
    {"caption_bottom", &L::caption_bottom_frame_0, Side::Top},
    {"caption_left", &L::caption_left_frame_0, Side::Right},
    {"caption_right", &L::caption_right_frame_0, Side::Left},
};

constexpr Rgba OpaqueWhite{255, 255, 255, 255};

bool IsInk(const Rgba& p) { return p[3] == 255 && p[0] < 48 && p[1] < 48 && p[2] < 48; }

// The game stretches a border along its length, so every line across it
// must be the same: a white body toward the text, then a black rim.
TEST(AtlasComicFrames, BordersAreUniformAlongTheirLengthWithABlackRim) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    for (const Border& border : BorderPieces) {
        SCOPED_TRACE(border.name);
        const Slice& s = *border.slice;
        const bool across = border.inner == Side::Top || border.inner == Side::Bottom;  // profile runs down
        const int length = across ? s.width : s.height, depth = across ? s.height : s.width;
        const auto at = [&](int along, int into) {  // into = 0 at the inner side
            const bool reversed = border.inner == Side::Bottom || border.inner == Side::Right;
            const int d = reversed ? depth - 1 - into : into;
            return across ? Untrimmed(s, along, d) : Untrimmed(s, d, along);
        };
        bool ink = false;
        for (int into = 0; into < depth; ++into) {
            for (int along = 1; along < length; ++along) ASSERT_EQ(at(along, into), at(0, into)) << into;
            ink |= IsInk(at(0, into));
        }
        EXPECT_EQ(at(0, 0), OpaqueWhite);
        EXPECT_TRUE(ink);
    }
}

// The text is drawn in black on the insides.
TEST(AtlasComicFrames, InsidesAreOpaqueWhite) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    for (const Slice* s : {&L::bubble_inside_frame_0, &L::caption_inside_frame_0})
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) ASSERT_EQ(Untrimmed(*s, x, y), OpaqueWhite) << x << "," << y;
}

// The tail hangs below the bottom border's rim and ends at the left, toward
// the speaker, who stands below and left of the bubble.
TEST(AtlasComicFrames, TailPointsDownLeftTowardTheSpeaker) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const Slice& tail = L::bubble_out_frame_0;
    int lowest = -1, lowestRight = -1;  // the lowest visible row and its rightmost pixel
    for (int y = 0; y < tail.height; ++y)
        for (int x = 0; x < tail.width; ++x)
            if (Untrimmed(tail, x, y)[3] > 128) {
                if (y > lowest) lowest = y, lowestRight = -1;
                lowestRight = std::max(lowestRight, x);
            }
    EXPECT_GE(lowest, tail.height - 6);
    EXPECT_LT(lowestRight, tail.width / 3);
}

// Each marker frame stands with its foot on the map point it is drawn
// around (the picture's offset from the point, turned into a position in it).
TEST(AtlasMapMarkers, FramesStandOnTheirMapPoint) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const struct {
        const Slice* slice;
        int x, y;
    } feet[] = {{&L::map_level_frame_0, 36, 54},
                {&L::map_level_frame_1, 35, 52},
                {&L::map_level_frame_2, 40, 59},
                {&L::map_level_frame_3, 13, 60}};
    for (const auto& foot : feet) {
        int strongest = 0;
        for (int dy = -2; dy <= 0; ++dy)
            for (int dx = -1; dx <= 0; ++dx)
                strongest = std::max<int>(strongest, Untrimmed(*foot.slice, foot.x + dx, foot.y + dy)[3]);
        EXPECT_GT(strongest, 200) << foot.x << "," << foot.y;
    }
}

// The briefing writes black lines from (323, 111) down in steps of 16: the
// backdrop under them must be light.
TEST(AtlasBriefing, TextColumnLiesOnALightSheet) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const Slice& s = L::mission_objectives_background_frame_0;
    for (int line = 0; line < 25; ++line)
        for (int x = 323; x < 760; x += 19) {
            const int y = 111 + 16 * line + 5;
            const Rgba p = Untrimmed(s, x, y);
            const int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            EXPECT_GT(luma, 170) << x << "," << y;
        }
}

}  // namespace
