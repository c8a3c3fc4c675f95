// Spoken lines as a short stack of subtitles: "Name: text", the name in the
// speaker's colour. New lines fade in and slide up into the bottom line; a
// full stack pushes its top line out; every line fades out after a while.
#pragma once

#include "Common/SpriteRenderer.h"
#include "Common/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

struct TextureFont;

struct SubtitleDisplay {
    struct Speaker {
        std::string name;
        int id = 0;
        Color color = {255, 255, 255, 255}; // red, green and blue are used
    };

    struct Subtitle {
        std::string speakerName;
        int speakerId = 0;
        Color speakerColor;
        std::string text;
        int slot = -1;             // line of the stack, -1 once it has left
        bool fadingOut = false;
        double lastUpdate = 0.0;
        bool fadeInDone = false;
        bool fadeOutDone = false;
        bool moveDone = false;
        double start = 0.0;        // when it was added
        double fadeInStart = 0.0;
        double fadeOutStart = -1.0; // -1 until the fade-out starts
        double moveStart = 0.0;
        int opacity = 0;           // 0 .. 255
        float moveOffset = 1.0f;   // 1: a line below its resting place; 0: in place
    };

    // Every fade and slide takes this long, in seconds.
    static constexpr double AnimationTime = 0.2;

    std::vector<Subtitle> subtitles;
    float displayTime = 4.0f;      // seconds a line stays before it fades out
    int lineCount = 3;             // lines in the stack
    std::vector<int> slots;        // subtitle index in each line, -1 for a free line

    void add(const Speaker& speaker, std::string_view text, double now);
    // Advances fades and slides and drops finished lines; once per frame.
    void update(double now);
    void render(Vector2 position, TextureFont& font, Layer layer) const;
    // Whether a current subtitle has the speaker's id (names are not compared).
    bool showing(const Speaker& speaker) const;
    void clear();
};
