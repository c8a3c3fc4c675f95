// Sections: INSTRUCTIONS | PLAYER | PLAYBACK ACTOR
#include "Game/Missions/SoundScape.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/AmbientSound.h"
#include "Game/Missions/TriggerBase.h"

// ============================================================== INSTRUCTIONS

namespace {

// A decimal int from the start of the word (an optional minus and digits);
// 0 when it starts with neither or does not fit.
int ReadInt(std::string_view word)
{
    // from_chars takes an optional minus but no plus or leading space. "12x" gives 12, "x" gives
    // 0, and a number too large for int fails with out of range and also gives 0.
    int value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() ? value : 0;
}

// Seconds as strtof reads them from the start of the word; 0 when it reads
// nothing, and for a value that is not finite, which no delay can wait out.
float ReadSeconds(std::string_view word)
{
    const std::string copy(word);  // strtof needs the word's own end
    // strtof skips leading space and also reads "inf" and "nan". Those, and an overflow such as
    // "1e50", which gives infinity, become 0 through the finiteness check.
    const float value = std::strtof(copy.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

SoundScapeInstruction Make(SoundScapeKind kind, int sound = -1, int channel = 0, float seconds = 0.0f)
{
    return {kind, sound, channel, seconds};
}

} // namespace

std::vector<SoundScapeInstruction> ParseSoundScape(std::string_view script)
{
    std::vector<SoundScapeInstruction> instructions;
    WordReader words(script);
    // Each pass takes one command word plus the argument words it needs. Arguments are taken by
    // position, so "play 2" reads "2" as the sound name and the next word as the channel.
    while (!words.done()) {
        const std::string_view word = words.next();
        if (word == "play" || word == "loop") {
            const int sound = SoundNamed(words.next());
            const int channel = ReadInt(words.next());
            // For example, "loop SaucerBackground3.wav 1" becomes a Loop instruction on channel 1
            // with the sound's identifier.
            instructions.push_back(Make(word == "play" ? SoundScapeKind::Play : SoundScapeKind::Loop, sound, channel));
        } else if (word == "stop" || word == "wait") {
            const int channel = ReadInt(words.next());
            instructions.push_back(Make(word == "stop" ? SoundScapeKind::Stop : SoundScapeKind::Wait, -1, channel));
        } else if (word == "delay") {
            instructions.push_back(Make(SoundScapeKind::Delay, -1, 0, ReadSeconds(words.next())));
        } else if (word == "goto") {
            words.next();  // every script starts over from its first instruction
            instructions.push_back(Make(SoundScapeKind::Goto));
        } else if (word == "stopall") {
            instructions.push_back(Make(SoundScapeKind::StopAll));
        } else if (word == "keepalive") {
            instructions.push_back(Make(SoundScapeKind::Keepalive));
        }
        // Any other word is passed over alone.
    }
    return instructions;
}

// ============================================================== PLAYER

SoundScapePlayer::Channel* SoundScapePlayer::find(int key)
{
    // A linear search returning the first match; keys stay unique because play adds a channel only
    // when none has the key.
    for (Channel& channel : channels) {
        if (channel.key == key) {
            return &channel;
        }
    }
    return nullptr;
}

void SoundScapePlayer::play(int sound, int key, bool loop, Vector2 position)
{
    // A sound name that did not resolve plays nothing and creates no channel.
    if (sound == -1) {
        return;
    }
    Channel* channel = find(key);
    if (channel == nullptr) {
        // The pointer is taken after push_back, since growing the vector may move its elements.
        channels.push_back({key, {}});
        channel = &channels.back();
    }
    // Whatever played on the channel is stopped first, so two sounds never share one channel
    // number.
    channel->handle.stop();
    const int32_t one = sound;
    // The call takes a list of sounds, here one element holding this sound.
    channel->handle = PlaySoundTracked({&one, 1}, position, 1.0f, loop);
}

void SoundScapePlayer::stop(int key)
{
    // Stopping a key never played does nothing and creates no channel.
    if (Channel* channel = find(key)) {
        channel->handle.stop();
    }
}

void SoundScapePlayer::stopAll()
{
    // Channels stay in the list after stopping, so a later play on the same key reuses its entry.
    for (Channel& channel : channels) {
        channel.handle.stop();
    }
}

void SoundScapePlayer::move(Vector2 position)
{
    for (const Channel& channel : channels) {
        MoveSound(channel.handle, position, 1.0f);
    }
}

bool SoundScapePlayer::step(float now, Vector2 position)
{
    // A pc past the end means the script has run out; every later step keeps returning true
    // without acting.
    if (pc < 0 || static_cast<size_t>(pc) >= instructions.size()) {
        return true;
    }
    const SoundScapeInstruction& instruction = instructions[static_cast<size_t>(pc)];
    switch (instruction.kind) {
    case SoundScapeKind::Play:
    case SoundScapeKind::Loop:
        play(instruction.sound, instruction.channel, instruction.kind == SoundScapeKind::Loop, position);
        break;
    case SoundScapeKind::Stop:
        stop(instruction.channel);
        break;
    case SoundScapeKind::StopAll:
        stopAll();
        break;
    case SoundScapeKind::Delay:
        // For example, a delay of 14 s at game time 100 sets 114. A delay whose end comes out at
        // or below 0 counts as none in update.
        delayEnd = now + instruction.seconds;
        break;
    case SoundScapeKind::Goto:
        // Returning before the increment leaves pc at 0, so the next step runs the first
        // instruction; a pending wait is dropped.
        pc = 0;
        waitChannel = -1;
        return false;
    case SoundScapeKind::Keepalive:
        keepalive = true;
        break;
    case SoundScapeKind::Wait:
        waitChannel = instruction.channel;
        break;
    }
    ++pc;
    return false;
}

bool SoundScapePlayer::update(float now, Vector2 position)
{
    // While a delay runs, the result is the keepalive flag. With an end of 114, time 114 still
    // waits and the first later time clears it.
    if (delayEnd > 0.0f) {
        if (delayEnd >= now) {
            return keepalive;
        }
        delayEnd = 0.0f;
    }
    // The wait ends once the channel is silent; a channel never created ends it at once.
    if (waitChannel != -1) {
        const Channel* channel = find(waitChannel);
        if (channel != nullptr && channel->handle.playing()) {
            return false;
        }
        waitChannel = -1;
    }
    // Only a script that ran out and has set keepalive reports done; any other script that runs
    // out keeps reporting false.
    return step(now, position) && keepalive;
}

// ============================================================== PLAYBACK ACTOR

SoundScapePlaybackActor::SoundScapePlaybackActor(Game& game_, const LevelData::Object& object)
    : game(&game_),
      player(ParseSoundScape(object.s(PropertyName::Pattern))),
      position{object.f(PropertyName::PositionX, 0.0f), object.f(PropertyName::PositionY, 0.0f)},
      triggerId(object.i(PropertyName::LinkTrigger, 0)),
      hostId(object.i(PropertyName::LinkHost, 0))
{
}

void SoundScapePlaybackActor::link(const std::unordered_map<int, Actor*>& ids)
{
    trigger = LinkedTrigger(ids, triggerId);
    host = hostId != 0 ? LinkedActor(ids, hostId) : nullptr;
}

float SoundScapePlaybackActor::think()
{
    if (!started) {
        // Without a trigger the script starts on the first think.
        if (trigger != nullptr && !game->evaluator.eval(trigger)) {
            return 0.0f;
        }
        started = true;
    }
    // The script advances at most one instruction per think, pausing only for delays and waits.
    const bool done = player.update(game->timer.time, sourcePosition());
    // A host without energy never ends the script this way; only a negative energy value does.
    const Energy* hostEnergy = host != nullptr ? host->getEnergy() : nullptr;
    if (done || (hostEnergy != nullptr && hostEnergy->get() < 0.0f)) {
        game->removeActor(this);
        return -1.0f;
    }
    return 0.0f;
}

void SoundScapePlaybackActor::render()
{
    // Before the start no sound has been played, so there is nothing to move.
    if (started) {
        player.move(sourcePosition());
    }
}

Energy* SoundScapePlaybackActor::getEnergy()
{
    return &EnergyInfinite::instance();
}

void SoundScapePlaybackActor::actorRemoved(Actor* actor)
{
    ForgetRemovedSource(actor, host, position, trigger);
}

Vector2 SoundScapePlaybackActor::sourcePosition() const
{
    return HostedSoundPosition(host, position);
}
