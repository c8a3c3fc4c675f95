/*
 * Builds bodies around a motion model that holds their position, tells a listing moving index when
 * they change, and answers box questions. Each box is relative to the body's position, so the
 * bounding box and both BodyUtil tests add that position first.
 */
#include "Game/Body.h"

#include <algorithm>
#include <utility>

#include "Game/Actor.h"
#include "Game/GameGeometry.h"
#include "Game/MovingIndex.h"

Vector2 PositionOf(Actor* actor)
{
    // Dereferences getBody() unchecked, so the actor must have a body.
    return actor->getBody()->getPosition();
}

Body::Body(Actor* owner_, BodyMaterial material_)
    : owner(owner_), material(material_), motion(std::make_unique<MotionModelStatic>())
{
    motion->body = this;
}

Body::Body(Actor* owner_, BodyMaterial material_, std::unique_ptr<MotionModel> motion_)
    : owner(owner_), material(material_), motion(std::move(motion_))
{
    // A null model becomes a static one, so getPosition has a model to ask.
    if (!motion) {
        motion = std::make_unique<MotionModelStatic>();
    }
    motion->body = this;
    motion->stop();
}

void Body::reset()
{
    motion->stop();
    boxes.clear();
    changed();
}

void Body::changed()
{
    // The flag keeps repeated changes before the next filing down to one call to the index, which
    // clears it.
    if (movingIndex && !movedSinceFiled) {
        movedSinceFiled = true;
        movingIndex->moved(this);
    }
}

Box Body::getBoundingBox() const
{
    if (boxes.empty()) {
        return {};
    }
    // Seeding with the first box instead of zeros keeps (0, 0) out of the bounds when no box
    // touches it.
    float left = boxes[0].x;
    float top = boxes[0].y;
    float right = boxes[0].x + boxes[0].w;
    float bottom = boxes[0].y + boxes[0].h;
    for (const Box& box : boxes) {
        left = std::min(left, box.x);
        top = std::min(top, box.y);
        right = std::max(right, box.x + box.w);
        bottom = std::max(bottom, box.y + box.h);
    }
    const Vector2 p = getPosition();
    // Example: boxes (-5, -5, 10, 10) and (0, 0, 20, 4) at position (100, 50) give (95, 45, 25,
    // 10).
    return {p.x + left, p.y + top, right - left, bottom - top};
}

namespace BodyUtil {

bool pointInBody(const Body& body, Vector2 p)
{
    const Vector2 at = body.getPosition();
    for (const Box& box : body.boxes) {
        if (GameGeometry::PointInBox(p.x, p.y, at.x + box.x, at.y + box.y, box.w, box.h)) {
            return true;
        }
    }
    return false;
}

bool bodyBoxOverlapping(const Body& body, Vector2 corner, float w, float h)
{
    const Vector2 at = body.getPosition();
    for (const Box& box : body.boxes) {
        if (GameGeometry::BoxesOverlap(at.x + box.x, at.y + box.y, box.w, box.h, corner.x, corner.y, w, h)) {
            return true;
        }
    }
    return false;
}

} // namespace BodyUtil
