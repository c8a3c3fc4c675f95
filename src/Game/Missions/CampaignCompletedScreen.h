// The picture after the campaign's final level, over a black backdrop.
#pragma once

#include "Common/Vector2.h"
#include "Data/Slice.h"

struct Renderer;

class CampaignCompletedScreen {
public:
    const Slice* picture = nullptr;
    float start = 0.0f;  // real seconds when it opened; set and read by the frame loop

    // Takes the picture.
    void load();
    // The backdrop, and the picture centred across at 1/2.6 of the height.
    void render(const Renderer& renderer, Vector2 screenSize, float now) const;
};

extern CampaignCompletedScreen campaignCompleted;
