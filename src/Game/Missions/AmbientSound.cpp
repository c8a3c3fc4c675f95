/*
 * Plays one ambience sound as an actor. Construction reads the sound, the loop flag, the place and
 * the link ids from the level object, and link turns the ids into a trigger and a host. think
 * starts the sound once the trigger evaluates true and later takes the actor out of the game,
 * while render moves the playing voice to the source each frame. The two free helpers keep the
 * source's place valid as hosts and triggers leave the game, so a sound that followed a removed
 * host stays where that host last was.
 */
#include "Game/Missions/AmbientSound.h"

#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/TriggerBase.h"

Vector2 HostedSoundPosition(Actor* host, Vector2 position)
{
    // Without a host, or with a host that has no body, the stored place is used.
    if (host != nullptr) {
        if (const Body* body = host->getBody()) {
            return body->getPosition();
        }
    }
    return position;
}

void ForgetRemovedSource(Actor* removed, Actor*& host, Vector2& position, Trigger*& trigger)
{
    if (removed == nullptr) {
        return;
    }
    if (removed == host) {
        // The place is read before host is cleared, so the sound keeps the host's last body
        // position and does not jump back to the level object's PositionX/PositionY.
        position = HostedSoundPosition(host, position);
        host = nullptr;
    }
    // The removed actor is matched through asTrigger, so removing an actor that is not the linked
    // trigger leaves trigger as it is.
    if (trigger != nullptr && removed->asTrigger() == trigger) {
        trigger = nullptr;
    }
}

AmbientSound::AmbientSound(Game& game_, const LevelData::Object& object)
    : game(&game_),
      sound(SoundNamed(object.s(PropertyName::SoundName))),
      loop(object.b(PropertyName::Loop)),
      position{object.f(PropertyName::PositionX, 0.0f), object.f(PropertyName::PositionY, 0.0f)},
      triggerId(object.i(PropertyName::LinkTrigger, 0)),
      hostId(object.i(PropertyName::LinkHost, 0))
{
}

AmbientSound::~AmbientSound()
{
    handle.stop();
}

void AmbientSound::link(const std::unordered_map<int, Actor*>& ids)
{
    trigger = LinkedTrigger(ids, triggerId);
    // A hostId of 0 means the sound has no host and sounds at its stored place.
    host = hostId != 0 ? LinkedActor(ids, hostId) : nullptr;
}

float AmbientSound::think()
{
    if (sound == -1) {
        return -1.0f;  // inert until the level ends
    }
    if (!started) {
        // A sound with no trigger starts on its first step.
        if (trigger != nullptr && !game->evaluator.eval(trigger)) {
            return 0.0f;
        }
        const int32_t one = sound;
        handle = PlaySoundTracked({&one, 1}, sourcePosition(), 1.0f, loop);
        // A looping sound that got no voice stays unstarted, so the next step tries again. A
        // one-shot counts as started even without a voice, and the next step then removes the
        // actor because its handle is not playing.
        started = handle.playing() || !loop;
        return 0.0f;
    }
    if (handle.playing()) {
        const Energy* energy = host != nullptr ? host->getEnergy() : nullptr;
        // Having no host, or a host without energy, keeps the sound going; only a host whose
        // energy falls to 0 or below stops it.
        if (energy == nullptr || energy->get() > 0.0f) {
            return 0.0f;
        }
        handle.stop();  // the host it followed has died
    }
    // Reached once a started sound is no longer playing, or right after stopping it for a dead
    // host.
    game->removeActor(this);
    return -1.0f;
}

void AmbientSound::render()
{
    if (started) {
        MoveSound(handle, sourcePosition(), 1.0f);
    }
}

void AmbientSound::destroy()
{
    handle.stop();
}

Energy* AmbientSound::getEnergy()
{
    return &EnergyInfinite::instance();
}

void AmbientSound::actorRemoved(Actor* actor)
{
    ForgetRemovedSource(actor, host, position, trigger);
}

Vector2 AmbientSound::sourcePosition() const
{
    return HostedSoundPosition(host, position);
}
