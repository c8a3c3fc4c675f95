/*
 * Keeps a short stack of subtitle lines with two views in step: `slots` maps each line of the
 * stack to an index in `subtitles`, and each subtitle records its own line in `slot`. add puts a
 * new subtitle in the line below the lowest occupied one, and scrolls the stack up first when the
 * bottom line is taken. update, called each frame, advances fades and slides, starts the fade-out
 * once displayTime has passed, and removes finished subtitles by swapping the last one into their
 * place. render draws each subtitle as one label whose name part takes the speaker's colour.
 */
#include "Common/Subtitles.h"

#include "Common/TextureFont.h"

#include <utility>

namespace {

// -1 before the start and once done; 0 .. 1 during the animation; 1
// exactly once at its end, which sets `done`.
double Progress(double start, bool& done, double now) {
    // Once `done` is set, later calls return -1, so a finished animation stops writing its value.
    if (done || now < start) {
        return -1.0;
    }
    // For example, with start 10.0 and now 10.05, p = 0.05 / 0.2 = 0.25.
    const double p = (now - start) / SubtitleDisplay::AnimationTime;
    if (p < 1.0) {
        return p;
    }
    done = true;
    return 1.0;
}

// Quadratic ease-in-out.
double Ease(double x) {
    if (x >= 1.0) {
        return 1.0;
    }
    // For example, x 0.25 gives r 0.5 and 0.125, and x 0.75 gives r 1.5 and 1 - 0.25 / 2 = 0.875.
    const double r = 2.0 * x;
    return r < 1.0 ? r * r / 2.0 : 1.0 - (2.0 - r) * (2.0 - r) / 2.0;
}

void StartFadeOut(SubtitleDisplay::Subtitle& subtitle, double now) {
    subtitle.fadingOut = true;
    subtitle.fadeOutStart = now;
}

} // namespace

void SubtitleDisplay::add(const Speaker& speaker, std::string_view text, double now) {
    if (lineCount <= 0) {
        return;
    }
    // `slots` is sized on first use or after lineCount changes, and assign marks every line free.
    if (slots.size() != size_t(lineCount)) {
        slots.assign(size_t(lineCount), -1);
    }
    int slot = 0;
    for (int line = lineCount - 1; line >= 0; --line) {
        if (slots[size_t(line)] >= 0) {
            slot = line + 1;
            break;
        }
    }
    if (slot == lineCount) {
        // Scroll: the top line leaves, the others move up one line.
        if (slots[0] >= 0) {
            Subtitle& top = subtitles[size_t(slots[0])];
            top.slot = -1;
            if (!top.fadingOut) {
                StartFadeOut(top, now);
                top.opacity = 255;
            }
        }
        for (int line = 1; line < lineCount; ++line) {
            const int index = slots[size_t(line)];
            slots[size_t(line - 1)] = index;
            if (index < 0) {
                continue;
            }
            Subtitle& moved = subtitles[size_t(index)];
            moved.slot = line - 1;
            if (!moved.fadingOut) {
                moved.opacity = 255;
            }
            // An offset of 1 draws it where it was, one line lower, and update slides it to 0 over
            // AnimationTime.
            moved.moveOffset = 1.0f;
            moved.moveStart = now;
            moved.moveDone = false;
        }
        slot = lineCount - 1;
    }

    Subtitle subtitle;
    subtitle.speakerName = speaker.name;
    subtitle.speakerId = speaker.id;
    subtitle.speakerColor = speaker.color;
    subtitle.text = std::string(text);
    subtitle.slot = slot;
    subtitle.lastUpdate = now;
    subtitle.start = now;
    subtitle.fadeInStart = now;
    subtitle.moveStart = now;
    // The size before push_back is the new subtitle's index.
    slots[size_t(slot)] = int(subtitles.size());
    subtitles.push_back(std::move(subtitle));
}

void SubtitleDisplay::update(double now) {
    size_t i = 0;
    while (i < subtitles.size()) {
        Subtitle& subtitle = subtitles[i];
        subtitle.lastUpdate = now;
        // Fade-in is applied before fade-out, so during a fade-out the fade-out opacity wins.
        const double fadeIn = Progress(subtitle.fadeInStart, subtitle.fadeInDone, now);
        if (fadeIn >= 0.0) {
            subtitle.opacity = int(255.0 * Ease(fadeIn));
        }
        if (subtitle.fadingOut) {
            const double fadeOut = Progress(subtitle.fadeOutStart, subtitle.fadeOutDone, now);
            if (fadeOut >= 0.0) {
                // Ease(1 - p) takes the opacity from 255 down to 0.
                subtitle.opacity = int(255.0 * Ease(1.0 - fadeOut));
            }
        }
        const double move = Progress(subtitle.moveStart, subtitle.moveDone, now);
        if (move >= 0.0) {
            subtitle.moveOffset = float(1.0 - move);
        }
        // Measured from `start`: a subtitle added at 10 with displayTime 4 starts fading after 14.
        if (!subtitle.fadingOut && now > subtitle.start + displayTime) {
            StartFadeOut(subtitle, now);
        }
        if (subtitle.fadingOut && now - subtitle.fadeOutStart >= AnimationTime) {
            // Remove: free its line and move the last subtitle into its place.
            if (subtitle.slot >= 0) {
                slots[size_t(subtitle.slot)] = -1;
            }
            // When the finished subtitle is last, it is simply popped. Otherwise the last one
            // takes its index, and its line is pointed at i.
            if (i + 1 != subtitles.size()) {
                subtitle = std::move(subtitles.back());
                if (subtitle.slot >= 0) {
                    slots[size_t(subtitle.slot)] = int(i);
                }
            }
            subtitles.pop_back();
            continue; // examine the subtitle moved here
        }
        ++i;
    }
}

void SubtitleDisplay::render(Vector2 position, TextureFont& font, Layer layer) const {
    const float lineHeight = font.height(40.0f);
    std::string line;
    for (const Subtitle& subtitle : subtitles) {
        line = subtitle.speakerName + ": " + subtitle.text;
        const uint8_t alpha = uint8_t(subtitle.opacity);
        Color nameColor = subtitle.speakerColor;
        nameColor.a = alpha;
        Label label;
        label.text = line;
        label.position = {position.x, position.y + (float(subtitle.slot - 1) + subtitle.moveOffset) * lineHeight};
        label.size = 40.0f;
        label.anchor = Anchor::CenterX | Anchor::CenterY;
        label.color = {255, 255, 255, alpha};
        label.layer = layer;
        // The range covers the name and the colon: for "Ann: hi" it is characters 0 .. 3.
        label.ranges = {{0, int(subtitle.speakerName.size()) + 1, nameColor}};
        font.draw(label);
    }
}

bool SubtitleDisplay::showing(const Speaker& speaker) const {
    for (const Subtitle& subtitle : subtitles) {
        if (subtitle.speakerId == speaker.id) {
            return true;
        }
    }
    return false;
}

// Both are emptied, so add sizes `slots` again on its next call.
void SubtitleDisplay::clear() {
    subtitles.clear();
    slots.clear();
}
