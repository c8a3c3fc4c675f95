// Campaigns: the ordered steps the player goes through (missions, each
// played in one level, and scenes, each a cutscene in a headquarters level)
// and the path of the campaign map on which the levels appear.
#pragma once

#include <string_view>
#include <vector>

#include "Common/Vector2.h"

struct CampaignItem {
    std::string_view level;     // the level's file name without ".xml"
    std::string_view cutscene;  // what a scene plays; empty otherwise
    // Its level is entered to play the cutscene instead of a mission.
    bool scene = false;
    // The search for the next item to open stops here.
    bool opening = false;
    // Entering it shows the mission objectives screen first.
    bool mission = false;
};

struct Campaign {
    std::string_view name;
    std::vector<CampaignItem> items;  // in play order
    float markerScale = 0.75f;        // of the level markers on the campaign map
    // Control points of the map path's spline, in the 800 x 600 map.
    std::vector<Vector2> mapPoints;
};

// "morlicet", the campaign the game plays, then "developer"; built by
// static initialisation.
extern const std::vector<Campaign> campaignData;

// The campaign the game plays, whose progress and roster it keeps.
constexpr std::string_view mainCampaign = "morlicet";

// The first campaign whose name equals the text byte for byte, or null.
const Campaign* FindCampaign(std::string_view name);
