// Bodies: an actor's boxes, owner, material and motion model. The map
// indexes bodies; every collision, sight, blocking and water question is a
// question about bodies and their materials.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/Vector2.h"
#include "Game/MotionModel.h"

class Actor;
class MovingIndex;

// What a body is made of; blocking checks are sets of these.
enum class BodyMaterial : uint8_t {
    None = 0,  // effects and decals; blocks nothing
    Recruit = 1,
    Creature = 2,
    FloatingObject = 3,
    Robot = 4,
    Building = 5,
    LaserTurret = 6,
    Saucer = 7,
    Barrel = 8,
    Solid = 9,
    Vehicle = 10,
    Prop = 11,  // blocks nothing
    Missile = 12,
    Marker = 13,
    Raft = 14,
    DeepWater = 15,
    ShallowWater = 16,
    Land = 17,  // only rafts may not cross it
    Mine = 18,
    Border = 19,
};

// The surface under a point or the kind of thing a shot hit; chooses effects.
enum class Material : uint8_t {
    None = 0,
    Road = 1,
    Grass = 3,
    Water = 4,
    Airfield = 6,
    Snow = 8,
    Sand = 9,
    Robot = 12,
    Creature = 14,
    Sheep = 15,
    Recruit = 16,
};

class Body {
public:
    std::vector<Box> boxes;  // relative to the position; may be empty
    Actor* owner = nullptr;  // not owned
    // The map's index files moving bodies by material: changing that of a
    // body the map lists as moving calls changed(), as a move does.
    BodyMaterial material = BodyMaterial::None;
    std::unique_ptr<MotionModel> motion;  // holds the position
    // The map's index of moving bodies while it lists this body, and whether
    // the body moved since the index last filed it; both kept by the index.
    MovingIndex* movingIndex = nullptr;
    bool movedSinceFiled = false;

    // A static model at (0, 0).
    Body(Actor* owner_, BodyMaterial material_);
    // Takes the model and stops it, so a new body does not start moving.
    Body(Actor* owner_, BodyMaterial material_, std::unique_ptr<MotionModel> motion_);

    // The map holds pointers to bodies: they stay where they were built.
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    Vector2 getPosition() const { return motion->getPosition(); }
    void setPosition(Vector2 p) { motion->setPosition(p); }

    // Stops the model and removes all boxes.
    void reset();
    void addBox(float x, float y, float w, float h) { addBox(Box{x, y, w, h}); }
    void addBox(Box box)
    {
        boxes.push_back(box);
        changed();
    }
    // A box of w by h centred on the position.
    void addBox(float w, float h) { addBox(Box{-w / 2.0f, -h / 2.0f, w, h}); }

    // The position or the boxes changed: a listing index hears of it once
    // until it files the body again.
    void changed();

    // The smallest box holding all boxes, at the position; (0, 0, 0, 0)
    // without boxes.
    Box getBoundingBox() const;
};

// The position of an actor's body; the actor must have one.
Vector2 PositionOf(Actor* actor);

namespace BodyUtil {

// p lies in some box at the body position (half-open on both axes).
bool pointInBody(const Body& body, Vector2 p);
// Some box at the body position overlaps (corner, w, h) with positive area.
bool bodyBoxOverlapping(const Body& body, Vector2 corner, float w, float h);

} // namespace BodyUtil
