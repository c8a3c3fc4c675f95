// Built-in levels as "--level NAME" shows them: loaded as start-up loads a
// named level, then run frame after frame through the level screen's own
// frame (the player's controls read from platform events, the game's fixed
// steps, the cameras, the level and its HUD drawn) in a real window whose
// pixels are read back, while SDL's dummy audio driver mixes the game's
// sounds on its own thread. Each test starts the game once, in one window,
// and plays its level through; the checks come after the window closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Common/AudioTap.h"
#include "Common/EventSokol.h"
#include "Common/Realtime.h"
#include "Game/Actors/Recruit.h"
#include "Game/Camera.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/PlayerControls.h"
#include "LevelDrawHarness.h"
#include "Support/KeepGlobal.h"
#include "Missions/GameSoundFixture.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;

// What one drawn frame showed.
struct Shot {
    std::vector<uint8_t> pixels;
    float time = 0.0f;  // game seconds since the level was loaded
    Affine2 view;       // world to window pixels
};

// The first level: where its bubbles showed and what they said.
struct OpeningRun {
    struct Frame {
        float time = 0.0f;
        int ink = 0;          // dark pixels of the box above and right of the controlled recruit
        int inkWidth = 0;     // how far right of its left edge the ink reaches
        std::string lines;    // what the controlled recruit's bubble holds
    };
    std::vector<Frame> frames;
    int recruits = 0;
    bool sameSpeaker = true;  // the controlled recruit never changed
};

// Where a unit aims and faces, and the world point under the pointer.
struct Aiming {
    Vector2 pointer;
    Vector2 aim;
    float facing = 0.0f;
    float towardPointer = 0.0f;  // the facing that looks at the pointer

    static Aiming Of(const Recruit& unit, Vector2 pointer)
    {
        const Vector2 d = pointer - unit.body.getPosition();
        return {pointer, unit.gun.aimPoint, unit.facing, std::atan2(d.x, -d.y)};
    }
};

// The second level: the squad at its marks, then driven by keys and mouse.
struct SquadRun {
    std::vector<Vector2> marks;
    std::vector<Vector2> standing;  // recruits' positions in the first frame
    Shot first;                     // the squad as it stands
    Vector2 unitBefore, unitAfter;  // around holding A
    Vector2 cameraBefore, cameraAfter;
    std::vector<Vector2> followersBefore, followersAfter;
    Aiming down, right;  // firing at the pointer below, then right of the unit
    bool shootingWhileHeld = false;
    bool shootingAfterRelease = true;
    int projectilesSeen = 0;        // most at once while the button was held
    int lineOfFireBefore = 0;       // not ground below the unit just before firing
    int lineOfFireMost = 0;         // and the most of it in a frame while firing
    int grenadesBefore = 0, grenadesAfter = 0;
    Shot hudBefore, hudAfter;
    bool grenadeFlew = false;
    bool grenadeExploded = false;
};

// What the sound output did while a level ran.
struct Recorded {
    uint64_t mixedFrames = 0;  // frames the dummy driver's thread mixed
    bool heardSomething = false;
};

// ------------------------------------------------------------ the program's frame

// The game's sounds through the engine's submix tree over an in-memory bank,
// and the engine's audio output through SDL's dummy driver, its mix copied
// into a tap as a recording would.
struct SoundOutput {
    GameSoundBank sounds;
    AudioTap tap;
    SoundBank* formerBank = nullptr;

    void start()
    {
        formerBank = engine.soundBank;
        engine.soundBank = &sounds.bank;
        SetUpSubmixTree(engine, false);
        tap.init(44100);
        engine.mixer.tap.store(&tap);
        engine.audioOutput.connect(&engine.mixer);
        engine.audioOutput.open();
    }

    // What the audio thread mixed since the last call.
    void drain(Recorded& out)
    {
        std::vector<float> frames(2 * 4096);
        for (uint64_t n; (n = tap.pull(frames.data(), 4096)) > 0;) {
            out.mixedFrames += n;
            for (uint64_t i = 0; i < 2 * n; ++i) out.heardSomething = out.heardSomething || frames[i] != 0.0f;
        }
    }

    void stop()
    {
        engine.audioOutput.connect(nullptr);
        engine.audioOutput.close();
        engine.mixer.tap.store(nullptr);
        engine.gameSubmix.stopAllSounds();
        SetGameSoundSubmix(nullptr);
        UISound::setSubmix(nullptr);
        engine.soundBank = formerBank;
    }
};

// The window's frame as the program runs it on the level screen. The clock
// advances by two fixed steps a frame, so the level's time does not depend
// on how fast the software renderer draws.
struct ProgramFrames {
    LevelStage stage;
    SoundOutput sound;
    Recorded& out;
    float loadedAt = 0.0f;
    double savedClock = 0.0;
    // The run has seen no mouse move when it starts.
    KeepGlobal<bool> noMouseMoveYet{CameraTargetTrack::mouseMoveSeen, false};

    explicit ProgramFrames(Recorded& recorded) : out(recorded) {}

    // Inside the window's first frame: what start-up sets up.
    void start()
    {
        savedClock = Realtime::now;
        stage.init(renderer);
        renderer.load();
        renderer.foldAnimations();
        renderer.sprites = &stage.sprites;
        renderer.comicFont = &stage.comic;
        engine.screen = stage.stage.screen;
        engine.input = Input{};
        sound.start();
    }

    // "--level NAME": the cameras, the named level loaded, the level screen.
    void enter(const char* name)
    {
        cameras = CameraSwitcher{};
        InitCameras();
        testLevel = false;
        levelIndex = FindLevel(name);
        ASSERT_GE(levelIndex, 0) << name;
        level = getLevelData(levelIndex);
        LoadCurrentLevel();
        ShowScreen(ScreenState::Level);
        previous = screen;
        loadedAt = game.timer.time;
    }

    // A platform event, read as the program reads it.
    void event(sapp_event e)
    {
        e.window_width = e.framebuffer_width = Width;
        e.window_height = e.framebuffer_height = Height;
        ReadSokolEvent(engine.input, e, engine.screen, true);
    }
    void key(sapp_event_type type, sapp_keycode code)
    {
        sapp_event e;
        e.type = type;
        e.key_code = code;
        event(e);
    }
    void mouse(sapp_event_type type, Vector2 at, sapp_mousebutton button = SAPP_MOUSEBUTTON_INVALID)
    {
        sapp_event e;
        e.type = type;
        e.mouse_x = at.x;
        e.mouse_y = at.y;
        e.mouse_button = button;
        event(e);
    }

    Shot frame()
    {
        Realtime::now += 2.0 / 60.0 / game.speed;
        engine.sprites.current = 0;
        engine.mixer.recycleFinishedSounds();
        RunScreen(static_cast<float>(Realtime::now));
        Shot shot;
        shot.pixels = stage.present();
        shot.time = game.timer.time - loadedAt;
        shot.view = game.view;
        engine.input.events.clear();
        sound.drain(out);
        return shot;
    }

    void finish()
    {
        sound.stop();
        game.clear();
        screen = ScreenState::Level;
        stage.destroy(renderer);
        Realtime::now = savedClock;
        CameraTargetTrack::mouseMoveSeen = false;  // the run's pointer went with it
    }

    // The game started in a window, the level played, the window closed.
    template <typename Out>
    void playInWindow(void (*play)(ProgramFrames&, Out&), Out& recorded)
    {
        RunDrawFrames(Width, Height, {[&] { start(); }, [&] { play(*this, recorded); }, [&] { finish(); }});
    }
};

// ------------------------------------------------------------ what the frames show
std::vector<Recruit*> RecruitsOf(const Game& g)
{
    std::vector<Recruit*> found;
    for (const auto& actor : g.actors)
        if (actor->actorType() == ActorType::Recruit) found.push_back(static_cast<Recruit*>(actor.get()));
    return found;
}

int CountOf(const Game& g, ActorType type)
{
    int n = 0;
    for (const auto& actor : g.actors) n += actor->actorType() == type ? 1 : 0;
    return n;
}

Vector2 OnScreen(const Shot& shot, Vector2 world) { return shot.view.apply(world); }

// The world point under a window point.
Vector2 ToWorld(const Affine2& v, Vector2 p)
{
    const float det = v.m00 * v.m11 - v.m01 * v.m10;
    const Vector2 d = {p.x - v.m02, p.y - v.m12};
    return {(v.m11 * d.x - v.m01 * d.y) / det, (v.m00 * d.y - v.m10 * d.x) / det};
}

bool IsInk(const Rgba& p) { return p.r < 50 && p.g < 50 && p.b < 50; }

// Pixels of the box that differ from the bare ground the map shows there.
int NotGroundIn(const LevelStage& s, const Shot& shot, const Tilemap& map, PixelRect box)
{
    int count = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, Height); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, Width); ++x) {
            const Vector2 world = ToWorld(shot.view, {float(x) + 0.5f, float(y) + 0.5f});
            if (!NearRgb(s.stage.at(shot.pixels, x, y), GroundAt(map, world), 6)) ++count;
        }
    return count;
}

int NotGround(const LevelStage& s, const Shot& shot, const Tilemap& map, Vector2 centre, int half)
{
    const int x = int(centre.x), y = int(centre.y);
    return NotGroundIn(s, shot, map, {x - half, y - half, x + half, y + half});
}

// Pixels that differ between two frames inside the box.
int Changed(const LevelStage& s, const Shot& a, const Shot& b, PixelRect box)
{
    int count = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, Height); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, Width); ++x)
            if (!NearRgb(s.stage.at(a.pixels, x, y), s.stage.at(b.pixels, x, y), 6)) ++count;
    return count;
}

// Pixels that are not bare ground in the world box the unit fires into
// when it fires south from `feet`. (The view leans toward the pointer, so
// frames are compared over the same world box.)
int LineOfFire(const LevelStage& s, const Shot& shot, const Tilemap& map, Vector2 feet)
{
    const Vector2 a = OnScreen(shot, feet + Vector2{-20.0f, 20.0f});
    const Vector2 b = OnScreen(shot, feet + Vector2{20.0f, 150.0f});
    return NotGroundIn(s, shot, map, {int(a.x), int(a.y), int(b.x), int(b.y)});
}

// ------------------------------------------------------------ the two levels

// The first level from its start to 7 s in: the opening scene's bubbles
// over the controlled recruit.
void PlayOpening(ProgramFrames& run, OpeningRun& out)
{
    run.enter("snow-little-creatures");
    out.recruits = static_cast<int>(RecruitsOf(game).size());
    Controllable* speaker = nullptr;
    while (game.timer.time - run.loadedAt < 7.0f) {
        const Shot shot = run.frame();
        Controllable* unit = game.playerController.player;
        if (speaker == nullptr) speaker = unit;
        out.sameSpeaker = out.sameSpeaker && unit == speaker && unit != nullptr;
        const auto* recruit = dynamic_cast<const Recruit*>(unit);
        if (recruit == nullptr) continue;
        // The bubble's first line lies 73 units above the recruit, starting
        // 14 right of it; a box of two lines' height and 260 wide holds it.
        const Vector2 origin = OnScreen(shot, recruit->body.getPosition() + Vector2{14.0f, -73.0f});
        OpeningRun::Frame f;
        f.time = shot.time;
        for (int y = int(origin.y) - 40; y < int(origin.y); ++y)
            for (int x = int(origin.x); x < int(origin.x) + 260; ++x) {
                if (x < 0 || y < 0 || x >= Width || y >= Height || !IsInk(run.stage.stage.at(shot.pixels, x, y)))
                    continue;
                ++f.ink;
                f.inkWidth = std::max(f.inkWidth, x + 1 - int(origin.x));
            }
        for (const std::string& line : recruit->bubble.lines) f.lines += line;
        out.frames.push_back(f);
    }
}

// The second level: the squad at its marks, then walked with A, aimed with
// the pointer, firing while the left button is held and throwing on the
// release of Space.
void PlaySquad(ProgramFrames& run, SquadRun& out)
{
    run.enter("grass-2-01");
    for (const LevelData::Object& object : level.objects)
        if (object.type == Class::PlayerStartMark) out.marks.push_back(object.position);

    // The first frame picks the unit and settles the view on the squad.
    out.first = run.frame();
    for (const Recruit* recruit : RecruitsOf(game)) out.standing.push_back(recruit->body.getPosition());
    auto* unit = dynamic_cast<Recruit*>(game.playerController.player);
    ASSERT_NE(unit, nullptr);
    auto followers = [&] {
        std::vector<Vector2> at;
        for (const Recruit* recruit : RecruitsOf(game))
            if (recruit != unit) at.push_back(recruit->body.getPosition());
        return at;
    };
    for (int i = 0; i < 30; ++i) run.frame();  // the squad forms

    // West for 2.5 s: the squad starts near the east edge, where the view
    // cannot follow further east. The pointer rests on the unit meanwhile.
    Shot shot = run.frame();
    run.mouse(SAPP_EVENTTYPE_MOUSE_MOVE, OnScreen(shot, unit->body.getPosition()));
    out.unitBefore = unit->body.getPosition();
    out.cameraBefore = cameras.getCurrentCamera()->getPosition();
    out.followersBefore = followers();
    run.key(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_A);
    for (int i = 0; i < 75; ++i) run.frame();
    run.key(SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_A);
    for (int i = 0; i < 30; ++i) run.frame();
    out.unitAfter = unit->body.getPosition();
    out.cameraAfter = cameras.getCurrentCamera()->getPosition();
    out.followersAfter = followers();

    shot = run.frame();

    // The pointer 150 below the unit: the unit aims there, and holding the
    // left button fires that way.
    const Vector2 unitOnScreen = OnScreen(shot, unit->body.getPosition());
    const Vector2 below = unitOnScreen + Vector2{0.0f, 150.0f};
    const Vector2 right = unitOnScreen + Vector2{150.0f, 0.0f};
    run.mouse(SAPP_EVENTTYPE_MOUSE_MOVE, below);
    run.mouse(SAPP_EVENTTYPE_MOUSE_DOWN, below, SAPP_MOUSEBUTTON_LEFT);
    // The controls read the pointer through the view the last frame drew.
    Affine2 lastView = shot.view;
    const Vector2 feet = unit->body.getPosition();
    out.lineOfFireBefore = LineOfFire(run.stage, shot, game.tilemap, feet);
    for (int i = 0; i < 20; ++i) {
        lastView = shot.view;
        shot = run.frame();
        out.projectilesSeen = std::max(out.projectilesSeen, CountOf(game, ActorType::Projectile));
        out.lineOfFireMost = std::max(out.lineOfFireMost, LineOfFire(run.stage, shot, game.tilemap, feet));
    }
    out.shootingWhileHeld = unit->isShooting();
    out.down = Aiming::Of(*unit, ToWorld(lastView, below));
    // Still held, the pointer goes right of the unit and the fire follows.
    run.mouse(SAPP_EVENTTYPE_MOUSE_MOVE, right);
    for (int i = 0; i < 10; ++i) {
        lastView = shot.view;
        shot = run.frame();
    }
    out.right = Aiming::Of(*unit, ToWorld(lastView, right));
    run.mouse(SAPP_EVENTTYPE_MOUSE_UP, right, SAPP_MOUSEBUTTON_LEFT);
    for (int i = 0; i < 30; ++i) run.frame();
    out.shootingAfterRelease = unit->isShooting();

    // The level gives no grenades; a crate's worth, then one thrown on the
    // release of Space, toward the pointer.
    game.grenades = 3;
    out.hudBefore = run.frame();
    out.grenadesBefore = game.grenades;
    run.key(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_SPACE);
    run.frame();
    run.key(SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_SPACE);
    for (int i = 0; i < 90 && !out.grenadeExploded; ++i) {
        out.hudAfter = run.frame();
        out.grenadeFlew = out.grenadeFlew || CountOf(game, ActorType::Grenade) > 0;
        out.grenadeExploded = out.grenadeFlew && CountOf(game, ActorType::Explosion) > 0;
    }
    out.grenadesAfter = game.grenades;
}

} // namespace

TEST(LevelPlayView, TheFirstLevelShowsItsOpeningBubblesAboutOneSecondIn)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(AtlasTexels(), nullptr);
    Recorded sound;
    ProgramFrames program(sound);
    OpeningRun run;
    program.playInWindow(PlayOpening, run);
    EXPECT_EQ(run.recruits, 2);
    EXPECT_TRUE(run.sameSpeaker);
    ASSERT_FALSE(run.frames.empty());

    // Ink over the recruit first shows a little after 1 s and says "Listen!";
    // the wider "You smell something?" follows 2 s later, and after its 3 s
    // the bubble is gone.
    const OpeningRun::Frame* first = nullptr;
    const OpeningRun::Frame* second = nullptr;
    for (const OpeningRun::Frame& f : run.frames) {
        if (f.ink < 30) continue;
        if (first == nullptr) first = &f;
        if (second == nullptr && f.lines == "You smell something?") second = &f;
    }
    ASSERT_NE(first, nullptr) << "no bubble was drawn";
    EXPECT_GT(first->time, 1.0f);
    EXPECT_LT(first->time, 1.3f) << "about 1 s in";
    EXPECT_EQ(first->lines, "Listen!");
    for (const OpeningRun::Frame& f : run.frames) {
        if (f.time < 1.0f) {
            EXPECT_LT(f.ink, 30) << "ink before the scene, at " << f.time << " s";
        }
    }
    ASSERT_NE(second, nullptr) << "the second line was not drawn";
    EXPECT_GT(second->time, first->time + 2.0f);
    EXPECT_LT(second->time, first->time + 2.3f);
    EXPECT_GT(second->inkWidth, first->inkWidth + 40) << "the longer line is drawn wider";
    for (const OpeningRun::Frame& f : run.frames) {
        if (f.time > second->time + 3.0f) {
            EXPECT_LT(f.ink, 30) << "ink after the scene, at " << f.time << " s";
        }
    }
    EXPECT_GT(run.frames.back().time, second->time + 3.5f);

    // The dummy driver's thread mixed the level's sounds all along.
    EXPECT_GT(sound.mixedFrames, 44100u);
    EXPECT_TRUE(sound.heardSomething);
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST(LevelPlayView, TheSecondLevelsSquadStandsAtItsMarksFollowsKeysAndMouseShootsAndThrows)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(AtlasTexels(), nullptr);
    Recorded sound;
    ProgramFrames program(sound);
    SquadRun run;
    program.playInWindow(PlaySquad, run);
    const LevelStage& stage = program.stage;

    ASSERT_EQ(run.marks.size(), 3u);
    ASSERT_EQ(run.standing, run.marks);
    const LevelData& shown = getLevelData(FindLevel("grass-2-01"));
    Tilemap map(tileset1);
    map.create(shown.size, shown.tileSize, shown.tiles);
    for (const Vector2 mark : run.marks) {
        SCOPED_TRACE(std::to_string(mark.x));
        EXPECT_GT(NotGround(stage, run.first, map, OnScreen(run.first, mark), 12), 150)
            << "a recruit is drawn at its mark";
    }

    // Holding A walked the unit west for 2.5 s; the squad and the view went with it.
    EXPECT_LT(run.unitAfter.x - run.unitBefore.x, -150.0f);
    EXPECT_NEAR(run.unitAfter.y, run.unitBefore.y, 2.0f);
    EXPECT_LT(run.cameraAfter.x - run.cameraBefore.x, -50.0f);
    ASSERT_EQ(run.followersAfter.size(), run.followersBefore.size());
    for (size_t i = 0; i < run.followersAfter.size(); ++i)
        EXPECT_LT(run.followersAfter[i].x - run.followersBefore[i].x, -100.0f) << "follower " << i;

    // The unit aims at the world point under the pointer and, firing, faces
    // it: first below the unit (a facing near a half turn), then right of
    // it (near a quarter turn clockwise from up).
    for (const Aiming* aiming : {&run.down, &run.right}) {
        SCOPED_TRACE(aiming == &run.down ? "down" : "right");
        EXPECT_NEAR(aiming->aim.x, aiming->pointer.x, 0.01f);
        EXPECT_NEAR(aiming->aim.y, aiming->pointer.y, 0.01f);
        EXPECT_NEAR(aiming->facing, aiming->towardPointer, 0.05f);
    }
    EXPECT_NEAR(std::fabs(run.down.facing), 3.1415927f, 0.8f);
    EXPECT_NEAR(run.right.facing, 1.5707963f, 0.8f);

    // Held, the left button fires until it is released.
    EXPECT_TRUE(run.shootingWhileHeld);
    EXPECT_GT(run.projectilesSeen, 0);
    EXPECT_FALSE(run.shootingAfterRelease);
    // Shots and the flash show below the unit: there the frames while firing
    // differ from the bare ground far more than the frame before.
    EXPECT_GT(run.lineOfFireMost, run.lineOfFireBefore + 150);

    // Space thrown: one grenade fewer in the corner, and it flew and burst.
    EXPECT_EQ(run.grenadesAfter, run.grenadesBefore - 1);
    EXPECT_TRUE(run.grenadeFlew);
    EXPECT_TRUE(run.grenadeExploded);
    EXPECT_GT(Changed(stage, run.hudBefore, run.hudAfter, {16, 16, 80, 54}), 20) << "the count in the corner";

    EXPECT_GT(sound.mixedFrames, 0u);
    EXPECT_TRUE(sound.heardSomething);
    EXPECT_EQ(GfxErrorsText(), "");
}
