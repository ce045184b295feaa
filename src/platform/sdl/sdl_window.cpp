#include "platform/sdl/sdl_window.hpp"

#include <epoxy/gl.h>

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/log.hpp"

namespace vandor {

namespace {

// SDL falls back to drivers that show nothing when no display is reachable; those count as "no
// display" unless SDL_VIDEODRIVER asked for them (screenshots under the offscreen driver).
bool shows_nothing(std::string_view driver) {
    if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || driver != asked;
}

// Swaps two nearly black frames (told apart by one step of blue) and reads what the back buffer
// holds afterwards: the second frame when swapping copies, something else when it flips.
bool back_buffer_survives_swap(SDL_Window* window) {
    constexpr unsigned char kFirst = 28, kSecond = 31;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const unsigned char blue : {kFirst, kSecond}) {
        glClearColor(20 / 255.0f, 23 / 255.0f, blue / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] == 20 && pixel[1] == 23 && pixel[2] == kSecond;
}

// Without XDG_RUNTIME_DIR and WAYLAND_DISPLAY the Wayland driver cannot connect, and its library
// would say so on stderr before the game's own message: SDL then searches every driver but it.
void skip_unreachable_wayland() {
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("XDG_RUNTIME_DIR") ||
        std::getenv("WAYLAND_DISPLAY"))
        return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (const std::string_view name = SDL_GetVideoDriver(i); name != "wayland")
            drivers += (drivers.empty() ? "" : ",") + std::string(name);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The cores this process may run on (a container or taskset may allow fewer than the machine has).
int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

constexpr const char* kNoDisplayAdvice =
    "run it where a display is available, under a virtual one (xvfb-run vandor ...), or without "
    "a window (vandor --headless --script FILE)";

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const char* title, const WindowRequest& request,
                                           const DesktopSettings& settings, Log& log,
                                           std::string& error) {
    skip_unreachable_wayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            std::string("no display is available (") + SDL_GetError() + "); " + kNoDisplayAdvice;
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || shows_nothing(driver)) {
        error = std::string("no display is available (SDL found only the \"") +
                (driver ? driver : "none") + "\" video driver); " + kNoDisplayAdvice;
        return nullptr;
    }
    // Mesa's software renderer draws with one thread per core it is told of: every core this
    // process may run on, unless the player chose a count. Hardware drivers ignore this.
    setenv("LP_NUM_THREADS", std::to_string(usable_cores()).c_str(), 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the first frame draws straight into the window

    w->geometry_ = choose_window_geometry(settings, request, w->display_modes(), log);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (w->geometry_.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    w->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  w->geometry_.width, w->geometry_.height, flags);
    if (!w->window_) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_ || epoxy_gl_version() < 33) {
        error = std::string("OpenGL 3.3 is not available on this display (") +
                (w->context_
                     ? "the driver offers only version " + std::to_string(epoxy_gl_version() / 10) +
                           "." + std::to_string(epoxy_gl_version() % 10)
                     : std::string(SDL_GetError())) +
                "); the game needs an OpenGL 3.3 driver, such as Mesa's (Debian package "
                "libgl1-mesa-dri)";
        return nullptr;
    }
    // Adaptive vsync first, then plain vsync; without either the front paces frames itself.
    w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    w->keeps_back_buffer_ = back_buffer_survives_swap(w->window_);
    log.line(std::string("Window ") + std::to_string(w->geometry_.width) + "x" +
             std::to_string(w->geometry_.height) +
             (w->geometry_.mode == WindowMode::Fullscreen ? " full screen" : "") + " on " + driver +
             ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")" +
             (w->vsync_ ? ", vsync" : ", frames capped by the game") +
             (w->keeps_back_buffer_ ? ", back buffer kept" : ""));
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawable_size() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::window_size() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

DisplayModes SdlWindow::display_modes() const {
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    DisplayModes modes;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
        modes.desktop_width = desktop.w;
        modes.desktop_height = desktop.h;
    }
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.modes.emplace_back(mode.w, mode.h);
    }
    return modes;
}

void SdlWindow::apply(const WindowGeometry& geometry) {
    if (geometry == geometry_) return;
    geometry_ = geometry;
    if (geometry.mode == WindowMode::Fullscreen) {
        SDL_DisplayMode wanted{0, geometry.width, geometry.height, 0, nullptr}, closest{};
        if (SDL_GetClosestDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &wanted,
                                      &closest))
            SDL_SetWindowDisplayMode(window_, &closest);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, geometry.width, geometry.height);
    }
}

int SdlWindow::refresh_rate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
        mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace vandor
