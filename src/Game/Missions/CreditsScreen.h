// The credits: a picture and the credit lines scrolling up over a black
// backdrop, starting again from the bottom edge every `height` units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Slice.h"

struct Renderer;

// The credit lines, separated by "|".
extern const std::string_view CreditsText;

class CreditsScreen {
public:
    // Each line takes this many units below the picture.
    static constexpr float LineStep = 42.0f;

    float speed = 26.0f;              // units per second
    float height = 1650.0f;           // the scroll period in units
    const Slice* picture = nullptr;
    std::vector<std::string> lines;
    float start = 0.0f;               // real seconds when the credits opened; set by the frame loop

    // Takes the picture, splits the credits text into lines and reads the
    // speed and the period from the layout "credits". A setting that is
    // missing, or no number, keeps its value.
    void load();
    // Draws the credits scrolled by the real time since the start.
    void render(const Renderer& renderer, Vector2 screenSize, float now) const;
    // Where the picture's top is at that time: the bottom edge at the start,
    // moving up at speed, and back at the bottom every period.
    float scrollTop(float screenHeight, float now) const;
};

// A decimal number read from a catalog text. False, leaving the value,
// when the text is no number or holds anything after it.
bool ReadNumber(std::string_view text, float& value);

extern CreditsScreen credits;
