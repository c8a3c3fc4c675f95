// Debug shapes land in the debug interface's background draw list at the
// right places and in the right colours.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <algorithm>
#include <cfloat>

#include "Common/GeometryRenderer.h"

namespace {

// Starts inverted so the first vertex sets every side; if no vertex matches, FLT_MAX / −FLT_MAX
// remain and every ExpectBounds fails.
struct Bounds {
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
};

// A debug-interface frame whose background list collects the shapes.
class DrawGeometry : public testing::Test {
protected:
    void SetUp() override
    {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {800, 600};
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // The font atlas is built before NewFrame, which Dear ImGui needs before drawing any text.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
        // ratio is static and shared by all tests, so it is reset both here and in TearDown.
        GeometryRenderer::ratio = 1.0f;
    }
    void TearDown() override
    {
        GeometryRenderer::ratio = 1.0f;
        // The frame begun in SetUp is ended before the context is destroyed.
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    static ImDrawList& list() { return *ImGui::GetBackgroundDrawList(); }

    // The extent of the vertices drawn in exactly this colour.
    static Bounds ColourBounds(Color c)
    {
        // Only vertices of exactly this packed colour count, so shapes of other colours in the
        // list do not widen the bounds.
        const ImU32 packed = IM_COL32(c.r, c.g, c.b, c.a);
        Bounds b;
        for (const ImDrawVert& v : list().VtxBuffer)
            if (v.col == packed) {
                b.x0 = std::min(b.x0, v.pos.x);
                b.y0 = std::min(b.y0, v.pos.y);
                b.x1 = std::max(b.x1, v.pos.x);
                b.y1 = std::max(b.y1, v.pos.y);
            }
        return b;
    }

    static void ExpectBounds(const Bounds& got, float x0, float y0, float x1, float y1, float slack)
    {
        EXPECT_NEAR(got.x0, x0, slack);
        EXPECT_NEAR(got.y0, y0, slack);
        EXPECT_NEAR(got.x1, x1, slack);
        EXPECT_NEAR(got.y1, y1, slack);
    }
};

constexpr Color Yellow = {255, 255, 0, 255};

} // namespace

TEST_F(DrawGeometry, LineAndCrossSpanTheirEndsDividedByTheRatio)
{
    GeometryRenderer::line({10, 20}, {110, 20}, Yellow);
    // Slack 2.5 covers the line's 2-unit thickness and the smoothing fringe.
    ExpectBounds(ColourBounds(Yellow), 10, 19, 110, 21, 2.5f); // 2 units thick, and the smoothing fringe
    // The draw list is emptied so the point is measured on its own.
    list()._ResetForNewFrame();

    GeometryRenderer::ratio = 2.0f;
    // Ratio 2 divides (200, 100) to (100, 50), and the arms reach 8 / 2 = 4 each way.
    GeometryRenderer::point({200, 100}, Yellow);
    ExpectBounds(ColourBounds(Yellow), 96, 46, 104, 54, 2.5f); // (100, 50) +- 8 / 2
}

TEST_F(DrawGeometry, RadiusDrawsACircleOfTheGivenSize)
{
    GeometryRenderer::ratio = 2.0f;
    GeometryRenderer::radius({400, 300}, 60, Yellow);
    // Centre (400, 300) / 2 = (200, 150) and radius 60 / 2 = 30 give 170 to 230 by 120 to 180.
    ExpectBounds(ColourBounds(Yellow), 170, 120, 230, 180, 2.5f);
}

TEST_F(DrawGeometry, SelectFillsAtAQuarterAlphaAndOutlinesInFull)
{
    const Color colour = {0, 200, 100, 200};
    GeometryRenderer::select({50, 60, 100, 40}, colour);
    // The fill alpha is 200 / 4 = 50 and covers exactly x 50 to 150 and y 60 to 100; the
    // full-colour outline reaches one unit beyond.
    ExpectBounds(ColourBounds({0, 200, 100, 50}), 50, 60, 150, 100, 1.0f);
    ExpectBounds(ColourBounds(colour), 49, 59, 151, 101, 1.0f);
}

TEST_F(DrawGeometry, HighlightIsAnOutlineOnly)
{
    GeometryRenderer::highlight({50, 60, 100, 40}, Yellow);
    ExpectBounds(ColourBounds(Yellow), 49, 59, 151, 101, 1.0f);
    // An outline only: the middle of the box is not inside any drawn triangle
    // of its colour, so no vertex lies near it.
    for (const ImDrawVert& v : list().VtxBuffer)
        EXPECT_FALSE(v.pos.x > 60 && v.pos.x < 140 && v.pos.y > 70 && v.pos.y < 90);
}

TEST_F(DrawGeometry, TextSitsOnABackgroundOfItsMeasuredSize)
{
    const Color background = {10, 20, 30, 255};
    GeometryRenderer::text({300, 200}, "status", Yellow, background);
    const ImVec2 size = ImGui::CalcTextSize("status");
    ASSERT_GT(size.x, 0.0f);
    // The background rectangle must match CalcTextSize for the same string, starting at the text's
    // position.
    ExpectBounds(ColourBounds(background), 300, 200, 300 + size.x, 200 + size.y, 0.5f);
    const Bounds ink = ColourBounds(Yellow);
    EXPECT_GE(ink.x0, 300.0f);
    EXPECT_LE(ink.x1, 300.0f + size.x + 0.5f);
}

TEST(DrawGeometryWithoutInterface, CallsDoNothing)
{
    // The test depends on no Dear ImGui context existing; it also checks that no call creates one.
    ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
    GeometryRenderer::line({0, 0}, {1, 1}, Yellow);
    GeometryRenderer::radius({0, 0}, 5, Yellow);
    GeometryRenderer::select({0, 0, 1, 1}, Yellow);
    GeometryRenderer::highlight({0, 0, 1, 1}, Yellow);
    GeometryRenderer::text({0, 0}, "x", Yellow, Yellow);
    GeometryRenderer::point({0, 0}, Yellow);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}
