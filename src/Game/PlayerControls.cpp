/*
 * Turns one frame of keyboard and mouse input into commands for the controlled unit, keeps a unit
 * under control and works out where the camera should look. updateController releases a unit whose
 * energy fell below zero. When no unit is held, it picks the first living recruit without a
 * leader, after a 2.6 game-second wait once a camera target exists this level. update handles aim,
 * walking, clicks on units, boarding and squad keys, shooting and grenades, in that order, once
 * per frame. getCameraTarget sets the flag that updateController reads, and resetForLevel clears
 * it together with the pick wait.
 */
#include "Game/PlayerControls.h"

#include <cmath>

#include "Common/Event.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Camera.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/PlayerController.h"

PlayerControls playerControls;

namespace {

constexpr float OrderInterval = 0.13f;  // seconds between repeated walk orders
// With two keys held diagonally, the goal lies 250 units along each axis, about 354 units away.
constexpr float OrderReach = 250.0f;    // units ahead of the unit per axis
constexpr float AutoPickWait = 2.6f;    // game seconds before a lost unit is replaced
constexpr float GroupRadius = 700.0f;   // members farther away do not pull the camera

bool HeldEither(const Input& input, KeyCode a, KeyCode b)
{
    return input.held(a) || input.held(b);
}

// The first unit the player may take: a living recruit that follows no one.
Controllable* FirstLeader(Game& game)
{
    // Actors are walked in the game's list order, so the earliest qualifying recruit wins.
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        if (actor->actorType() != ActorType::Recruit) {
            continue;
        }
        // A failed cast counts as having no leader, so such an actor still goes on to the energy
        // check.
        const auto* recruit = dynamic_cast<const Recruit*>(actor.get());
        if (recruit && recruit->leader) {
            continue;
        }
        const Energy* energy = actor->getEnergy();
        // A unit at exactly zero energy is never picked here, while updateController releases only
        // below zero, so such a unit stays controlled but is not chosen.
        if (energy != nullptr && energy->get() > 0.0f) {
            return actor->asControllable();
        }
    }
    return nullptr;
}

// Offers a left click at the world point to the units there, in the map's
// order; true when one took it.
bool OfferClick(Game& game, Vector2 point)
{
    // The first unit whose onClick returns true ends the offer, so units later in the list never
    // see the click.
    for (Body* body : game.map.getAt(point)) {
        if (body->owner == nullptr) {
            continue;
        }
        Controllable* unit = body->owner->asControllable();
        if (unit != nullptr && unit->onClick()) {
            return true;
        }
    }
    return false;
}

} // namespace

void PlayerControls::updateController(Game& game, PlayerController& controller)
{
    // While a unit is held, nothing is picked. A unit released here is replaced at the earliest on
    // the next call.
    if (controller.player != nullptr) {
        const Energy* energy = controller.player->getEnergy();
        if (energy != nullptr && energy->get() < 0.0f) {
            controller.setPlayer(nullptr);
        }
        return;
    }
    const float t = game.timer.time;
    // Before any camera target exists this level, the pick happens at once.
    if (hasCameraTarget) {
        // The player lost a unit during this level: wait before choosing.
        if (autoPickTime == 0.0f) {
            autoPickTime = t;
            return;
        }
        // Example: the first call with no unit at t = 10 stores 10; calls at 11 and 12.6 return,
        // and one at 12.7 picks.
        if (!(t > autoPickTime + AutoPickWait)) {
            return;
        }
    }
    // When no recruit qualifies, the reset to 0 means the next call starts a fresh wait.
    controller.setPlayer(FirstLeader(game));
    autoPickTime = 0.0f;
}

void PlayerControls::update(Game& game, PlayerController& controller, const Input& input, const Camera& camera,
                            float now)
{
    // With no unit, aim, walk state and click state keep their old values.
    Controllable* unit = controller.player;
    if (unit == nullptr) {
        return;
    }
    controller.aimAt(camera.screenToGame(input.mouse));

    const bool right = HeldEither(input, KeyCode::D, KeyCode::RIGHT);
    const bool left = HeldEither(input, KeyCode::A, KeyCode::LEFT);
    const bool down = HeldEither(input, KeyCode::S, KeyCode::DOWN);
    const bool up = HeldEither(input, KeyCode::W, KeyCode::UP);
    // Opposite keys cancel. D and A together give x = 0, and D with W gives (1, -1), up being
    // negative y.
    const Vector2 direction = {(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (down ? 1.0f : 0.0f) - (up ? 1.0f : 0.0f)};
    const bool movingNow = right || left || down || up;
    if (movingNow) {
        // -1 means no order since the keys were last released, so the first frame with a key held
        // orders at once.
        const bool due = lastOrderTime == -1.0f || now > lastOrderTime + OrderInterval;
        const bool turned = direction.x != lastDirection.x || direction.y != lastDirection.y;
        const Body* body = unit->getBody();
        // A unit without a body gets no order, and lastOrderTime is not advanced, so the order
        // goes out once a body exists.
        if ((due || turned) && body != nullptr) {
            // Example: a body at (100, 100) with D held is sent to (350, 100).
            controller.goTo(body->getPosition() + direction * OrderReach);
            lastOrderTime = now;
        }
    } else {
        // coast goes out only on the frame the keys are released, not on every idle frame.
        if (moving) {
            controller.coast();
        }
        lastOrderTime = -1.0f;
    }
    moving = movingNow;
    lastDirection = direction;

    // Clicks are offered before shooting is decided, so a press that a unit takes suppresses fire
    // in this same frame.
    for (const Event& event : input.events) {
        if (event.type == EventType::MouseDown && event.button == MouseButtons::Left
            && OfferClick(game, camera.screenToGame(event.position))) {
            clickedUnit = true;
        }
    }
    // Each key-down event acts once: E leaves any vehicle and then requests boarding on the same
    // frame.
    for (const Event& event : input.events) {
        if (event.type != EventType::KeyDown) {
            continue;
        }
        if (event.key == KeyCode::E) {
            unit->leaveVehicle();
            unit->requestBoarding();
        } else if (event.key == KeyCode::T) {
            unit->splitSquad();
        }
    }
    // clickedUnit lasts until a frame samples the left button up, so holding after a click on a
    // unit never fires.
    const bool leftHeld = HasButton(input.mouseButtons, MouseButtons::Left);
    if (!leftHeld) {
        clickedUnit = false;
    }

    // Fire stops outside Playing, with the button up, or after a click taken by a unit. Outside
    // Playing, grenades are skipped too.
    if (game.state != GameState::Playing || !leftHeld || clickedUnit) {
        if (controller.isShooting()) {
            controller.stopShooting();
        }
        if (game.state != GameState::Playing) {
            return;
        }
    } else if (!controller.isShooting()) {
        controller.startShooting();
    }

    // Each release event of SPACE or the right button throws once, so two releases in one frame
    // throw twice.
    for (const Event& event : input.events) {
        const bool spaceUp = event.type == EventType::KeyUp && event.key == KeyCode::SPACE;
        const bool rightUp = event.type == EventType::MouseUp && event.button == MouseButtons::Right;
        if (spaceUp || rightUp) {
            controller.throwGrenade();
        }
    }
}

bool PlayerControls::getCameraTarget(PlayerController& controller, Vector2& target)
{
    // Without a unit or body, the last stored target is handed out unchanged.
    if (controller.player != nullptr && controller.player->getBody() != nullptr) {
        const Vector2 p = controller.player->getBody()->getPosition();
        Vector2 sum;
        int count = 0;
        for (Controllable* member : controller.player->getControlGroup()) {
            const Body* body = member != nullptr ? member->getBody() : nullptr;
            if (body == nullptr) {
                continue;
            }
            const Vector2 q = body->getPosition();
            // Example: unit at (0, 0), members at (0, 0), (100, 0) and (900, 0): the last is too
            // far, and the target becomes (50, 0).
            if (std::hypot(q.x - p.x, q.y - p.y) < GroupRadius) {
                sum += q;
                ++count;
            }
        }
        if (count > 0) {
            cameraTarget = sum / static_cast<float>(count);
            hasCameraTarget = true;
        }
    }
    // target is written even when the flag is false, and then holds whatever cameraTarget last
    // was.
    target = cameraTarget;
    return hasCameraTarget;
}

void PlayerControls::resetForLevel()
{
    // cameraTarget is kept and only the validity flag is cleared, so the first pick of a new level
    // needs no wait.
    autoPickTime = 0.0f;
    hasCameraTarget = false;
}
