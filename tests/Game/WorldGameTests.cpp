/*
 * Tests Game's deferred actor removal. removeActor only queues an actor. removeMarkedActors then
 * drops it from the actor list and the map, calls destroy once, tells each remaining actor through
 * actorRemoved, clears the player controller's pointer and keeps the survivors in order. Holder
 * records these callbacks and offers hooks that re-enter Game, by queueing removals or spawning
 * actors, in the middle of a pass. The tests use these hooks to check that the pass picks up queue
 * growth and newly added actors in the same call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/Controllable.h"
#include "Game/Game.h"
#include "WorldFixture.h"

namespace {

// Counts its destroy calls, remembers the removals it is told about and
// keeps a pointer to a watched actor, which it must drop when told.
class Holder : public TestActor {
public:
    // Counts destroy calls on this actor.
    int destroyed = 0;
    // Every actor passed to actorRemoved, in call order.
    std::vector<Actor*> told;
    Actor* watched = nullptr;
    // Runs after the bookkeeping above, so a hook may re-enter Game while a removal pass is under
    // way.
    std::function<void(Actor*)> onRemoved;
    std::function<void()> onDestroy;

    // Gives the body a 10 x 10 box so it has an extent once filed in the map.
    Holder() : TestActor(ActorType::None, BodyMaterial::Solid) { body.addBox(10, 10); }

    void destroy() override
    {
        ++destroyed;
        if (onDestroy) {
            onDestroy();
        }
    }
    void actorRemoved(Actor* actor) override
    {
        told.push_back(actor);
        // Clears the pointer before running the hook, so the hook already sees it cleared.
        if (actor == watched) {
            watched = nullptr;
        }
        if (onRemoved) {
            onRemoved(actor);
        }
    }
};

// Only the controlled flag carries state; the other Controllable methods are stubs, so a test can
// see setPlayer and removal switch the flag.
class ControllableHolder : public Holder, public Controllable {
public:
    Body* getBody() override { return &body; }
    Energy* getEnergy() override { return &energy; }
    Controllable* asControllable() override { return this; }
    void goTo(Vector2) override {}
    void aimAt(Vector2) override {}
    void startShooting() override {}
    void stopShooting() override {}
    bool isShooting() const override { return false; }
    void throwGrenade() override {}
    bool onClick() override { return false; }
    std::vector<Controllable*> getControlGroup() override { return {}; }
    bool isControlled() const override { return controlled; }
    void startControlling() override { controlled = true; }
    void stopControlling() override { controlled = false; }
    bool controlled = false;
};

template <typename T = Holder>
T& Spawn(Game& game)
{
    // Casts the returned Actor* back to T, relying on it being the actor just created; the body is
    // filed separately because the tests check map.dynamicBodies.
    T* actor = static_cast<T*>(game.addActor(std::make_unique<T>()));
    game.map.add(&actor->body);
    return *actor;
}

bool Alive(const Game& game, const Actor* actor)
{
    // Compares pointers only and never dereferences them, so it can be asked about an actor that
    // has already been destroyed.
    for (const auto& a : game.actors) {
        if (a.get() == actor) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(WorldGame, RemovalLetsEveryHolderGo)
{
    Game game;
    Holder& watcher = Spawn(game);
    ControllableHolder& unit = Spawn<ControllableHolder>(game);
    Holder& other = Spawn(game);
    watcher.watched = &unit;
    game.playerController.setPlayer(&unit);
    ASSERT_TRUE(unit.controlled);

    game.removeActor(&unit);
    EXPECT_TRUE(Alive(game, &unit)) << "removal waits for the end of the think pass";
    game.removeMarkedActors();

    EXPECT_FALSE(Alive(game, &unit));
    EXPECT_EQ(game.playerController.player, nullptr);
    EXPECT_EQ(watcher.watched, nullptr);
    EXPECT_EQ(watcher.told.size(), 1u);
    EXPECT_EQ(other.told.size(), 1u);
    // The removed unit's body has left the map's list, and the other two bodies stay in order.
    EXPECT_EQ(game.map.dynamicBodies, (std::vector<Body*>{&watcher.body, &other.body}));
    EXPECT_TRUE(game.removalQueue.empty());
    // The others keep their order.
    ASSERT_EQ(game.actors.size(), 2u);
    EXPECT_EQ(game.actors[0].get(), &watcher);
    EXPECT_EQ(game.actors[1].get(), &other);
}

TEST(WorldGame, AnActorRemovedTwiceIsDestroyedOnce)
{
    Game game;
    Holder& a = Spawn(game);
    Holder& b = Spawn(game);
    int destroyedA = 0;
    a.onDestroy = [&] { ++destroyedA; };
    game.removeActor(&a);
    game.removeActor(&a);  // by itself and by another in the same step
    game.removeMarkedActors();
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(b.told, (std::vector<Actor*>{&a}));
    game.removeActor(&a);  // no longer in the list: ignored
    game.removeMarkedActors();
    EXPECT_EQ(game.actors.size(), 1u);
}

TEST(WorldGame, RemovalsQueuedWhileRemovingAreHandledInTheSameCall)
{
    Game game;
    Holder& a = Spawn(game);
    Holder& b = Spawn(game);
    Holder& c = Spawn(game);
    // When a goes, b takes c with it, re-queues a and spawns a new actor.
    Actor* spawned = nullptr;
    // Re-enters Game during a's notification: it queues c and a again and spawns a fresh actor.
    b.onRemoved = [&](Actor* removed) {
        if (removed == &a) {
            game.removeActor(&c);
            game.removeActor(&a);
            spawned = &Spawn(game);
        }
    };
    game.removeActor(&a);
    game.removeMarkedActors();
    EXPECT_FALSE(Alive(game, &a));
    EXPECT_FALSE(Alive(game, &c));
    EXPECT_TRUE(Alive(game, &b));
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(Alive(game, spawned)) << "a new actor is never taken for the removed one";
    EXPECT_TRUE(game.removalQueue.empty());
    // b learns of a and then of c, and of a only once although a was queued twice.
    EXPECT_EQ(b.told, (std::vector<Actor*>{&a, &c}));
}

TEST(WorldGame, ActorsAddedWhileNotifyingAreToldOfLaterRemovals)
{
    Game game;
    Holder& a = Spawn(game);
    Holder& b = Spawn(game);
    Holder* late = nullptr;
    // This actor is spawned during a's destroy, before b's removal is handled, yet it is still
    // told of both a and b.
    a.onDestroy = [&] { late = &Spawn(game); };
    game.removeActor(&a);
    game.removeActor(&b);
    game.removeMarkedActors();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->told, (std::vector<Actor*>{&a, &b}));
    EXPECT_EQ(game.actors.size(), 1u);
}
