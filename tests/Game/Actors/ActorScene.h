// A running level built in code for the actor tests: a Game drawn through
// the headless renderer once per step, the game's sounds going to an
// in-memory submix tree, and helpers that lay out targets and water and
// look at what was played and drawn. The shared generator starts every
// test as the program starts it and is put back after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Common/SpriteRenderer.h"
#include "Game/Actors/WaterBody.h"
#include "Game/Game.h"
#include "Game/GameFixture.h"
#include "Game/Headless.h"
#include "Game/Missions/GameSoundFixture.h"
#include "Game/Renderer.h"
#include "Game/WorldFixture.h"

// A test actor that bleeds.
class Bleeder : public TestActor {
public:
    BloodColor blood = BloodColor::None;

    Bleeder(ActorType type_, BodyMaterial material, Vector2 position, BloodColor blood_)
        : TestActor(type_, material, position), blood(blood_)
    {
    }
    BloodColor bloodColor() const override { return blood; }
};

class ActorScene : public GameSoundTree {
protected:
    Game level;
    HeadlessRenderer headless{renderer};

    // One fixed step and its frame.
    void step() { headless.step(level); }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            step();
        }
    }
    // Steps until the condition holds (checked after each step), at most
    // `limit` steps; the number of steps taken, or -1 when it never held.
    int stepUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (condition()) {
                return i;
            }
        }
        return -1;
    }

    // An actor of the type with a centred w x h box at p in the map's moving
    // bodies and an energy of `energy`.
    TestActor& addTarget(ActorType type, BodyMaterial material, Vector2 p, float w = 20.0f, float h = 20.0f,
                         float energy = 1.0f)
    {
        TestActor& actor = Spawn<TestActor>(level, type, material, p);
        actor.energy.value = energy;
        actor.body.addBox(w, h);
        level.map.add(&actor.body);
        return actor;
    }

    // The same for a creature that bleeds.
    Bleeder& addBleeder(ActorType type, BodyMaterial material, Vector2 p, BloodColor blood, float w = 20.0f,
                        float h = 20.0f)
    {
        Bleeder& actor = Spawn<Bleeder>(level, type, material, p, blood);
        actor.body.addBox(w, h);
        level.map.add(&actor.body);
        return actor;
    }

    // A static body of water (or land, a raft's material...) covering the box.
    WaterBody& addWater(Box box, BodyMaterial material = BodyMaterial::DeepWater)
    {
        WaterBody& body = Spawn<WaterBody>(level, level, Vector2{box.x, box.y}, material);
        body.body.addBox(0.0f, 0.0f, box.w, box.h);
        body.place();
        return body;
    }

    // The sprites the actor queues now, without drawing a frame.
    std::vector<Sprite> drawnBy(Actor& actor)
    {
        SpriteRenderer::Pass& pass = headless.sprites.passes[0];
        pass.queue.clear();
        actor.render();
        std::vector<Sprite> sprites = pass.queue;
        pass.queue.clear();
        return sprites;
    }

    // Whether some voice of the game submix plays a member of the set.
    bool played(SoundSet set) const
    {
        for (const AudioSubmix::Channel& channel : game.voices) {
            if (channel.generation == 0) {
                continue;
            }
            for (uint64_t i = 0; i < set.count; ++i) {
                if (channel.sound == bankIndex(set.ids[i])) {
                    return true;
                }
            }
        }
        return false;
    }

    // Live actors of a concrete class.
    template <typename T>
    std::vector<T*> all() const
    {
        std::vector<T*> found;
        for (const auto& actor : level.actors) {
            if (T* t = dynamic_cast<T*>(actor.get())) {
                found.push_back(t);
            }
        }
        return found;
    }

    bool alive(const void* actor) const { return Alive(level, actor); }

    // The step length of the level's clock.
    float dt() const { return level.timer.stepLength(); }
};

// The draws a fresh copy of the shared generator would give next.
class DrawsAhead {
public:
    DrawsAhead() : state(Random::state128) {}
    uint32_t raw() { return Random::next(state); }
    float uniform() { return static_cast<float>(raw() / 4294967295.0); }
    // Whether the shared generator has made exactly the draws taken here.
    bool caughtUp() const
    {
        return state.x == Random::state128.x && state.y == Random::state128.y && state.z == Random::state128.z &&
               state.w == Random::state128.w;
    }

private:
    Random::Xorshift128 state;
};
