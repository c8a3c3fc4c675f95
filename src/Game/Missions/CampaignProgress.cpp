/*
 * Keeps the finished level names as a plain list searched linearly. Campaign questions are
 * answered by scanning the campaign's items, each of which is either a level or a scene, and some
 * scenes are marked opening. NextOpeningItem finds the last finished level by its position in the
 * campaign, not by the order it was won in, and looks forward from there.
 */
#include "Game/Missions/CampaignProgress.h"

#include <algorithm>

CampaignProgress campaignProgress;

bool CampaignProgress::hasFinishedLevel(std::string_view level) const
{
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void CampaignProgress::finishLevel(std::string_view level)
{
    // A level finished twice keeps its first place in the win order.
    if (!hasFinishedLevel(level))
        levels.emplace_back(level);
}

namespace Progress {

namespace {

// Index of the last level item whose level is finished; -1 when none is.
int LastFinishedLevel(const CampaignProgress& progress, const Campaign& campaign)
{
    // For items [A, scene, B, C] with A and C finished, this returns 3.
    for (int i = static_cast<int>(campaign.items.size()) - 1; i >= 0; --i) {
        const CampaignItem& item = campaign.items[static_cast<size_t>(i)];
        if (!item.scene && progress.hasFinishedLevel(item.level))
            return i;
    }
    return -1;
}

// The first item from index on that is a level, or (unless skipScenes) an
// opening scene.
const CampaignItem* FirstOpening(const Campaign& campaign, size_t from, bool skipScenes)
{
    for (size_t i = from; i < campaign.items.size(); ++i) {
        const CampaignItem& item = campaign.items[i];
        // A scene not marked opening is always passed over, and an opening scene is only returned
        // when skipScenes is false.
        if (!item.scene || (!skipScenes && item.opening))
            return &item;
    }
    return nullptr;
}

} // namespace

std::vector<const CampaignItem*> LevelsForMap(const Campaign& campaign)
{
    std::vector<const CampaignItem*> levels;
    for (const CampaignItem& item : campaign.items) {
        if (!item.scene)
            levels.push_back(&item);
    }
    return levels;
}

const CampaignItem* NextOpeningItem(const CampaignProgress& progress, const Campaign& campaign,
                                    bool skipScenes)
{
    // The empty-progress check only saves the scan; the scan itself would also give -1.
    const int last = progress.levels.empty() ? -1 : LastFinishedLevel(progress, campaign);
    if (last >= 0)
        return FirstOpening(campaign, static_cast<size_t>(last) + 1, skipScenes);
    if (campaign.items.empty())
        return nullptr;
    // Without skipScenes, the first item is returned even if it is a scene not marked opening.
    return skipScenes ? FirstOpening(campaign, 0, true) : &campaign.items.front();
}

const CampaignItem* FinalLevel(const Campaign& campaign)
{
    const auto found = std::find_if(campaign.items.rbegin(), campaign.items.rend(),
                                    [](const CampaignItem& item) { return !item.scene; });
    return found == campaign.items.rend() ? nullptr : &*found;
}

bool IsFinalLevel(const Campaign& campaign, std::string_view level)
{
    const CampaignItem* last = FinalLevel(campaign);
    return last && last->level == level;
}

} // namespace Progress
