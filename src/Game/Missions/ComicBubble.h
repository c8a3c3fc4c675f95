// The speech bubble of a speaking actor: lines split at "|", drawn above
// the speaker as a stretched frame with a tail pointing down at it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Affine2.h"
#include "Common/Vector2.h"
#include "Game/Missions/ComicCaption.h"

struct Renderer;
struct TextureFont;

class ComicBubble {
public:
    // The tail's width: the text area is never narrower.
    static constexpr float MinimumWidth = 51.0f;
    // Seconds a speaker's bubble takes to fade in, and to fade out.
    static constexpr float FadeIn = 0.12f;
    static constexpr float FadeOut = 0.22f;

    std::vector<std::string> lines;  // top first; empty: no bubble

    // The one text as a single line, unsplit.
    void setText(const std::string& text);
    // The text's pieces between the "|"s as lines.
    void setTextWithBreaks(std::string_view text);

    // Draws the bubble for a speaker at `speaker` (in the view's
    // coordinates); nothing without lines.
    void render(const Renderer& renderer, const Affine2& view, Vector2 speaker, float scale, float alpha) const;

    // The text area at scale 1: the widest line, at least the tail's
    // width, by the lines' height.
    Vector2 textSize(const TextureFont& font) const;
    // The opacity of a speaker's bubble t seconds into a talk of the
    // duration (t from 0 to the duration): fading in at the start, out at
    // the end.
    static float talkOpacity(float t, float duration);
    // The text area's lower left corner for a speaker: right of and above it.
    static Vector2 textOrigin(Vector2 speaker, float scale);
    // The ten frame pieces around a text area of `text` (scale 1 units)
    // whose lower left corner is `origin`, in drawing order.
    static std::array<ComicPiece, 10> framePieces(const Renderer& renderer, Vector2 origin, Vector2 text,
                                                  float scale);
};
