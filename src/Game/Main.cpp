// Application entry: the command line, the window description and the four
// callbacks the platform layer drives.
//
// Sections: START-UP | FRAME | EVENTS | SHUTDOWN | ENTRY
#include "Common/EventSokol.h"
#include "Common/File.h"
#include "Common/FolderLock.h"
#include "Common/HeapReserve.h"
#include "Common/Log.h"
#include "Common/Realtime.h"
#include "Common/Screen.h"
#include "Common/Shaders.h"
#include "Common/TextureUploadSokol.h"
#include "Common/VideoCapture.h"
#include "Data/Campaigns.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CreditsScreen.h"
#include "Game/Missions/MainMenu.h"
#include "Game/Missions/MissionObjectivesScreen.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Engine.h"
#include "Game/Game.h"
#include "Game/DebugKeys.h"
#include "Game/FrameLoop.h"
#include "Game/LevelCheck.h"
#include "Game/LevelEntry.h"
#include "Game/LevelReport.h"
#include "Game/SoakRun.h"
#include "Game/Parameters.h"
#include "Game/Camera.h"
#include "Game/CaptureStart.h"
#include "Game/PlayerControls.h"
#include "Game/Renderer.h"
#include "Generated/AssetSounds.h"
#include "Generated/AtlasFile.h"
#include "Generated/Fonts.h"
#include "Platform/App.h"
#include "Platform/DebugUI.h"
#include "Platform/Gfx.h"
#include "Platform/Glue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>

std::filesystem::path doc;        // the per-user data folder, after start-up
std::filesystem::path launchDir;  // the working folder at start-up
VideoCapture videoCapture;        // "--capture"; never active on this platform

namespace {

constexpr std::string_view firstLevel = "grass-2-01";

constexpr IVector2 atlasLayerSize = {2048, 2048};
constexpr size_t atlasLayers = 4;
constexpr uint16_t fontSprites = 2000;
// The heap room faulted in ahead for start-up (see HeapReserve): the atlas's
// storage, which keeps a quarter of a second of page faults off a loaded
// machine's start. Room for the rest of start-up as well would save a tenth
// more, but every allocation served from it stays resident whole, touched
// or not: about 10 MiB more for the whole run.
constexpr size_t startUpHeap =
    size_t(atlasLayerSize.x) * size_t(atlasLayerSize.y) * 4 * atlasLayers + (size_t(1) << 20);
// The longest a loading frame waits for the atlas to decode.
constexpr std::chrono::milliseconds atlasWait{50};

// The sprite atlas and the sound bank decode on threads while the first
// frames are shown, and the sound output opens on a thread of its own.
// Start-up finishes in the first frame that finds the atlas ready, so
// nothing draws from it before it is there; the sound bank
// goes on decoding its sound effects behind the first screens, and a sound
// asked for before its samples are in waits for them (see
// SoundBank::decodedFrames). The music is never decoded as a whole: it
// plays straight from the compressed bank once that has been checked.
TextureArrayLoad atlasLoad;
HeapReserve heapReserve;  // taken in sokol_main, trimmed once the atlas's storage is made
int loadingFrames = 0;  // frames shown while loading
bool atlasFilled = false;
bool bankLoaded = false;
bool startedUp = false;
std::jthread soundOpening;  // opens the sound output (StartOpeningSound)
FolderLock dataFolderLock;  // held for the whole run (HoldDataFolder)

// ============================================================== START-UP

// A data file in the working folder, named in full so that a fatal message
// says where it was looked for.
std::filesystem::path DataFile(std::string_view name)
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(name) : folder / name;
}

// Refits the logical screen to the window as it is now and sizes the back
// buffer to match. A window without area keeps the previous fit.
void UpdateScreenSize(Screen& screen)
{
    if (!screen.update({sapp_widthf(), sapp_heightf()}, sapp_dpi_scale(), Screen::safeAreaInsets()))
        return;
    engine.backBuffer.resize(screen.contentSize, screen.scale, {screen.pillarbox, screen.letterbox});
    frozenFrameKept = false;  // the kept picture went with the old image
}

// The launch folder, the working folder the data files are read from, and
// the per-user data folder; before the window opens, so that a second copy
// can be turned away there (HoldDataFolder).
void SetUpFolders()
{
    std::error_code ec;
    launchDir = std::filesystem::current_path(ec);
    if (!parameters.here) {
        std::filesystem::current_path(File::bundlePath(), ec);
        if (ec) Log::error("Cannot change into the program's folder: {}", ec.message());
    }
    doc = File::documentsPath("Hobvale Games", "Morlicet");
    std::filesystem::create_directories(doc, ec);  // a failure leaves the progress store unusable later
}

// One copy at a time uses a data folder: two saving into one store would
// each write its own roster over the other's. A second copy stops here,
// before its window opens. The level check and the soak run save nothing,
// so they may run beside a game. A folder that cannot be locked at all is
// used as it is.
void HoldDataFolder()
{
    if (parameters.checklevels || parameters.soak) return;
    switch (dataFolderLock.take(doc)) {
    case FolderLock::Take::Held:
        return;
    case FolderLock::Take::HeldElsewhere:
        Log::error("Morlicet is already running with the data folder {}; only one copy can use it at a time.",
                   doc.string());
        std::exit(1);
    case FolderLock::Take::Failed:
        Log::error("Cannot lock the data folder {} ({}); a second copy of the game started on it would not be "
                   "stopped.",
                   doc.string(), dataFolderLock.failure);
        return;
    }
}

void SetUpGpu()
{
    sg_desc desc{};
    desc.logger.func = SokolLog;
    desc.environment = sglue_environment();
    sg_setup(&desc);
}

// The atlas into the main sprite renderer, then the box and backdrop
// renderers. A packed atlas's image exists while its pixels still decode
// and is filled before anything draws (FillAtlas); raw pixels are there at once.
void LoadSprites(sg_backend backend)
{
    SpriteRenderer& sprites = engine.sprites;
    atlasFilled = atlasLoad.image.id == 0;
    sprites.image = atlasFilled ? atlasLoad.finish() : atlasLoad.image;
    sprites.texsize = atlasLayerSize;
    sprites.layers = static_cast<int>(atlasLayers);
    sprites.init(sprite_shader_desc(backend), {10000, 100, 100}, sprite_over_clear_shader_desc(backend),
                 sprite_flat_shader_desc(backend));

    engine.boxes.init(box_shader_desc(backend));
    engine.canvasBackground.init(canvas_shader_desc(backend));
}

void LoadFonts(sg_backend backend)
{
    engine.dinFont = CreateTextureFont(font_din50, DataFile("font_din.lz4"));
    engine.dinFont.renderer.init(sdf_shader_desc(backend), {fontSprites});
    engine.comicFont = CreateTextureFont(font_comic50, DataFile("font_comic.lz4"));
    engine.comicFont.renderer.init(sdf_shader_desc(backend), {fontSprites});
}

void LoadRenderer()
{
    renderer.load();
    renderer.sprites = &engine.sprites;
    renderer.comicFont = &engine.comicFont;
}

// "--capture WORD": the recording of the window and the mix, into the first
// unused numbered file named after the word in the launch folder.
void StartVideoCaptureRun()
{
    if (parameters.capture == nullptr) return;
    const Vector2 pixels = engine.screen.windowSize;
    StartCapture(videoCapture, launchDir, parameters.capture, static_cast<int>(pixels.x), static_cast<int>(pixels.y),
                 static_cast<int>(engine.mixer.sampleRate));
}

// The sound output opens on a thread while start-up goes on (opening a
// sound server can take a tenth of a second); until the mixer is connected
// it plays silence.
void StartOpeningSound()
{
    soundOpening = std::jthread([] { engine.audioOutput.open(); });
}

// The submix tree over the sound bank.
void SetUpSound()
{
    SetUpSubmixTree(engine, parameters.mute);
    // A video capture's audio tap is installed in the mixer here.
}

// Before the first screen runs, so that its music starts with it: the
// output is open, and from here on the audio thread mixes.
void StartSound()
{
    if (soundOpening.joinable())
        soundOpening.join();
    engine.audioOutput.connect(&engine.mixer);
}

// The progress store and the main campaign's progress and roster.
void OpenProgress()
{
    engine.preferences.open(doc / "Progress.db");
    const Campaign* campaign = FindCampaign(mainCampaign);
    if (!campaign) return;
    engine.preferences.loadProgress(mainCampaign, campaignProgress);
    engine.preferences.loadRoster(mainCampaign, campaignRoster, engine.identityDb);
    campaignMap.update(*campaign, campaignProgress);
    levelsCompleted = static_cast<int>(campaignProgress.levels.size());
}

// The two big decodes, each on threads of their own, started before the
// first frame: one thread is no competition for a black frame, and the
// sound bank's threads give way to everything else. A missing file stops
// the program here; a damaged one once the threads have checked it against
// its recorded checksum, or decoded it.
void StartLoading()
{
    atlasLoad.start(DataFile("textures.lz4"), atlasLayerSize, atlasLayers, textures_checksum);
    SoundBank& bank = *engine.soundBank;
    // The music, the ambient loops and the thunder play from the compressed banks.
    bank.streamedBytes = streamedSoundBytes;
    bank.startOpening({DataFile("audio_mono"), DataFile("audio_stereo")}, bank.lookup(Assets::Sound::music_theme),
                      true);
}

// The atlas's storage, made from the heap room taken for it while the first
// layer decodes, so that each layer can go in as soon as it is decoded; the
// rest of the room goes back at once.
void MakeAtlasImage()
{
    heapReserve.release();
    atlasLoad.makeImage();
    heapReserve.trim();
}

// Once the sound bank has decoded: a damaged bank stops the program here,
// and the compressed files are let go.
void FinishSoundBank()
{
    if (bankLoaded || !engine.soundBank->ready())
        return;
    engine.soundBank->finishOpening();
    bankLoaded = true;
}

// ============================================================== START MODES

// "--report": the level report of the main campaign; start-up goes on.
void PrintLevelReport()
{
    if (parameters.report) LogLevelReport(mainCampaign);
}

// "--soak NAME": one minute of game time on that level with the controlled
// unit driven automatically, then quit; a name that matches no level (or
// none given) lists the levels and quits with status 1.
void SoakRun()
{
    InitCameras();
    const int index = FindLevel(*parameters.soak);
    if (index < 0) {
        Log::error("No level named '{}'. Levels are:", *parameters.soak);
        LogLevelNames();
        sapp_set_exit_status(1);  // the soak could not run
        sapp_request_quit();
        return;
    }
    testLevel = false;
    levelIndex = index;
    level = getLevelData(index);
    LoadCurrentLevel();
    RunSoak(game, playerControls);
    std::printf("soak run: %s ran %d steps, state %s, %zu actors\n", level.fileName.c_str(), soakSteps,
                GameStateName(game.state), game.actors.size());
    sapp_request_quit();
}

// "--checklevels": every built-in level loaded and linked once, then quit.
void CheckLevelsRun()
{
    for (const std::string& line : CheckLevels(game)) std::printf("%s\n", line.c_str());
    std::printf("level check: %d levels loaded\n", getLevelDataCount());
    sapp_request_quit();
}

// The played level: the test level ("--test"), the level named by
// "--level", else the campaign's first level behind the main menu.
void LoadFirstLevel()
{
    InitCameras();
    if (parameters.test) {
        testLevel = true;
        level = getTestLevelData();
        LoadCurrentLevel();
        screen = ScreenState::Level;
        return;
    }
    const std::string name = parameters.level.value_or(std::string(firstLevel));
    int index = FindLevel(name);
    if (index < 0) {
        Log::error("\n*** No level named '{}'. Loading '{}' instead. Levels are:\n", name,
                   getLevelData(0).fileName);
        LogLevelNames();
        index = 0;
    }
    testLevel = false;
    levelIndex = index % getLevelDataCount();
    level = getLevelData(levelIndex);
    LoadCurrentLevel();
    // Without "--level" the level waits behind the main menu.
    screen = parameters.level ? ScreenState::Level : ScreenState::MainMenu;
}

void ChooseStartMode()
{
    if (parameters.soak)
        SoakRun();
    else if (parameters.checklevels)
        CheckLevelsRun();
    else
        LoadFirstLevel();
}

// Debug mode: the GPU inspector and the debug interface, which keeps its
// window layout in the data folder.
void InitIMGUI()
{
    static const std::string ini = (doc / "imgui.ini").string();
    const sgimgui_desc_t inspector{};
    sgimgui_setup(&engine.gfxInspector, &inspector);
    simgui_desc_t desc{};
    desc.depth_format = SG_PIXELFORMAT_NONE;
    desc.ini_filename = ini.c_str();
    simgui_setup(&desc);
}

void SokolInit()
{
    SetUpGpu();
    Realtime::init();
    if (parameters.debug) InitIMGUI();
    engine.swapchainPassAction = SwapchainPassAction();
    StartLoading();
    StartOpeningSound();
    MakeAtlasImage();
    // The rest of start-up follows once the first frame is out (see StartUpStep).
}

// The rest of start-up, in the frame after the first, while the atlas's
// pixels and the sound bank still decode.
void FinishStartUp()
{
    engine.backBuffer.init();
    UpdateScreenSize(engine.screen);
    LoadRenderer();
    StartVideoCaptureRun();
    SetUpSound();
    renderer.foldAnimations();
    campaignMap.load();
    mainMenu.load();
    credits.load();
    campaignCompleted.load();
    missionObjectives.load();
    OpenProgress();
    PrintLevelReport();
    ChooseStartMode();
}

// ============================================================== FRAME

// Quit requests and window resizes among this frame's events.
void HandleWindowEvents()
{
    for (const Event& event : engine.input.events) {
        if (event.type == EventType::Quit)
            sapp_request_quit();
        else if (event.type == EventType::WindowResize)
            UpdateScreenSize(engine.screen);
    }
}

// The frame's drawing into the current pass: the screens draw their sprites
// and texts first; then the queued sprites and the two fonts' texts go out.
// The sprites are the first drawing over the pass's black clear.
// `clearOwed`: the pass was begun without its clear (see SpriteRenderer::render).
void DrawScreen(bool clearOwed = false)
{
    RunScreen(static_cast<float>(Realtime::now));
    const Affine2 identity;
    const Vector2 size = engine.screen.size;
    engine.sprites.render(size, identity, 0, true, clearOwed);
    engine.dinFont.renderer.render(size, identity, 0);
    engine.comicFont.renderer.render(size, identity, 0);
}

void BeginBackBufferPass()
{
    sg_pass pass{};
    pass.action = engine.backBuffer.action;
    pass.attachments = engine.backBuffer.attachments;
    pass.label = "offscreen fsq pass";
    sg_begin_pass(&pass);
}

void DrawDebugInterface()
{
    if (!parameters.debug) return;
    sgimgui_draw(&engine.gfxInspector);
    simgui_render();
}

void BeginSwapchainPass(const sg_swapchain& swapchain, bool cleared = true)
{
    sg_pass pass{};
    pass.action = engine.swapchainPassAction;
    if (!cleared) pass.action.colors[0].load_action = SG_LOADACTION_DONTCARE;
    pass.swapchain = swapchain;
    pass.label = "swapchain pass";
    sg_begin_pass(&pass);
}

void EndFrame()
{
    sg_end_pass();
    sg_commit();
    engine.input.events.clear();  // later events belong to the next frame
}

// The frame through the back buffer: drawn off screen, then presented
// through the grading shader.
void DrawThroughBackBuffer(const sg_swapchain& swapchain)
{
    BeginBackBufferPass();
    DrawScreen();
    sg_end_pass();
    // A video capture's own pass goes here.
    BeginSwapchainPass(swapchain);
    engine.backBuffer.render();
    DrawDebugInterface();
    EndFrame();
}

// The abort prompt and the mission end do not change while the frozen level
// is still. Their frame is drawn once into the back buffer, ungraded, and
// copied into the window in every frame after, in which the screen only
// takes its input; a frame that answers the screen draws nothing, as ever.
void DrawFrozenScreen(const sg_swapchain& swapchain)
{
    const ScreenState shown = screen;
    const bool kept = frozenFrameKept;
    if (!kept) {
        BeginBackBufferPass();
        DrawScreen();
        sg_end_pass();
    }
    BeginSwapchainPass(swapchain);
    if (kept) DrawScreen();  // input only: the kept frame is drawn below
    const bool drawn = screen == shown;
    if (drawn) engine.backBuffer.copyIntoPass();
    frozenFrameKept = drawn && FrozenLevelStill();
    DrawDebugInterface();
    EndFrame();
}

// The frame drawn straight into the window, when presenting the back buffer
// would show it unchanged: the same picture without a full-screen pass. A
// kept background that is copied over the whole window spares the clear.
void DrawStraightToWindow(const sg_swapchain& swapchain)
{
    const bool copies = engine.sprites.keptLayerReady(0);
    BeginSwapchainPass(swapchain, !copies);
    DrawScreen(copies);
    DrawDebugInterface();
    EndFrame();
}

// A frame while loading: the window shows black and answers a quit. Other
// events wait for the first frame of the game.
void ShowLoadingFrame(const sg_swapchain& swapchain, bool warmUp)
{
    for (const Event& event : engine.input.events)
        if (event.type == EventType::Quit)
            sapp_request_quit();
    BeginSwapchainPass(swapchain);
    if (warmUp) // at the window's first size, the first screen draws into this pass
        WarmUpPipelines(engine, engine.screen.size);
    sg_end_pass();
    sg_commit();
}

// The atlas's decoded pixels into its image, once.
void FillAtlas()
{
    if (!atlasFilled)
        atlasLoad.finish();
    atlasFilled = true;
}

// Start-up after the window opens: the first frame goes out black at once.
// The next one does all of start-up that needs no pixels of the atlas while
// they decode; the first frame that finds the atlas decoded fills it, starts
// the sound and runs the first screen. True once start-up has finished.
bool StartUpStep()
{
    const sg_backend backend = sg_query_backend();
    if (loadingFrames == 1) {
        LoadFonts(backend);  // small: loaded here while the big ones decode
        LoadSprites(backend);
        FinishStartUp();
    }
    // A damaged sound bank stops the program without waiting for the atlas.
    if (loadingFrames >= 1)
        FinishSoundBank();
    // The first two frames only write the layers decoded so far (the second
    // warms the pipelines up meanwhile); the next ones wait a while for the
    // rest, writing each as soon as it is decoded.
    const bool atlasReady = atlasLoad.ready(loadingFrames <= 1 ? std::chrono::milliseconds() : atlasWait);
    if (loadingFrames == 0 || !atlasReady) {
        ShowLoadingFrame(sglue_swapchain(), loadingFrames == 1);
        ++loadingFrames;
        return false;
    }
    FillAtlas();
    StartSound();
    return true;
}

void SokolFrame()
{
    Realtime::update();
    if (!startedUp && !(startedUp = StartUpStep()))
        return;
    FinishSoundBank();
    // A video capture's audio is pumped here.
    HandleWindowEvents();
    const sg_swapchain swapchain = sglue_swapchain();
    if (parameters.debug) {
        simgui_frame_desc_t frame{};
        frame.width = static_cast<int>(engine.screen.windowSize.x);
        frame.height = static_cast<int>(engine.screen.windowSize.y);
        frame.delta_time = sapp_frame_duration();
        frame.dpi_scale = sapp_dpi_scale();
        simgui_new_frame(&frame);
    }
    engine.sprites.current = 0;
    engine.mixer.recycleFinishedSounds();
    engine.mixer.prepareStreams();
    StartScreenFrame(static_cast<float>(Realtime::now));
    const bool straight = engine.backBuffer.showsAsDrawn({swapchain.width, swapchain.height});
    if (!straight || !ShowsFrozenLevel(screen)) frozenFrameKept = false;
    engine.sprites.keepLayers();  // the still background kept last frame, before this frame's passes
    if (!straight)
        DrawThroughBackBuffer(swapchain);
    else if (ShowsFrozenLevel(screen))
        DrawFrozenScreen(swapchain);
    else
        DrawStraightToWindow(swapchain);
}

// ============================================================== EVENTS

void SokolEvent(const sapp_event* e)
{
    if (CmdQPressed(*e, KeyModifiersFromSokolEvent(*e))) sapp_request_quit();
    const bool taken = parameters.debug && simgui_handle_event(e);
    ReadSokolEvent(engine.input, *e, engine.screen, !taken);
}

// ============================================================== SHUTDOWN

void SokolCleanup()
{
    // A quit while loading: an atlas image not yet filled is the load's to free.
    if (!atlasFilled) engine.sprites.image = {};
    atlasLoad.cancel();
    OpenProgressAgain();
    engine.preferences.close();  // what a locked file kept from being saved
    if (soundOpening.joinable())
        soundOpening.join();
    engine.audioOutput.connect(nullptr);  // the audio thread writes silence from here on
    engine.audioOutput.close();
    engine.mixer.tap.store(nullptr);
    StopVideoCapture(videoCapture);
    engine.soundBank->close();
    engine.sprites.destroy();
    engine.canvasBackground.destroy();
    engine.dinFont.destroy();
    engine.comicFont.destroy();
    engine.boxes.destroy();
    if (parameters.debug) {
        sgimgui_shutdown(&engine.gfxInspector);
        simgui_shutdown();
    }
    sg_shutdown();
}

}  // namespace

// ============================================================== ENTRY

extern "C" void InitMacMenu() {}

extern "C" sapp_desc sokol_main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    parameters.parse(argc, argv);
    if (parameters.mute && parameters.capture) {
        Log::error("--mute and --capture cannot be combined: the recording is the mix on its way to "
                   "the speakers, so muting it records silence.");
        std::exit(1);
    }
    SetUpFolders();
    HoldDataFolder();
    if (parameters.speed > 0.0f) game.speed = static_cast<double>(parameters.speed);
    // Taken now, so that its pages are in by the time the atlas's storage is made.
    heapReserve.reserve(startUpHeap);

    sapp_desc desc{};
    desc.init_cb = SokolInit;
    desc.frame_cb = SokolFrame;
    desc.cleanup_cb = SokolCleanup;
    desc.event_cb = SokolEvent;
    desc.width = static_cast<int>(static_cast<double>(engine.screen.designSize.x) * 1.28);
    desc.height = static_cast<int>(static_cast<double>(engine.screen.designSize.y) * 1.28);
    desc.high_dpi = true;
    desc.window_title = "Morlicet";
    desc.gl.major_version = 3;
    return desc;
}
