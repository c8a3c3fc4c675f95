// The briefing's paper is ruled where the mission objectives screen writes
// its lines: a rule on every line's baseline, plain paper between them.
#include "Data/AtlasTexture.h"
#include "Data/BriefingLayout.h"
#include "Generated/Fonts.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using AtlasTexture::Rgba;

const Slice& Paper() { return Slices::legacy::mission_objectives_background_frame_0; }

// The rules are drawn in a light blue on cream paper.
bool IsRule(const Rgba& p) { return p[2] > p[0] + 20; }

// The rows a rule may take: the baseline's own row.
int RuleRow(int line) { return static_cast<int>(std::floor(BriefingLayout::Baseline(line))); }

TEST(BriefingPaper, TheLayoutsBaselineIsTheComicFontsOwn) {
    EXPECT_FLOAT_EQ(BriefingLayout::ComicBaselinePerSize, font_comic50.lineHeight / font_comic50.size);
}

TEST(BriefingPaper, EveryLineOfTextSitsOnARuleWithPaperBetween) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    ASSERT_EQ(Paper().width, 800);
    ASSERT_EQ(Paper().height, 600);
    const int lines = 24;  // the sheet holds more than a briefing ever has (title, objectives, squad)
    for (int line = 0; line < lines; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const int row = RuleRow(line);
        for (int x = static_cast<int>(BriefingLayout::TextX); x < 740; x += 40) {
            EXPECT_TRUE(IsRule(AtlasTexture::Untrimmed(Paper(), x, row))) << "no rule at x " << x << ", y " << row;
            for (int above = 1; above < static_cast<int>(BriefingLayout::LineStep); ++above)
                EXPECT_FALSE(IsRule(AtlasTexture::Untrimmed(Paper(), x, row - above)))
                    << "a rule at x " << x << ", y " << row - above << " between the lines";
        }
    }
}

}  // namespace
