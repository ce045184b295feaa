#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/frame_damage.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/render_stats.hpp"
#include "platform/touch_pointer.hpp"
#include "platform/ui_interaction.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

class AudioOutput;
class FontAtlas;
class FrameTarget;
class PassProfiler;
class SceneRenderer;
class SdlInput;
class SdlWindow;
class UiBatch;
class UiPainter;
class UiRenderer;

struct WindowConfig {
    WindowRequest request;
    // Written after the frame of that number has been drawn (--screenshot FILE --frames N).
    std::optional<std::filesystem::path> screenshot;
    std::uint64_t screenshot_frame = 1;
    // Where F12 puts its screenshots.
    std::filesystem::path screenshot_folder;
    bool sound = true;
    // Redraw the whole picture every frame instead of only what changed (to measure a frame's
    // full cost, or to rule the partial redraw out when looking for a drawing fault).
    bool redraw_everything = false;
};

// The window front: an SDL window with OpenGL 3.3, the 3D and UI renderers, input and sound.
// It presents the engine's frames (the 3D view of the active camera, the canvases, advert
// placeholders and, with F3, a frame-time overlay), feeds the engine's input before each frame
// (the mouse and the fingers on the touch screen both work the UI) and applies the desktop
// settings the moment they change.
//
// The picture is kept between frames and only what changed is drawn again: the whole picture
// when the 3D view changed, else the area of the UI pieces that differ; a frame where nothing
// changed draws nothing and leaves the window as it is. On a software renderer this is what
// keeps an idle menu cheap.
class WindowFront : public Presenter {
  public:
    // Null with `error` set, in words a player can act on, when there is no display, no
    // OpenGL 3.3 or no font.
    static std::unique_ptr<WindowFront> open(Engine& engine, const WindowConfig& config,
                                             std::string& error);
    ~WindowFront() override;

    // Starts a frame: handles the window's events and fills the engine's input. Returns the
    // frame's delta time, or nothing once the player has closed the window.
    std::optional<double> begin_frame();
    void present(Engine& engine) override;
    // Drops the UI of the last picture, whose objects are gone once the game has quit, so that
    // the events of the next frame find no control until the next picture is drawn.
    void forget_ui() { layout_ = UiLayout{}; }
    // A key on the UI of the last picture, as a key event would work it (a play script's).
    void press_ui_key(Key key) { pointer_.key_pressed(engine_, layout_, key); }
    // Sleeps until the next frame is due.
    void wait_for_next_frame();
    // Waits for what runs beside the frames (the sound device opening, the GL driver's drawing)
    // to finish, so that a leak check finds no allocation of theirs half made.
    void settle();

    // Draws the engine's current state again, without running a frame, and writes the picture
    // to `file` as PNG (a play script's `screenshot`). Returns what went wrong, if anything.
    std::optional<std::string> write_picture(Engine& engine, const std::filesystem::path& file);

    // Set once a requested screenshot failed to be written.
    const std::optional<std::string>& screenshot_error() const { return screenshot_error_; }
    // Draw calls, shapes and triangles of the last frame presented.
    const RenderStats& last_stats() const { return stats_; }

    // Where the F3 frame-time overlay sits: low on the left, above the health bar, clear of the
    // corners where the HUD, the menus' back buttons and the advert banners are anchored.
    static UiRect overlay_rect(const CanvasFrame& frame);

  private:
    explicit WindowFront(Engine& engine, WindowConfig config);
    void apply_settings();
    void present_first(Engine& engine, glm::ivec2 viewport);
    void take_screenshot(Engine& engine, glm::ivec2 viewport, unsigned buffer);
    void paint_overlay();
    // A notice over the game (progress that cannot be saved, a share), low in the middle.
    void paint_notice(const std::string& notice);
    double now() const;

    Engine& engine_;
    WindowConfig config_;
    DesktopSettings settings_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<PassProfiler> profiler_;
    std::unique_ptr<UiRenderer> ui_renderer_;
    std::unique_ptr<FrameTarget> target_;
    // The 3D view at a lower resolution, when the resolution scale asks for one; stretched into
    // target_ under the UI, and kept, so that a frame where only the UI changed just copies it.
    std::unique_ptr<FrameTarget> scene_target_;
    std::unique_ptr<UiBatch> batch_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<AudioOutput> audio_;
    UiLayout layout_;
    UiInteraction pointer_;
    // Fingers on the UI, through the same pointer as the mouse.
    TouchPointer touch_pointer_;
    FramePacer pacer_{60.0};
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    RenderStats stats_;
    std::uint64_t world_digest_ = 0;
    std::vector<DrawnPiece> pieces_;
    bool show_again_ = false;  // the window lost its picture (exposed): copy it in again
    bool drawn_once_ = false;
    int applied_quality_ = -1;
    int applied_geometry_[3] = {-1, -1, -1};
    bool overlay_ = false;
    bool screenshot_now_ = false;
    // The file write_picture asked for, and then what went wrong writing it.
    struct PictureRequest {
        std::filesystem::path file;
        std::optional<std::string> error;
    };
    std::optional<PictureRequest> picture_request_;
    double frame_start_ = 0.0;
    double smoothed_frame_ = 1.0 / 60.0;
    double smoothed_work_ = 0.0;
    std::optional<std::string> screenshot_error_;
};

}  // namespace vandor
