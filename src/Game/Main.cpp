// Application entry: the command line, the window description and the four
// callbacks the platform layer drives.
//
// Start-up here covers the folders, the GPU layer and the clock; each frame
// clears the window and presents it. The renderers, sound and screens hook
// in here as they arrive.
#include "Common/File.h"
#include "Common/Log.h"
#include "Common/Realtime.h"
#include "Common/Screen.h"
#include "Game/Game.h"
#include "Game/Parameters.h"
#include "Platform/App.h"
#include "Platform/Gfx.h"
#include "Platform/Glue.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::filesystem::path doc;        // the per-user data folder, after start-up
std::filesystem::path launchDir;  // the working folder at start-up

namespace {

sg_pass_action swapchainPassAction;

void SokolInit() {
    std::error_code ec;
    launchDir = std::filesystem::current_path(ec);
    if (!parameters.here) {
        std::filesystem::current_path(File::bundlePath(), ec);
        if (ec) Log::error("Cannot change into the program's folder: {}", ec.message());
    }

    doc = File::documentsPath("Hobvale Games", "Morlicet");
    std::filesystem::create_directories(doc, ec);  // failure leaves the store unusable later

    sg_desc desc{};
    desc.logger.func = SokolLog;
    desc.environment = sglue_environment();
    sg_setup(&desc);

    Realtime::init();

    swapchainPassAction.colors[0].load_action = SG_LOADACTION_CLEAR;
    swapchainPassAction.colors[0].clear_value = {0.0f, 0.0f, 0.0f, 1.0f};
    swapchainPassAction.depth.load_action = SG_LOADACTION_CLEAR;
    swapchainPassAction.depth.store_action = SG_STOREACTION_DONTCARE;
    swapchainPassAction.depth.clear_value = 0.0f;
    swapchainPassAction.stencil.load_action = SG_LOADACTION_CLEAR;
    swapchainPassAction.stencil.store_action = SG_STOREACTION_DONTCARE;
    swapchainPassAction.stencil.clear_value = 0;
}

void SokolFrame() {
    Realtime::update();

    sg_pass pass{};
    pass.action = swapchainPassAction;
    pass.swapchain = sglue_swapchain();
    pass.label = "swapchain pass";
    sg_begin_pass(&pass);
    sg_end_pass();
    sg_commit();
}

// Command+Q (Super+Q) ends the loop.
bool CmdQPressed(const sapp_event& e) {
    return e.type == SAPP_EVENTTYPE_KEY_DOWN && e.key_code == SAPP_KEYCODE_Q &&
           e.modifiers == SAPP_MODIFIER_SUPER;
}

void SokolEvent(const sapp_event* e) {
    if (CmdQPressed(*e)) sapp_request_quit();
}

void SokolCleanup() {
    sg_shutdown();
}

}  // namespace

extern "C" void InitMacMenu() {}

extern "C" sapp_desc sokol_main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    parameters.parse(argc, argv);
    if (parameters.mute && parameters.capture) {
        Log::error("--mute and --capture cannot be combined: the recording is the mix on its way to "
                   "the speakers, so muting it records silence.");
        std::exit(1);
    }
    if (parameters.speed > 0.0f) game.speed = static_cast<double>(parameters.speed);

    const Screen screenDefaults;
    sapp_desc desc{};
    desc.init_cb = SokolInit;
    desc.frame_cb = SokolFrame;
    desc.cleanup_cb = SokolCleanup;
    desc.event_cb = SokolEvent;
    desc.width = static_cast<int>(static_cast<double>(screenDefaults.designSize.x) * 1.28);
    desc.height = static_cast<int>(static_cast<double>(screenDefaults.designSize.y) * 1.28);
    desc.high_dpi = true;
    desc.window_title = "Morlicet";
    desc.gl.major_version = 3;
    return desc;
}
