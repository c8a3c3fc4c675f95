/*
 * Connects Dear ImGui to the window's SDL events and GL context, and uses it to draw a table of
 * live GPU resources. simgui_setup creates the ImGui context and its SDL and OpenGL3 backends and
 * sets `running`; every other simgui and sgimgui call returns at once while it is false, so they
 * do nothing before setup or after shutdown. Each frame runs simgui_new_frame, then events through
 * simgui_handle_event, then simgui_render. sgimgui_draw must fall between new_frame and render,
 * since it queues an ImGui window into that frame.
 */
#include "Platform/DebugUI.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "Platform/Internal.h"

namespace {

bool running = false;
const void* lastEvent = nullptr;  // one SDL event may reach us as several events

bool IsPointerEvent(sapp_event_type type)
{
    return type == SAPP_EVENTTYPE_MOUSE_DOWN || type == SAPP_EVENTTYPE_MOUSE_UP ||
           type == SAPP_EVENTTYPE_MOUSE_SCROLL || type == SAPP_EVENTTYPE_MOUSE_MOVE;
}

bool IsKeyEvent(sapp_event_type type)
{
    return type == SAPP_EVENTTYPE_KEY_DOWN || type == SAPP_EVENTTYPE_KEY_UP || type == SAPP_EVENTTYPE_CHAR;
}

} // namespace

void simgui_setup(const simgui_desc_t* desc)
{
    // Nothing happens without a window, since the SDL backend is initialised with it; a second
    // call while running is ignored.
    if (running || Platform_Window() == nullptr) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // With a null desc or a null ini_filename, ImGui neither reads nor writes a settings file.
    ImGui::GetIO().IniFilename = desc ? desc->ini_filename : nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(Platform_Window()), Platform_GLContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    running = true;
}

void simgui_new_frame(const simgui_frame_desc_t* desc)
{
    if (!running) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // A delta of 0 or less keeps the value the SDL backend measured in ImGui_ImplSDL2_NewFrame.
    if (desc && desc->delta_time > 0.0) io.DeltaTime = static_cast<float>(desc->delta_time);
    ImGui::NewFrame();
}

bool simgui_handle_event(const sapp_event* event)
{
    if (!running || event == nullptr) return false;
    const void* sdlEvent = Platform_CurrentSdlEvent();
    // Each SDL event is forwarded to ImGui once, however many sapp events it produced; when no SDL
    // event is current, nothing is forwarded.
    if (sdlEvent != nullptr && sdlEvent != lastEvent) {
        ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
        lastEvent = sdlEvent;
    }
    const ImGuiIO& io = ImGui::GetIO();
    if (IsPointerEvent(event->type)) return io.WantCaptureMouse;
    // Event types other than pointer and key events are never claimed, so the game always receives
    // them.
    if (IsKeyEvent(event->type)) return io.WantCaptureKeyboard;
    return false;
}

void simgui_render()
{
    if (!running) return;
    lastEvent = nullptr;  // the next frame's events are new ones, wherever they sit
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void simgui_shutdown()
{
    if (!running) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    running = false;
}

void sgimgui_setup(sgimgui_t* ctx, const sgimgui_desc_t*)
{
    if (ctx == nullptr) return;
    *ctx = {};
    // The reset above also sets open back to true, so a reused context starts with its window
    // shown.
    ctx->valid = true;
}

void sgimgui_draw(sgimgui_t* ctx)
{
    // Begin below clears ctx->open when the window's close button is pressed, and from then on
    // this returns early.
    if (!running || ctx == nullptr || !ctx->valid || !ctx->open) return;
    // Begin returns false while the window is collapsed, but End must still be called to balance
    // it.
    if (!ImGui::Begin("GPU resources", &ctx->open)) {
        ImGui::End();
        return;
    }
    const std::vector<Platform_GfxResource> resources = Platform_GfxResources();
    ImGui::Text("%zu resources", resources.size());
    if (ImGui::BeginTable("resources", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders)) {
        ImGui::TableSetupColumn("kind");
        ImGui::TableSetupColumn("id");
        ImGui::TableSetupColumn("label");
        ImGui::TableSetupColumn("size");
        ImGui::TableHeadersRow();
        for (const Platform_GfxResource& r : resources) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(r.kind);
            ImGui::TableNextColumn();
            ImGui::Text("0x%08x", r.id);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(r.label);
            ImGui::TableNextColumn();
            // Images have a height and show width x height x layers; buffers keep their byte size
            // in width; the other kinds have both at 0 and leave the cell empty.
            if (r.height > 0)
                ImGui::Text("%d x %d x %d", r.width, r.height, r.layers);
            else if (r.width > 0)
                ImGui::Text("%d bytes", r.width);
        }
        ImGui::EndTable();
    }
    ImGui::End();
}

void sgimgui_shutdown(sgimgui_t* ctx)
{
    // Only marks the context; it owns no ImGui or GPU objects to release.
    if (ctx) ctx->valid = false;
}
