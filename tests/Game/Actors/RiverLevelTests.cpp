// The river level as the loader makes it: its river flows along its marks,
// flotsam drifts down it, and the raft stays on the water.
#include <gtest/gtest.h>

#include "Data/LevelData.h"
#include "Game/Actors/FloatingObject.h"
#include "Game/Actors/Raft.h"
#include "Game/Actors/River.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/LevelEntry.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/GameSoundFixture.h"
#include "Game/Renderer.h"

#include "LevelObjects.h"

namespace {

// Each test starts from a cleared game holding the actors of level "grass-2-01". The map is sized
// before the actors are loaded, and search nodes are built only once all of them are in.
class RiverLevel : public GameSoundTree {
protected:
    HeadlessRenderer headless{renderer};
    Game game;

    void SetUp() override
    {
        GameSoundTree::SetUp();
        const LevelData& level = getLevelData(FindLevel("grass-2-01"));
        CampaignRoster roster;
        game.clear();
        game.map.size = level.playableSize;
        LoadLevelActors(game, level, roster);
        game.map.buildSearchNodes();
    }
};

} // namespace

TEST_F(RiverLevel, TheRiverCarriesItsFlotsamAndTheRaftStaysOnTheWater)
{
    const std::vector<River*> rivers = All<River>(game);
    const std::vector<Raft*> rafts = All<Raft>(game);
    const std::vector<FloatingObject*> flotsam = All<FloatingObject>(game);
    ASSERT_EQ(rivers.size(), 1u);
    ASSERT_EQ(rafts.size(), 1u);
    ASSERT_EQ(flotsam.size(), 17u);
    // The loader links the one raft to the level's single river, and the loop below checks the
    // same for each floating object.
    EXPECT_EQ(rafts[0]->rivers, rivers);
    EXPECT_NE(rivers[0]->firstMark, nullptr);

    std::vector<Vector2> starts;
    for (const FloatingObject* f : flotsam) {
        EXPECT_EQ(f->rivers, rivers);
        starts.push_back(f->body.getPosition());
    }
    // The river's segments are checked only after one step, because they are built during its
    // think and not when the level is loaded.
    headless.step(game);
    EXPECT_GT(rivers[0]->segments.size(), 1u);

    Raft& raft = *rafts[0];
    // For 600 steps the raft's own blocking check must never find its body blocked at the place
    // where it stands.
    for (int i = 0; i < 600; ++i) {
        headless.step(game);
        ASSERT_FALSE(raft.blockingCheck.isBodyBlocked(raft.body.getPosition(), raft.body)) << "step " << i;
    }
    int drifted = 0;
    for (size_t i = 0; i < flotsam.size(); ++i) {
        bool present = false;
        for (const auto& actor : game.actors) {
            present = present || actor.get() == flotsam[i];
        }
        // An object counts as drifted if it has left game.actors or has moved from its start. The
        // presence test comes first, so the pointer of a removed object is never read.
        drifted += !present || flotsam[i]->body.getPosition() != starts[i] ? 1 : 0;
    }
    EXPECT_GT(drifted, 0);
}
