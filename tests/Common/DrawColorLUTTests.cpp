// Colour look-up tables: the identity cube, fades between tables and
// reading table files.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Common/ColorLUT.h"
#include "DrawHarness.h"

namespace {

// A ColorLUT of `count` one-pixel-high tables of two pixels, held on the
// CPU only; table i is filled with colour `levels[i]`.
ColorLUT SmallTables(std::vector<uint8_t> levels)
{
    // Tables sit one after another in `tables`; for levels {0, 255} that is four colours, two per
    // table.
    ColorLUT lut;
    lut.size = {2, 1};
    lut.count = int(levels.size());
    for (const uint8_t v : levels)
        lut.tables.insert(lut.tables.end(), 2, Color{v, v, v, v});
    // The shown pixels start as a copy of table 0, so index 0 is current.
    lut.pixels.assign(2, lut.tables[0]);
    return lut;
}

} // namespace

TEST(DrawColorLUT, IdentityCubeMapsEachLevelToItself)
{
    const std::vector<Color> table = IdentityColorTable();
    // Thirty-two 32 × 32 slices laid side by side, one per blue level, give 1024 × 32 texels.
    ASSERT_EQ(table.size(), 1024u * 32u);
    auto at = [&](int x, int y) { return table[size_t(y) * 1024 + size_t(x)]; };
    struct Case {
        int r, g, b;
        Color want;
    } const cases[] = {
        {0, 0, 0, {0, 0, 0, 255}},
        {31, 31, 31, {255, 255, 255, 255}},
        {1, 0, 0, {8, 0, 0, 255}},          // 8.23 rounds down
        {0, 2, 16, {0, 16, 132, 255}},      // 16.45 and 131.61
        {15, 17, 30, {123, 140, 247, 255}}, // 123.39, 139.84, 246.77
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(32 * c.b + c.r, c.g), c.want) << c.r << " " << c.g << " " << c.b;
}

TEST(DrawColorLUT, FadeBlendsTowardTheTargetAndArrivesExactly)
{
    ColorLUT lut = SmallTables({0, 255});
    // The index moves to the target at once, while the shown pixels change only through advance.
    lut.fade(1, 2.0f);
    EXPECT_EQ(lut.index, 1);
    // advance returns true when the shown pixels changed and need uploading; 0.5 of 2 seconds
    // blends 255 × 0.25.
    EXPECT_TRUE(lut.advance(0.5f)); // a quarter of the way: 63.75, whole part 63
    EXPECT_EQ(lut.pixels[0], (Color{63, 63, 63, 63}));
    // fadeTime holds the seconds still left: 2 − 0.5.
    EXPECT_FLOAT_EQ(lut.fadeTime, 1.5f);
    // Each step blends from the current pixels by step / remaining, here 0.75 / 1.5 of the way
    // from 63 to 255.
    EXPECT_TRUE(lut.advance(0.75f)); // half of what is left: 63 + 96 = 159
    EXPECT_EQ(lut.pixels[1], (Color{159, 159, 159, 159}));
    // The last step uses up all that is left, so the pixels land on the target values.
    EXPECT_TRUE(lut.advance(0.75f)); // the fade ends on target
    EXPECT_EQ(lut.pixels[0], (Color{255, 255, 255, 255}));
    EXPECT_EQ(lut.fadeTime, 0.0f);
    // Once the fade is over, advance reports no change, even with no time passed.
    EXPECT_FALSE(lut.advance(0.1f)) << "nothing left to upload";
    EXPECT_FALSE(lut.advance(0.0f));
}

TEST(DrawColorLUT, ZeroLengthFadeSwitchesAtTheNextUpdate)
{
    // A zero or negative length copies the target at once and marks it dirty; the next advance
    // uploads it, and later ones report nothing.
    for (const float seconds : {0.0f, -3.0f}) {
        ColorLUT lut = SmallTables({10, 20});
        lut.fade(1, seconds);
        EXPECT_EQ(lut.pixels[0], (Color{20, 20, 20, 20}));
        EXPECT_TRUE(lut.dirty);
        EXPECT_TRUE(lut.advance(0.0f)) << "uploaded once";
        EXPECT_FALSE(lut.advance(0.016f));
    }
}

TEST(DrawColorLUT, FadeToAMissingOrTheCurrentTableIsIgnored)
{
    // With two tables, 5, 2 and −1 name no table, and 0 is already current; none of them starts a
    // fade or changes the pixels.
    for (const int index : {5, 2, -1, 0}) {
        ColorLUT lut = SmallTables({10, 20});
        lut.fade(index, 1.0f);
        EXPECT_EQ(lut.index, 0) << index;
        EXPECT_EQ(lut.fadeTime, 0.0f) << index;
        EXPECT_FALSE(lut.advance(0.5f)) << index;
        EXPECT_EQ(lut.pixels[0], (Color{10, 10, 10, 10})) << index;
    }
}

TEST(DrawColorLUT, TableFilesLoadAndAShortRawFileIsReportedAndUsedAsFarAsItGoes)
{
    REQUIRE_DISPLAY();
    // Two 4 x 2 tables: the first of 0x11, the second of 0x22.
    const size_t tableBytes = 4 * 2 * 4;
    // 64 bytes: two tables of 4 × 2 texels at four bytes each.
    const std::string full = std::string(tableBytes, '\x11') + std::string(tableBytes, '\x22');
    ScratchFolder folder;
    WriteBytes(folder / "tables.lz4", Lz4Block(full.data(), full.size()));
    WriteBytes(folder / "tables.raw", full);
    // 54 bytes, ten short of the 64 two tables need.
    WriteBytes(folder / "short.raw", std::string(2 * tableBytes - 10, '\x55'));

    ColorLUT lut;
    std::string log;
    std::vector<Color> afterLz4, afterShort, shownAfterLz4;
    RunDrawFrames(64, 64, {[&] {
                               // The last argument selects the table to show; the check below
                               // expects table 1's texels.
                               lut.load(folder / "tables.lz4", {4, 2}, 2, 1);
                               afterLz4 = lut.tables;
                               shownAfterLz4 = lut.pixels;
                           },
                           [&] {
                               // Loaded first so the tables hold the full 0x11 / 0x22 data before
                               // the short file is read over them.
                               lut.load(folder / "tables.raw", {4, 2}, 2, 0);
                               testing::internal::CaptureStderr();
                               // The short file fills only its 54 bytes; the test expects the rest
                               // of the tables to keep their old bytes and one line on stderr.
                               lut.load(folder / "short.raw", {4, 2}, 2, 0);
                               log = testing::internal::GetCapturedStderr();
                               afterShort = lut.tables;
                               lut.destroy();
                           }});
    ASSERT_EQ(afterLz4.size(), 16u);
    EXPECT_EQ(afterLz4[0], (Color{0x11, 0x11, 0x11, 0x11}));
    EXPECT_EQ(afterLz4[15], (Color{0x22, 0x22, 0x22, 0x22}));
    EXPECT_EQ(shownAfterLz4, std::vector<Color>(8, Color{0x22, 0x22, 0x22, 0x22})) << "index 1 is shown";

    EXPECT_EQ(log, fmt::format("Colour LUTs: {} is 54 bytes, expected 64\n", (folder / "short.raw").string()));
    ASSERT_EQ(afterShort.size(), 16u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(afterShort.data());
    // Byte 53 is the last one the short file supplied.
    EXPECT_EQ(bytes[53], 0x55);
    for (int i = 54; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0x22) << "byte " << i << " keeps what the tables held";
    EXPECT_EQ(GfxErrorsText(), "");
}
