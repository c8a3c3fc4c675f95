/*
 * Checks how WaterState classifies a point from the water bodies covering it, with one case per
 * kind of ground. A raft over deep water clears deep, shallow and in-water, while deep and shallow
 * together set both. Each case then updates twice more: once at the same point, to show the entry
 * times hold, and once below the bodies, to show every flag, time and raft pointer resets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ActorScene.h"
#include "Game/Actors/WaterState.h"

TEST_F(ActorScene, WaterStateTellsRaftDeepAndShallowApart)
{
    const struct {
        const char* ground;
        std::vector<BodyMaterial> bodies;  // each covering the point
        bool onRaft, deep, shallow, inWater;
    } cases[] = {
        {"dry land", {}, false, false, false, false},
        {"deep water", {BodyMaterial::DeepWater}, false, true, false, true},
        {"shallow water", {BodyMaterial::ShallowWater}, false, false, true, true},
        {"a raft over deep water", {BodyMaterial::DeepWater, BodyMaterial::Raft}, true, false, false, false},
        {"deep and shallow", {BodyMaterial::DeepWater, BodyMaterial::ShallowWater}, false, true, true, true},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        // Each case moves 1000 units right, so bodies added by earlier cases, which stay in the
        // map, never cover this case's point.
        x += 1000.0f;
        Actor* raft = nullptr;
        for (const BodyMaterial material : c.bodies) {
            // The point (x, 500) lies inside this body, and the later point (x, 800) lies outside
            // it.
            WaterBody& body = addWater({x - 50.0f, 450.0f, 100.0f, 100.0f}, material);
            // Keeps the last Raft body added, or null when there is none; this is the pointer
            // state.raft must match.
            raft = material == BodyMaterial::Raft ? &body : raft;
        }
        WaterState state;
        state.update(level.map, {x, 500.0f}, 3.0f);
        EXPECT_EQ(state.onRaft, c.onRaft);
        EXPECT_EQ(state.raft, raft);
        EXPECT_EQ(state.deep, c.deep);
        EXPECT_EQ(state.shallow, c.shallow);
        EXPECT_EQ(state.inWater, c.inWater);
        // The entry time is the time of the first update in water (3), and -1 while dry.
        EXPECT_EQ(state.waterSince, c.inWater ? 3.0f : -1.0f);

        // Entry times hold while it stays, and clear once it leaves.
        state.update(level.map, {x, 500.0f}, 4.0f);
        EXPECT_EQ(state.waterSince, c.inWater ? 3.0f : -1.0f);
        EXPECT_EQ(state.raftSince, c.onRaft ? 3.0f : -1.0f);
        state.update(level.map, {x, 800.0f}, 5.0f);
        EXPECT_FALSE(state.onRaft || state.deep || state.shallow || state.inWater);
        EXPECT_EQ(state.waterSince, -1.0f);
        EXPECT_EQ(state.raft, nullptr);
    }
}
