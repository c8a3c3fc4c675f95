// The front-end screens' fit of the 800 x 600 design screen into a logical
// screen: s = min(w / 800, h / 600), the rest split evenly as bars; a
// design point p shows at offset + p x s. With s not above 0 the screens
// draw and find nothing.
#pragma once

#include <algorithm>

#include "Common/Vector2.h"

struct DesignFit {
    static constexpr Vector2 Design = {800.0f, 600.0f};

    float scale = 0.0f;
    Vector2 offset;

    static DesignFit of(Vector2 screen)
    {
        DesignFit fit;
        fit.scale = std::min(screen.x / Design.x, screen.y / Design.y);
        fit.offset = (screen - Design * fit.scale) * 0.5f;
        return fit;
    }
    bool usable() const { return scale > 0.0f; }
    Vector2 toScreen(Vector2 p) const { return offset + p * scale; }
    Vector2 toDesign(Vector2 p) const { return (p - offset) / scale; }
};
