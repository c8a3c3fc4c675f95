// The levels won in a campaign, and the campaign questions the map and the
// frame loop ask of it: which items are map levels, what comes next, which
// level is the last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Data/Campaigns.h"

struct CampaignProgress {
    std::vector<std::string> levels; // finished level names, in the order won, no duplicates

    bool hasFinishedLevel(std::string_view level) const;
    // Appends the name unless it is there already.
    void finishLevel(std::string_view level);
};

// The progress of the campaign being played.
extern CampaignProgress campaignProgress;

namespace Progress {

// The campaign's items that are no scenes, in campaign order.
std::vector<const CampaignItem*> LevelsForMap(const Campaign& campaign);

// The item after the last finished level in campaign order: the next level
// with skipScenes, else the next level or opening scene; null when the
// campaign ends first. With nothing finished, the first level (skipScenes)
// or the first item.
const CampaignItem* NextOpeningItem(const CampaignProgress& progress, const Campaign& campaign,
                                    bool skipScenes);

// The last item that is no scene; null when there is none.
const CampaignItem* FinalLevel(const Campaign& campaign);

bool IsFinalLevel(const Campaign& campaign, std::string_view level);

} // namespace Progress
