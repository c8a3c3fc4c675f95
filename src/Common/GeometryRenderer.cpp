/*
 * Immediate debug drawing onto the current ImGui context's background draw list. Each public
 * function fetches the list through Target, maps its positions through At and its colours through
 * Packed, then adds one or two primitives with the shared thickness and rounding. Nothing is
 * stored between calls, and every coordinate goes through the one ratio.
 */
#include "Common/GeometryRenderer.h"

#include <imgui/imgui.h>

namespace GeometryRenderer {

float ratio = 1.0f;

namespace {

constexpr float Thickness = 2.0f;
constexpr float Rounding = 2.0f;

// Null when no ImGui context exists; every drawing function checks for that before touching the
// list.
ImDrawList* Target()
{
    return ImGui::GetCurrentContext() != nullptr ? ImGui::GetBackgroundDrawList() : nullptr;
}

// Caller coordinates are divided by ratio: with ratio 2, (100, 50) lands at (50, 25).
ImVec2 At(Vector2 p) { return {p.x / ratio, p.y / ratio}; }

// Byte channels are scaled to the 0 to 1 range that ImGui packs, so 255 becomes 1.0.
ImU32 Packed(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}); }

} // namespace

void line(Vector2 a, Vector2 b, Color color)
{
    if (ImDrawList* list = Target())
        list->AddLine(At(a), At(b), Packed(color), Thickness);
}

void radius(Vector2 centre, float r, Color color)
{
    // The radius is scaled like the positions, and a segment count of 0 lets ImGui pick one.
    if (ImDrawList* list = Target())
        list->AddCircle(At(centre), r / ratio, Packed(color), 0, Thickness);
}

void select(Box box, Color color)
{
    ImDrawList* list = Target();
    if (list == nullptr)
        return;
    const ImVec2 from = At({box.x, box.y});
    const ImVec2 to = At({box.x + box.w, box.y + box.h});
    Color faint = color;
    // A quarter of the alpha, truncated: 200 gives 50 for the fill, while the outline keeps the
    // full colour.
    faint.a = uint8_t(color.a * 0.25f);
    list->AddRectFilled(from, to, Packed(faint), Rounding, ImDrawFlags_RoundCornersAll);
    list->AddRect(from, to, Packed(color), Rounding, ImDrawFlags_RoundCornersAll, Thickness);
}

void highlight(Box box, Color color)
{
    if (ImDrawList* list = Target())
        list->AddRect(At({box.x, box.y}), At({box.x + box.w, box.y + box.h}), Packed(color), 0.0f,
                      ImDrawFlags_None, Thickness);
}

void text(Vector2 p, const std::string& text, Color textColor, Color backgroundColor)
{
    ImDrawList* list = Target();
    if (list == nullptr)
        return;
    const ImVec2 at = At(p);
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    // The background is sized by the current font's measure of the text, so it fits the label.
    list->AddRectFilled(at, {at.x + size.x, at.y + size.y}, Packed(backgroundColor), Rounding);
    list->AddText(at, Packed(textColor), text.c_str());
}

void point(Vector2 p, Color color)
{
    ImDrawList* list = Target();
    if (list == nullptr)
        return;
    // The half-arm is divided by ratio like the positions, so each diagonal spans 16 caller units
    // whatever the ratio.
    const float d = 8.0f / ratio;
    const ImVec2 c = At(p);
    const ImU32 packed = Packed(color);
    list->AddLine({c.x - d, c.y - d}, {c.x + d, c.y + d}, packed, Thickness);
    list->AddLine({c.x + d, c.y - d}, {c.x - d, c.y + d}, packed, Thickness);
}

} // namespace GeometryRenderer
