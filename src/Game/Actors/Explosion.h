// Explosions: everything that blows up makes an Explosion from an
// ExplosionType value, which fixes the damage and its radius, the actor's
// lifetime, the debris, the sound and the picture. The explosion deals its
// damage once, 0.2 to 0.325 s after it appears, to every actor with an
// energy whose body touches its circle, and draws only through the effects
// it starts.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Actors/Debris.h"
#include "Game/Body.h"
#include "Game/FXList.h"
#include "Game/Missions/Sounds.h"

struct Game;

// Chooses one piece's launch for an explosion at a point.
using DebrisMaker = DebrisType (*)(Game& game, Vector2 p);

struct ExplosionType {
    float damage = 0.0f;    // taken from every actor within the radius
    float radius = 0.0f;    // units
    float lifetime = 0.0f;  // seconds until the actor removes itself
    int debrisCount = 0;
    DebrisMaker debrisMaker = nullptr;  // null throws nothing
    SoundSet sounds;
    ExplosionSprite sprite = ExplosionSprite::Boom;
};

// The kinds; each draws its lifetime, then its debris count, then its
// picture, skipping what it fixes.
ExplosionType ExplosionTypeGrenade();
ExplosionType ExplosionTypeBuilding();
ExplosionType ExplosionTypeRobot();
ExplosionType ExplosionTypeCar();
ExplosionType ExplosionTypeTank();
ExplosionType ExplosionTypeSaucer(bool golden);
ExplosionType ExplosionTypeLaserTurret();
ExplosionType ExplosionTypeFurBall();

// Sets off an explosion of the type at p: placed in the map and added to the game.
void Explode(Game& game, Vector2 p, const ExplosionType& type);

class Explosion : public Actor {
public:
    Game& game;
    Body body;  // a square of twice the radius, in the map's moving bodies once placed
    ExplosionType type;
    float startTime = 0.0f;
    float damageDelay = 0.0f;  // 0.2 to 0.325 s
    bool damaged = false;

    // Starts the picture, its smoke ring and flash, the sound and the
    // debris at once.
    Explosion(Game& game_, Vector2 p, const ExplosionType& type_);

    // Enters the body in the map's moving bodies.
    void place();
    // Damages every actor with an energy whose body touches the circle.
    void inflictDamage();

    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::Explosion; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
