/*
 * Loads each built-in level into a game, reports the levels whose trigger links name no trigger,
 * and builds each level's waypoint graph.
 */
#include "Game/LevelCheck.h"

#include <fmt/format.h>

#include "Data/LevelData.h"
#include "Game/Game.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/Triggers.h"

namespace {

bool FollowsATrigger(Class type)
{
    return type == Class::TriggerWin || type == Class::TriggerLose || type == Class::TriggerLogicalNot ||
           type == Class::TriggerDelay || type == Class::TriggerSwitch;
}

bool NamesATrigger(const LevelData& level, int32_t id)
{
    // The first object with the id decides; a later object sharing that id is not looked at.
    for (const LevelData::Object& object : level.objects)
        if (object.id == id) return IsTriggerClass(object.type);
    return false;
}

} // namespace

int CountUnresolvedTriggerLinks(const LevelData& level)
{
    int count = 0;
    for (const LevelData::Object& object : level.objects) {
        if (!FollowsATrigger(object.type)) continue;
        const int32_t id = object.i(PropertyName::LinkTrigger, 0);
        // A link of 0, which is also the default when the property is unset, or any value below it
        // means no link and is not counted.
        if (id > 0 && !NamesATrigger(level, id)) ++count;
    }
    return count;
}

std::vector<std::string> CheckLevels(Game& game)
{
    std::vector<std::string> unresolved;
    for (int i = 0; i < getLevelDataCount(); ++i) {
        const LevelData& level = getLevelData(i);
        // Each level starts from an empty game with its own map size, and the final clear leaves
        // no level's actors behind.
        game.clear();
        game.map.size = level.playableSize;
        CampaignRoster roster;  // fresh recruits for the level's player starts
        LoadLevelActors(game, level, roster);
        if (const int n = CountUnresolvedTriggerLinks(level); n > 0)
            unresolved.push_back(fmt::format("{} {} UNRESOLVED", level.fileName, n));
        game.map.buildSearchNodes();
    }
    game.clear();
    return unresolved;
}
