// Where the briefing writes its lines on the 800 x 600 design screen. The
// mission objectives screen lays its text out by these numbers, and the
// asset generator rules the briefing's paper by them, so that every line
// of text sits on a rule.
#pragma once

namespace BriefingLayout {

constexpr float TextX = 323.0f;       // left edge of the lines
constexpr float FirstLineY = 111.0f;  // top of the first line
constexpr float LineStep = 16.0f;     // from one line's top to the next
constexpr float TextSize = 12.0f;     // of the comic font
// The comic font's baseline lies its line height below the line top: 50 at
// its design size of 50, so one text size below the top.
constexpr float ComicBaselinePerSize = 1.0f;

// The baseline of line i (from 0), where its rule lies.
constexpr float Baseline(int i) { return FirstLineY + TextSize * ComicBaselinePerSize + LineStep * float(i); }

}  // namespace BriefingLayout
