#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/desktop_settings.hpp"
#include "platform/math.hpp"

namespace vandor {

class Log;

// The game's window with its OpenGL 3.3 core context, made current on this thread.
class SdlWindow {
  public:
    // Starts SDL's video, opens the window at `geometry` (resizable) and creates the context with
    // vsync where the display offers it. Null with `error` set, in words a player can act on,
    // when there is no display or no OpenGL 3.3.
    static std::unique_ptr<SdlWindow> open(const char* title, const WindowRequest& request,
                                           const DesktopSettings& settings, Log& log,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // Size in pixels that OpenGL draws, and in the units that mouse events use.
    glm::ivec2 drawable_size() const;
    glm::ivec2 window_size() const;
    // What the display the window is on offers.
    DisplayModes display_modes() const;
    // Switches to `geometry` at once: full screen at that mode, or a window of that size.
    void apply(const WindowGeometry& geometry);
    const WindowGeometry& geometry() const { return geometry_; }
    bool vsync() const { return vsync_; }
    // Whether the back buffer still holds the last picture after a swap, as it does with
    // software renderers that copy on swap; found out when the window opens. When it does, a
    // frame need only copy in what changed.
    bool keeps_back_buffer() const { return keeps_back_buffer_; }
    // The display's refresh rate, or 60 when it does not say.
    int refresh_rate() const;
    void swap() { SDL_GL_SwapWindow(window_); }

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowGeometry geometry_;
    bool vsync_ = false;
    bool keeps_back_buffer_ = false;
};

}  // namespace vandor
