// Sections: PATTERNS | INSTRUCTIONS | GENERATOR
#include "Game/Actors/EnemyGenerator.h"

#include <memory>

#include "Game/Actors/Alien.h"
#include "Game/Actors/Brain.h"
#include "Game/Actors/EnemySupport.h"
#include "Game/Actors/Robot.h"
#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Trigger.h"

namespace {

// ============================================================== PATTERNS

// The words of one instruction, cut at blanks and tabs.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        // Only nonempty runs are kept, so leading, trailing and doubled blanks give no empty
        // words: " spawn  Alien\t3 " yields spawn, Alien and 3.
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

Class ClassWord(std::string_view word)
{
    // Names must match exactly, case included. Any other word gives Unknown: spawn refuses it, and
    // limit counts nothing for it.
    if (word == "Alien") {
        return Class::Alien;
    }
    if (word == "Brain") {
        return Class::Brain;
    }
    if (word == "Robot") {
        return Class::Robot;
    }
    return Class::Unknown;
}

int IntWord(std::string_view word)
{
    // A word that is not a number reads as 0, so "run x" runs pattern 0.
    return ParsePropertyInt(word).value_or(0);
}

// One instruction from its words; false when it is unknown or incomplete.
bool ParseInstruction(const std::vector<std::string_view>& words, EnemyGeneratorInstruction& out)
{
    using Kind = EnemyGeneratorInstruction::Kind;
    if (words.empty()) {
        return false;
    }
    const std::string_view word = words[0];
    // more counts the words after the keyword. Words past what an instruction needs are ignored,
    // and an unknown class word still makes a valid instruction.
    const size_t more = words.size() - 1;
    if (word == "spawn" && more >= 3) {
        out.kind = Kind::Spawn;
        out.type = ClassWord(words[1]);
        out.count = IntWord(words[2]);
        out.interval = ParsePropertyFloat(words[3]);
    } else if (word == "delay" && more >= 1) {
        out.kind = Kind::Delay;
        out.delay = ParsePropertyFloat(words[1]);
    } else if (word == "limit" && more >= 2) {
        out.kind = Kind::Limit;
        out.type = ClassWord(words[1]);
        out.limit = IntWord(words[2]);
    } else if (word == "run" && more >= 1) {
        out.kind = Kind::Run;
        out.patternIndex = IntWord(words[1]);
    } else if (word == "trigger" && more >= 1) {
        out.kind = Kind::Trigger;
        out.triggerId = IntWord(words[1]);
    } else {
        return false;
    }
    return true;
}

ActorType EnemyTypeOf(Class type)
{
    // Only the three enemy classes map to actor types; for any other class, limit counts nothing.
    switch (type) {
    case Class::Alien:
        return ActorType::Alien;
    case Class::Brain:
        return ActorType::Brain;
    case Class::Robot:
        return ActorType::Robot;
    default:
        return ActorType::None;
    }
}

} // namespace

std::vector<EnemyGeneratorInstruction> ParseEnemyGeneratorPattern(std::string_view text)
{
    std::vector<EnemyGeneratorInstruction> instructions;
    size_t start = 0;
    // Testing start <= size also parses the piece after the last comma, even when it is empty.
    // Empty pieces give no words and are dropped, so "delay 5,,run 0" gives two instructions and
    // empty text gives none.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        EnemyGeneratorInstruction instruction;
        if (ParseInstruction(Words(text.substr(start, end - start)), instruction)) {
            instructions.push_back(instruction);
        }
        start = end + 1;
    }
    return instructions;
}

// ============================================================== INSTRUCTIONS

float EnemyGeneratorInstruction::run(Game& game, EnemyGenerator& generator, int c) const
{
    switch (kind) {
    case Kind::Spawn:
        // Spawn makes one enemy per run. With count 3 and interval 2 it spawns and waits 2 s at c
        // 0 and 1, then spawns the third and moves on. A failed spawn, or a count of 0 or less,
        // moves on at once, and the rest of the batch is not made.
        if (c < count && generator.spawn(type)) {
            return c + 1 == count ? -1.0f : interval;
        }
        return -1.0f;
    case Kind::Delay:
        // Waits the delay on its first run; the second run moves on.
        return c == 0 ? delay : -1.0f;
    case Kind::Limit: {
        const ActorType counted = EnemyTypeOf(type);
        int n = 0;
        // Every actor of the counted type in the game is tallied. Below the limit the generator
        // moves on; otherwise it looks again in 4 s, so a limit of 0 or less waits for ever.
        if (counted != ActorType::None) {
            for (const std::unique_ptr<Actor>& actor : game.actors) {
                n += actor->actorType() == counted ? 1 : 0;
            }
        }
        return n < limit ? -1.0f : 4.0f;
    }
    case Kind::Trigger:
        // A trigger that never resolved, or has since been removed, is null and keeps the
        // generator looking every 0.5 s.
        return trigger && game.evaluator.eval(trigger) ? -1.0f : 0.5f;
    case Kind::Run:
        // run resets the generator to the new pattern's start and sets restart, so step does not
        // treat this -1 as moving past that first instruction.
        generator.run(patternIndex);
        return -1.0f;
    }
    return -1.0f;
}

// ============================================================== GENERATOR

EnemyGenerator::EnemyGenerator(Game& game_, const LevelData::Object& object)
    : game(game_), hostId(object.i(PropertyName::LinkHost, 0)), pathMarkId(object.i(PropertyName::LinkSpawnPath, 0)),
      spawnMarkId(object.i(PropertyName::LinkSpawnMark, 0))
{
    // Patterns are stored in patternNames order, so the index a run instruction names is the
    // property's number.
    for (const PropertyName name : patternNames) {
        patterns.push_back(ParseEnemyGeneratorPattern(object.s(name)));
    }
}

void EnemyGenerator::link(const std::unordered_map<int, Actor*>& ids)
{
    // Ids become pointers only here, once every actor exists. Marks must be Mark actors, and a
    // trigger instruction keeps a pointer only when the linked actor is a trigger.
    host = Linked(ids, hostId);
    pathMark = AsRouteMark(Linked(ids, pathMarkId));
    spawnMark = AsRouteMark(Linked(ids, spawnMarkId));
    for (std::vector<EnemyGeneratorInstruction>& pattern : patterns) {
        for (EnemyGeneratorInstruction& instruction : pattern) {
            if (instruction.kind == EnemyGeneratorInstruction::Kind::Trigger) {
                Actor* actor = Linked(ids, instruction.triggerId);
                instruction.trigger = actor ? actor->asTrigger() : nullptr;
            }
        }
    }
}

void EnemyGenerator::actorRemoved(Actor* actor)
{
    // Every cached pointer to the removed actor is cleared, so none is used after that actor
    // leaves.
    if (actor == host) {
        // Gone without its energy reaching 0 (a cutscene or a script took it
        // away): the generator ends with it all the same.
        host = nullptr;
        game.removeActor(this);
    }
    if (actor == pathMark) {
        pathMark = nullptr;
    }
    if (actor == spawnMark) {
        spawnMark = nullptr;
    }
    // Only a trigger's removal needs the scan through every instruction.
    Trigger* removed = actor->asTrigger();
    if (!removed) {
        return;
    }
    for (std::vector<EnemyGeneratorInstruction>& pattern : patterns) {
        for (EnemyGeneratorInstruction& instruction : pattern) {
            if (instruction.trigger == removed) {
                instruction.trigger = nullptr;
            }
        }
    }
}

Energy* EnemyGenerator::getEnergy()
{
    return &EnergyInfinite::instance();
}

Body* EnemyGenerator::getBody()
{
    // The generator lends its host's body, and has none once the host is gone.
    return host ? host->getBody() : nullptr;
}

void EnemyGenerator::run(int pattern)
{
    // Any pending wait is dropped. restart stops step from treating the Run instruction's -1 as
    // finished, which would otherwise skip the new pattern's first instruction.
    currentPattern = pattern;
    instructionIndex = 0;
    counter = 0;
    waitUntil = 0.0f;
    restart = true;
}

bool EnemyGenerator::spawn(Class type)
{
    // The spawn mark wins over the path mark. With neither there is nowhere to spawn, and the
    // spawn instruction moves on.
    const Mark* at = spawnMark ? spawnMark : pathMark;
    if (!at) {
        return false;
    }
    const Vector2 p = at->position();
    // The enemy is built from a level object made here, with id 0, layer 0 and no variant, at the
    // chosen mark's position.
    LevelData::Object object;
    object.type = type;
    object.id = 0;
    object.position = p;
    object.layer = 0;
    object.variant = Variant::None;

    std::unique_ptr<Actor> enemy;
    switch (type) {
    case Class::Alien: {
        auto alien = std::make_unique<Alien>(game, object);
        // Each enemy is placed and given the path mark, which may be null, before the game takes
        // it.
        alien->place();
        alien->setPathMark(pathMark);
        enemy = std::move(alien);
        break;
    }
    case Class::Brain: {
        auto brain = std::make_unique<Brain>(game, object);
        brain->place();
        brain->setPathMark(pathMark);
        enemy = std::move(brain);
        break;
    }
    case Class::Robot: {
        auto robot = std::make_unique<Robot>(game, object);
        robot->place();
        robot->setPathMark(pathMark);
        enemy = std::move(robot);
        break;
    }
    default:
        return false;
    }

    const float now = game.timer.time;
    // A lastSmokeTime of -1 means no smoke yet, so the first spawn always smokes. After that,
    // smoke needs more than 2 s since the last puff: spawns at 10, 11 and 12.5 s smoke at 10 and
    // 12.5.
    if (lastSmokeTime == -1.0f || now > lastSmokeTime + smokeInterval) {
        releaseSmoke(p);
        lastSmokeTime = now;
    }
    game.addActor(std::move(enemy));
    return true;
}

void EnemyGenerator::releaseSmoke(Vector2 p)
{
    static constexpr float d = 14.142136f;
    // One draw per offset; a puff appears only when its draw is below 0.75.
    static constexpr Vector2 offsets[] = {{0.0f, 20.0f}, {-d, d}, {-20.0f, 0.0f}, {-d, -d},
                                          {0.0f, -20.0f}, {d, -d}, {20.0f, 0.0f}, {d, d}};
    for (const Vector2 offset : offsets) {
        if (Uniform() < 0.75f) {
            game.fx.smokeWhite(game.timer.time, p + offset);
        }
    }
}

void EnemyGenerator::step()
{
    const float now = game.timer.time;
    for (int runs = 0; runs < maxInstructionsPerStep; ++runs) {
        // The step stops when no pattern runs, the wait is not over, or a run instruction named
        // pattern 10 or higher. A negative index from run leaves the generator idle.
        if (currentPattern < 0 || !(now > waitUntil) || currentPattern >= patternCount) {
            return;
        }
        const std::vector<EnemyGeneratorInstruction>& pattern = patterns[static_cast<size_t>(currentPattern)];
        if (instructionIndex >= static_cast<int>(pattern.size())) {
            currentPattern = -1;  // idle for good
            return;
        }
        // A wait result sets the next time and counts the run. restart swallows one -1 after a
        // pattern switch, so the new pattern starts at index 0; any other -1 moves to the next
        // instruction and resets the counter.
        const float r = pattern[static_cast<size_t>(instructionIndex)].run(game, *this, counter);
        if (r != -1.0f) {
            waitUntil = now + r;
            ++counter;
            restart = false;
        } else if (restart) {
            restart = false;
        } else {
            ++instructionIndex;
            counter = 0;
        }
    }
}

float EnemyGenerator::think()
{
    // A null host means the removal is already under way, so the generator asks not to be thought
    // again.
    if (!host) {
        return -1.0f;
    }
    const Energy* energy = host->getEnergy();
    if (energy && energy->get() <= 0.0f) {
        // Let go of the host first: the body of a leaving actor leaves the
        // map, and the generator's body is the host's.
        host = nullptr;
        game.removeActor(this);
        return -1.0f;
    }
    step();
    // Returning 0 has the generator thought every step while its host lives.
    return 0.0f;
}
