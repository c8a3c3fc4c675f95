// The map's point, box, radius and segment queries, the radius query for
// one kind of owner, the blocking tests made of them and the nearest-target
// search (by a filter that names the kind it takes and by one that does not)
// against straightforward versions of them (each repeat found by a linear
// search of the result, every moving body tested in list order), on a
// random world that keeps changing: static bodies across sector lines,
// bodies of several boxes, owners of several bodies, moving bodies listed
// twice or also filed as static, bodies moved, given new boxes or a new
// material, taken out and put back, sent far away or to no place at all,
// and the map cleared and filled again. Small queries and large ones, which
// read the moving bodies differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "Common/Random.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/Targetting.h"
#include "WorldFixture.h"

namespace {

bool Listed(const std::vector<Body*>& list, const Body* body)
{
    return std::find(list.begin(), list.end(), body) != list.end();
}

std::vector<Body*> StraightTouchingBox(const Map& map, Vector2 corner, float w, float h)
{
    std::vector<Body*> result;
    std::vector<IVector2> sectors;
    map.classifyBox({corner.x, corner.y, w, h}, sectors);
    for (IVector2 sector : sectors) {
        if (const std::vector<Body*>* list = map.getSectorContents(sector)) {
            for (Body* body : *list) {
                if (BodyUtil::bodyBoxOverlapping(*body, corner, w, h) && !Listed(result, body)) {
                    result.push_back(body);
                }
            }
        }
    }
    for (Body* body : map.dynamicBodies) {
        if (BodyUtil::bodyBoxOverlapping(*body, corner, w, h)) {
            result.push_back(body);
        }
    }
    return result;
}

std::vector<Body*> StraightAt(const Map& map, Vector2 p)
{
    std::vector<Body*> result;
    if (const std::vector<Body*>* list = map.getSectorContents(map.classifyPoint(p))) {
        for (Body* body : *list) {
            if (BodyUtil::pointInBody(*body, p) && !Listed(result, body)) {
                result.push_back(body);
            }
        }
    }
    for (Body* body : map.dynamicBodies) {
        if (BodyUtil::pointInBody(*body, p)) {
            result.push_back(body);
        }
    }
    return result;
}

std::vector<Body*> StraightInRadius(const Map& map, Vector2 centre, float r)
{
    std::vector<Body*> result;
    for (Body* body : StraightTouchingBox(map, centre - Vector2{r, r}, 2.0f * r, 2.0f * r)) {
        const Vector2 at = body->getPosition();
        for (const Box& box : body->boxes) {
            if (GameGeometry::CircleIntersectingBox(centre.x, centre.y, r, {at.x + box.x, at.y + box.y, box.w, box.h})) {
                if (!Listed(result, body)) {
                    result.push_back(body);
                }
                break;
            }
        }
    }
    return result;
}

bool StraightOnLine(const Body& body, Vector2 a, Vector2 b)
{
    return body.boxes.end() != std::find_if(body.boxes.begin(), body.boxes.end(), [&](const Box& box) {
               const Vector2 at = body.getPosition() + Vector2{box.x, box.y};
               return GameGeometry::LineIntersectingRectangle(a.x, a.y, b.x, b.y, at.x, at.y, at.x + box.w, at.y + box.h);
           });
}

std::vector<Body*> StraightOnLine(const Map& map, Vector2 a, Vector2 b)
{
    std::vector<Body*> result;
    std::vector<IVector2> sectors;
    map.classifyLine(a, b, sectors);
    for (IVector2 sector : sectors) {
        if (const std::vector<Body*>* list = map.getSectorContents(sector)) {
            for (Body* body : *list) {
                if (!Listed(result, body) && StraightOnLine(*body, a, b)) {
                    result.push_back(body);
                }
            }
        }
    }
    for (Body* body : map.dynamicBodies) {
        if (!Listed(result, body) && StraightOnLine(*body, a, b)) {
            result.push_back(body);
        }
    }
    return result;
}

Actor* StraightNearestTarget(const Map& map, Vector2 centre, float radius, const TargetFilter& filter)
{
    std::vector<Actor*> owners;
    for (const Body* body : StraightInRadius(map, centre, radius)) {
        if (body->owner && std::find(owners.begin(), owners.end(), body->owner) == owners.end()) {
            owners.push_back(body->owner);
        }
    }
    Actor* best = nullptr;
    float bestDistance = 0.0f;
    for (Actor* owner : owners) {
        const Body* body = owner->getBody();
        if (!body) {
            continue;
        }
        const float d = GameGeometry::DistanceSquared(centre, body->getPosition());
        if ((!best || d < bestDistance) && filter.acceptTarget(*owner)) {
            best = owner;
            bestDistance = d;
        }
    }
    return best;
}

// Whether some body of the list other than `ignored` blocks for the check.
bool StraightBlocked(const MapBlockingCheck& check, const std::vector<Body*>& bodies, const Body* ignored = nullptr)
{
    return std::any_of(bodies.begin(), bodies.end(),
                       [&](const Body* body) { return body != ignored && check.isMaterialBlocking(body->material); });
}

bool StraightBodyBlocked(const Map& map, const MapBlockingCheck& check, Vector2 position, const Body& body)
{
    return std::any_of(body.boxes.begin(), body.boxes.end(), [&](const Box& box) {
        return StraightBlocked(check, StraightTouchingBox(map, position + Vector2{box.x, box.y}, box.w, box.h), &body);
    });
}

// The listed bodies whose owners are of the kinds.
std::vector<Body*> OwnedBy(const std::vector<Body*>& bodies, ActorKinds kinds)
{
    std::vector<Body*> result;
    std::copy_if(bodies.begin(), bodies.end(), std::back_inserter(result),
                 [&](const Body* body) { return body->owner && (KindBit(body->owner->actorType()) & kinds) != 0; });
    return result;
}

// Takes the brains right of x = 300 and leaves the sheep, which it can tell
// before any geometry; it may name the one kind it takes, so that a search
// reads the brains alone.
class BrainsOnTheRight : public TargetFilter {
public:
    bool namesItsKind = true;

    explicit BrainsOnTheRight(bool namesItsKind_) : namesItsKind(namesItsKind_) {}

    ActorKinds kinds() const override { return namesItsKind ? KindBit(ActorType::Brain) : anyKind; }
    bool couldAccept(Actor& actor) const override { return actor.actorType() == ActorType::Brain; }
    bool acceptTarget(Actor& actor) const override
    {
        return couldAccept(actor) && actor.getBody()->getPosition().x > 300.0f;
    }
};

// A world of random bodies in a game's map, and the draws that change it.
struct ChangingWorld {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    std::vector<std::unique_ptr<TestActor>> actors;
    std::vector<std::unique_ptr<Body>> extraBodies;  // second bodies of some actors, and ownerless ones
    std::vector<Body*> statics;
    std::vector<Body*> moving;
    Random::Xorshift128 random;

    float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Random::next(random) / 4294967295.0); }
    Vector2 point() { return {uniform(-400.0f, 1900.0f), uniform(-400.0f, 1900.0f)}; }
    size_t below(size_t n) { return Random::next(random) % n; }

    BodyMaterial material()
    {
        constexpr BodyMaterial some[3] = {BodyMaterial::Solid, BodyMaterial::Creature, BodyMaterial::Vehicle};
        return some[below(3)];
    }

    Body& makeBody(bool ownerless)
    {
        const ActorType type = below(2) == 0 ? ActorType::Brain : ActorType::Sheep;
        if (ownerless || (!actors.empty() && below(5) == 0)) {
            // A second body of an earlier actor, or a body of no one.
            Actor* owner = ownerless ? nullptr : actors[below(actors.size())].get();
            extraBodies.push_back(std::make_unique<Body>(owner, material(),
                                                         std::make_unique<MotionModelLinear>(point(), 0.0f)));
            return *extraBodies.back();
        }
        actors.push_back(std::make_unique<TestActor>(type, material(), point()));
        return actors.back()->body;
    }

    void addBoxes(Body& body, float largest)
    {
        for (size_t n = 1 + below(3); n > 0; --n) {
            body.addBox(uniform(-largest, 0.0f), uniform(-largest, 0.0f), uniform(0.0f, largest), uniform(0.0f, largest));
        }
    }

    ChangingWorld()
    {
        Map& map = game->map;
        for (int i = 0; i < 120; ++i) {
            Body& body = makeBody(i % 10 == 9);
            addBoxes(body, i % 4 == 0 ? 600.0f : 60.0f);
            map.addStatic(&body);
            statics.push_back(&body);
        }
        for (int i = 0; i < 150; ++i) {
            Body& body = makeBody(i % 15 == 14);
            addBoxes(body, 50.0f);
            map.add(&body);
            moving.push_back(&body);
        }
        for (size_t i = 0; i < 6; ++i) {
            map.add(moving[i * 7]);  // listed twice
        }
        for (const auto& body : extraBodies) {
            if (map.bodySectors.count(body.get()) != 0) {
                map.add(body.get());  // filed as static and listed as moving
                break;
            }
        }
    }

    // Moves a few bodies, and now and then gives one another box or material,
    // or takes one out and puts it back at the end of the list.
    void change()
    {
        if (below(20) == 0) {
            moving[below(moving.size())]->addBox(uniform(-80.0f, 0.0f), uniform(-80.0f, 0.0f), uniform(0.0f, 80.0f),
                                                  uniform(0.0f, 80.0f));
        }
        for (int i = 0; i < 5; ++i) {
            Body* body = moving[below(moving.size())];
            if (below(2) == 0) {
                body->setPosition(point());
            } else {
                body->motion->setSpeed(uniform(0.0f, 3000.0f));
                body->motion->setGoal(point());
                body->motion->move(1.0f / 60.0f);
            }
        }
        if (below(8) == 0) {
            Body* body = moving[below(moving.size())];
            game->map.remove(body);
            game->map.add(body);
        }
        if (below(10) == 0) {
            Body* body = moving[below(moving.size())];
            body->material = material();
            body->changed();
        }
    }

    // Empties the map and files every body again, the moving ones in a new order.
    void refill()
    {
        Map& map = game->map;
        map.clear();
        for (Body* body : statics) {
            map.addStatic(body);
        }
        for (size_t i = moving.size(); i > 0; --i) {
            map.add(moving[i - 1]);
        }
    }
};

} // namespace

TEST(WorldMapReference, QueriesMatchTheStraightforwardVersionsAsTheWorldChanges)
{
    ChangingWorld world;
    const Map& map = world.game->map;
    const BrainsOnTheRight filter(true);
    const BrainsOnTheRight unnamedFilter(false);
    const auto any = [](const Body&) { return true; };
    MapBlockingCheck check(&world.game->map);
    check.addBlockingMaterial(BodyMaterial::Vehicle);
    check.addBlockingMaterial(BodyMaterial::Solid);
    int blocked = 0;
    int found = 0;
    Body& wanderer = *world.moving[3];
    for (int q = 0; q < 3000; ++q) {
        world.change();
        switch (q) {
        case 600: wanderer.setPosition({std::numeric_limits<float>::quiet_NaN(), 100.0f}); break;
        case 900: wanderer.setPosition({1.0e12f, -1.0e12f}); break;
        case 1000: wanderer.setPosition({6000.0f, 5000.0f}); break;
        case 1200: wanderer.setPosition({500.0f, 500.0f}); break;
        case 2000: world.refill(); break;
        default: break;
        }
        const bool large = q % 3 == 0;
        const Vector2 p = world.point();
        const float w = q % 10 == 0 ? 0.0f : world.uniform(0.0f, large ? 500.0f : 60.0f);
        const float h = world.uniform(0.0f, large ? 500.0f : 60.0f);
        const float r = q % 10 == 1 ? 0.0f : world.uniform(0.0f, large ? 400.0f : 50.0f);
        const Vector2 b = large ? world.point() : p + Vector2{world.uniform(-90.0f, 90.0f), world.uniform(-90.0f, 90.0f)};

        const std::vector<Body*> touching = map.getTouchingBox(p, w, h);
        ASSERT_EQ(touching, StraightTouchingBox(map, p, w, h)) << "box query " << q;
        ASSERT_EQ(map.getInRadius(p, r), StraightInRadius(map, p, r)) << "radius query " << q;
        ASSERT_EQ(map.getOnLine(p, b), StraightOnLine(map, p, b)) << "segment query " << q;
        ASSERT_EQ(map.getAt(p), StraightAt(map, p)) << "point query " << q;
        ASSERT_EQ(check.isPointBlocked(p), StraightBlocked(check, StraightAt(map, p))) << "point test " << q;
        ASSERT_EQ(check.isRadiusBlocked(p, r), StraightBlocked(check, StraightInRadius(map, p, r))) << "radius test " << q;
        ASSERT_EQ(check.isLineBlocked(p, b), StraightBlocked(check, StraightOnLine(map, p, b))) << "segment test " << q;
        const Body& mover = *world.moving[q % world.moving.size()];
        ASSERT_EQ(check.isBodyBlocked(p, mover), StraightBodyBlocked(map, check, p, mover)) << "placement test " << q;
        blocked += check.isBodyBlocked(p, mover) ? 1 : 0;
        // Every owner is a brain or a sheep: the two kinds' bodies are all but the ownerless ones.
        const ActorKinds kinds = q % 2 == 0 ? KindBit(ActorType::Sheep) : KindBit(ActorType::Sheep) | KindBit(ActorType::Brain);
        ASSERT_EQ(map.getInRadius(p, r, kinds, any), OwnedBy(StraightInRadius(map, p, r), kinds))
            << "radius query of kinds " << q;
        Actor* const nearest = StraightNearestTarget(map, p, r, filter);
        ASSERT_EQ(Targetting::findNearestTarget(*world.game, p, r, filter), nearest) << "target search " << q;
        ASSERT_EQ(Targetting::findNearestTarget(*world.game, p, r, unnamedFilter), nearest) << "target search " << q;
        found += touching.empty() ? 0 : 1;
    }
    EXPECT_GT(found, 1500) << "most box queries should find something";
    EXPECT_GT(blocked, 300) << "placements should be blocked now and then";
    EXPECT_LT(blocked, 2700) << "and free now and then";
}
