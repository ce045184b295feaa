/*
 * Puts an Engine into a desktop window: open() builds the window, renderers, fonts and sound, and
 * then each frame goes through begin_frame(), present() and wait_for_next_frame(). begin_frame()
 * applies settings and passes events on, using the layout that the last present() built. present()
 * compares the 3D world's digest and the UI's pieces with those of the frame before, redraws only
 * the area that differs into a framebuffer of its own and copies it to the window. The first frame
 * skips that framebuffer.
 */
#include "platform/sdl/window_front.hpp"

#include <cstdio>
#include <thread>

#include "platform/desktop_share.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "platform/sdl/audio_output.hpp"
#include "platform/sdl/font_atlas.hpp"
#include "platform/sdl/frame_target.hpp"
#include "platform/sdl/pass_profiler.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/ui_batch.hpp"
#include "platform/sdl/ui_painter.hpp"
#include "platform/sdl/ui_renderer.hpp"

namespace vandor {

namespace {

// The size the 3D view is drawn at: `percent` of the window's pixels across and down.
glm::ivec2 scaled_view(glm::ivec2 window, int percent) {
    // Adding 50 rounds to the nearest pixel: 75% of 1366 is 1024.5 and becomes 1025. At least one
    // pixel remains each way, so the view never has an empty size.
    return glm::max(glm::ivec2(1), (window * percent + 50) / 100);
}

// "1234", "12.3k" or "1.23M".
std::string count_text(double n) {
    char text[32];
    if (n >= 1e6)
        std::snprintf(text, sizeof text, "%.2fM", n / 1e6);
    else if (n >= 1e4)
        std::snprintf(text, sizeof text, "%.1fk", n / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f", n);
    return text;
}

}  // namespace

// The touch pointer asks for the layout through a function, so it sees the current one after each
// rebuild. The function holds `this`, so the object must stay where it was created.
WindowFront::WindowFront(Engine& engine, WindowConfig config)
    : engine_(engine),
      config_(std::move(config)),
      settings_(engine.prefs()),
      touch_pointer_(engine, pointer_, [this]() -> const UiLayout& { return layout_; }) {}

WindowFront::~WindowFront() {
    // The writer calls SDL and is held outside this object, so it is withdrawn before the window
    // goes.
    desktop_share().set_clipboard_writer({});
    // GL objects go before the context, the context before SDL's video.
    audio_.reset();
    input_.reset();
    ui_renderer_.reset();
    target_.reset();
    scene_target_.reset();
    profiler_.reset();
    scene_.reset();
    window_.reset();
}

// Returns null with `error` filled in when a required part cannot be made. What was built until
// then is released by the destructor, where resetting an empty pointer does nothing. The window
// has to come before the renderers, which need its OpenGL context.
std::unique_ptr<WindowFront> WindowFront::open(Engine& engine, const WindowConfig& config,
                                               std::string& error) {
    std::unique_ptr<WindowFront> front(new WindowFront(engine, config));
    // The fonts are looked up first, so that missing ones end the attempt before a window appears.
    const auto fonts = FontAtlas::find_files(error);
    if (!fonts) return nullptr;
    front->atlas_ = FontAtlas::open(*fonts, error);
    if (!front->atlas_) return nullptr;
    front->window_ =
        SdlWindow::open("vandor", config.request, front->settings_, engine.log(), error);
    if (!front->window_) return nullptr;
    front->scene_ = SceneRenderer::create(quality_features(engine.device().quality_level()), error);
    if (!front->scene_) return nullptr;
    front->profiler_ = std::make_unique<PassProfiler>();
    front->ui_renderer_ = UiRenderer::create(error);
    if (!front->ui_renderer_) return nullptr;
    front->target_ = std::make_unique<FrameTarget>();
    front->scene_target_ = std::make_unique<FrameTarget>();
    front->batch_ = std::make_unique<UiBatch>();
    front->painter_ = std::make_unique<UiPainter>(*front->atlas_);
    front->input_ = std::make_unique<SdlInput>(front->window_->handle());
    if (config.sound) front->audio_ = std::make_unique<AudioOutput>(engine.log());
    // With working vsync the display sets the pace; the cap only stops a driver that claims vsync
    // but does not wait from spinning.
    const double rate = front->window_->refresh_rate();
    // On a 60 Hz display the cap is 75 frames a second with vsync, high enough not to compete with
    // it, and 60 without.
    front->pacer_ = FramePacer(front->window_->vsync() ? rate * 1.25 : rate);
    // The geometry chosen from the command line stands until the saved settings change.
    front->applied_geometry_[0] = front->settings_.stored(DesktopSetting::WindowMode);
    front->applied_geometry_[1] = front->settings_.stored(DesktopSetting::ResolutionWidth);
    front->applied_geometry_[2] = front->settings_.stored(DesktopSetting::ResolutionHeight);
    // The scene was created at this level, so apply_settings() has nothing to change until the
    // level does.
    front->applied_quality_ = engine.device().quality_level();
    // The desktop has no share sheet: a shared text goes to the clipboard.
    desktop_share().set_clipboard_writer(
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    return front;
}

double WindowFront::now() const {
    // The steady clock does not jump when the system's time is set, so differences between two
    // calls are true durations in seconds.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

// Runs at the start of each frame and compares with what was applied last, so that the window and
// the scene are touched only after a real change. Applying the geometry every frame would undo a
// window the player resized by hand.
void WindowFront::apply_settings() {
    const int geometry[3] = {settings_.stored(DesktopSetting::WindowMode),
                             settings_.stored(DesktopSetting::ResolutionWidth),
                             settings_.stored(DesktopSetting::ResolutionHeight)};
    if (!std::equal(std::begin(geometry), std::end(geometry), std::begin(applied_geometry_))) {
        // Remembered before it is applied, so a geometry that the window cannot take is not tried
        // again on every frame.
        std::copy(std::begin(geometry), std::end(geometry), std::begin(applied_geometry_));
        window_->apply(
            choose_window_geometry(settings_, {}, window_->display_modes(), engine_.log()));
    }
    input_->set_look(settings_.look_factor(), settings_.get(DesktopSetting::InvertY) != 0);
    if (const int quality = engine_.device().quality_level(); quality != applied_quality_) {
        applied_quality_ = quality;
        scene_->set_quality(quality_features(quality));
    }
}

// Returns the seconds since the last frame as the pacer counts them, or nothing once the player
// asked to quit. The remaining events are still handled after a quit, and the input's end_events()
// runs in either case.
std::optional<double> WindowFront::begin_frame() {
    frame_start_ = now();
    const double delta = pacer_.frame_started(frame_start_);
    apply_settings();
    input_->begin_frame(engine_);
    const glm::ivec2 drawable = window_->drawable_size(), units = window_->window_size();
    // A window without height keeps the last aspect, which avoids a division by zero.
    if (drawable.y > 0)
        engine_.device().set_screen_aspect(static_cast<float>(drawable.x) /
                                           static_cast<float>(drawable.y));
    float dpi = 0.0f;  // unknown, as under a virtual X server that reports no screen size
    // SDL returns non-zero on failure, and the value is then put back to the 0 that stands for
    // unknown.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->handle()), &dpi, nullptr, nullptr))
        dpi = 0.0f;
    engine_.device().set_screen(Vec2(drawable), dpi);
    engine_.device().set_touch_screen_reported(SDL_GetNumTouchDevices() > 0);
    // SDL reports the mouse in window units while the layout is in pixels; a window 800 units wide
    // with 1600 pixels gives a ratio of 2.
    const Vec2 ratio = units.x > 0 && units.y > 0 ? Vec2(drawable) / Vec2(units) : Vec2(1.0f);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (input_->handle(event, engine_, layout_, pointer_, ratio)) {
            case FrontAction::Quit:
                open = false;
                break;
            case FrontAction::ToggleOverlay:
                overlay_ = !overlay_;
                // Passes are measured only while the overlay is there to show them.
                profiler_->set_enabled(overlay_);
                break;
            case FrontAction::Screenshot:
                // Only noted here; the picture is taken in present(), once the frame is drawn.
                screenshot_now_ = true;
                break;
            case FrontAction::Redisplay:
                show_again_ = true;
                break;
            case FrontAction::None:
                break;
        }
    }
    input_->end_events(engine_, static_cast<float>(delta));
    // An interstitial that is not drawn could never be closed and would take every click: it
    // closes before the frame, as the player would close it.
    if (settings_.get(DesktopSetting::AdvertPlaceholders) == 0 &&
        engine_.adverts().interstitial_shown())
        engine_.adverts().close_interstitial();
    if (!open) return std::nullopt;
    // A running average that takes 5% of each new value, so the overlay's figures stay readable:
    // after a steady 16 ms, one frame of 36 ms moves it to 17.
    smoothed_frame_ += (delta - smoothed_frame_) * 0.05;
    return delta;
}

// First gathers all that the frame would show, then decides how much of it has to be drawn. The
// batch is built in full each time, even if only a small area or nothing is redrawn, because the
// comparison needs all its pieces.
void WindowFront::present(Engine& engine) {
    const glm::ivec2 viewport = window_->drawable_size();
    // The first frame goes straight into the window, at its full size.
    const glm::ivec2 view_3d =
        drawn_once_ ? scaled_view(viewport, settings_.get(DesktopSetting::ResolutionScale))
                    : viewport;
    // The digest stands for the 3D picture: while it equals the last one, the world is taken as
    // unchanged.
    const std::uint64_t world = scene_->prepare(
        engine, view_3d, static_cast<float>(settings_.get(DesktopSetting::FieldOfView)));
    layout_.build(engine, Vec2(viewport));
    batch_->clear();
    painter_->paint_ui(layout_, pointer_, engine.log(), *batch_);
    if (settings_.get(DesktopSetting::AdvertPlaceholders) != 0)
        painter_->paint_adverts(engine.adverts(), layout_.overlay_frame(), *batch_);
    const double real_time = engine.clock().real_time();
    // At most one notice is painted, as both would use the same place; the engine's own goes
    // first.
    if (const auto notice = engine.notice().at(real_time))
        paint_notice(*notice);
    else if (const auto shared = desktop_share().notice_at(real_time))
        paint_notice(*shared);
    if (overlay_) paint_overlay();  // with the last frame's counters, complete
    // Cleared only after the overlay has read the counters, and before any drawing of this frame
    // adds to them.
    stats_ = RenderStats{};

    std::vector<DrawnPiece> pieces = drawn_pieces(*batch_);
    if (!drawn_once_) {
        present_first(engine, viewport);
        return;
    }
    const bool scaled = view_3d != viewport;
    // A target whose size changed holds nothing worth showing.
    const bool resized = target_->bind(viewport) || (scaled && scene_target_->size() != view_3d);
    const bool redraw_world = resized || world != world_digest_ || config_.redraw_everything;
    std::optional<UiRect> area;
    if (redraw_world)
        area = UiRect{Vec2(0.0f), Vec2(viewport)};
    else
        area = changed_area(pieces_, pieces);
    world_digest_ = world;
    pieces_ = std::move(pieces);
    glm::ivec2 scissor_min(0), scissor_max(0);  // OpenGL's y upward
    if (area) {
        // A pixel more on each side for the soft edges of shapes and glyphs.
        const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor(area->min)) - 1, glm::ivec2(0));
        const glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil(area->max)) + 1, viewport);
        // Rows are counted from the bottom here: in a viewport 600 high, an area from y 100 to 150
        // grows to 99 to 151 and becomes 449 to 501.
        scissor_min = glm::ivec2(lo.x, viewport.y - hi.y);
        scissor_max = glm::ivec2(hi.x, viewport.y - lo.y);
        // The smaller picture is redrawn only when the world changed, and in full, so before the
        // scissor is switched on. A change in the UI alone reuses what it still holds. Afterwards
        // target_ has to be bound again for the rest.
        if (scaled && redraw_world) {
            scene_target_->bind(view_3d);
            scene_->draw(stats_, profiler_.get());
            target_->bind(viewport);
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor_min.x, scissor_min.y, hi.x - lo.x, hi.y - lo.y);
        // Even when only the UI changed, the world goes in first: it wipes the old UI from the
        // area, which would otherwise show through translucent shapes. The UI then draws at the
        // window's full resolution, whatever the scale of the 3D view.
        if (scaled)
            scene_target_->stretch_into_bound(viewport);
        else
            scene_->draw(stats_, profiler_.get());
        {
            // The block ends the measured pass as soon as the UI is drawn.
            const PassScope pass(profiler_.get(), RenderPass::Ui);
            ui_renderer_->draw(*batch_, *atlas_, viewport, stats_);
        }
        // Left on, it would clip the next drawing into scene_target_ to this frame's area.
        glDisable(GL_SCISSOR_TEST);
    }
    if (audio_) audio_->sync(engine, settings_);
    if (const auto error = scene_->take_program_error())
        engine.log().line("A material's shader does not build here, its shapes are drawn plain: " +
                          *error);

    // Reads the game's own framebuffer, which holds the complete picture even in a frame that drew
    // nothing.
    take_screenshot(engine, viewport, GL_COLOR_ATTACHMENT0);
    // Where the window keeps its back buffer, only the changed area needs copying in (and an
    // exposed window only a swap); elsewhere the whole picture goes in each time.
    const bool kept = window_->keeps_back_buffer();
    if (area && kept)
        target_->show(scissor_min, scissor_max);
    else if (area || (show_again_ && !kept))
        target_->show(glm::ivec2(0), viewport);
    // An unchanged frame is not swapped, so there is no vsync to wait for and the pacer alone
    // keeps the loop from spinning. A request to show the picture again stays set until a swap has
    // met it.
    if (area || show_again_) {
        window_->swap();
        show_again_ = false;
    }
    // Counts from the start of begin_frame() to here, without the sleep between frames, and is
    // averaged like the frame time.
    smoothed_work_ += (now() - frame_start_ - smoothed_work_) * 0.05;
}

// Draws what present() has already prepared, at full size. It stores neither digest nor pieces and
// leaves target_ alone, so the second frame finds that framebuffer without a picture and draws
// everything.
void WindowFront::present_first(Engine& engine, glm::ivec2 viewport) {
    // Straight into the window: the software renderer compiles every new shader on first use,
    // and the copy from the game's own framebuffer can wait for the second frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scene_->draw(stats_, profiler_.get());
    {
        const PassScope pass(profiler_.get(), RenderPass::Ui);
        ui_renderer_->draw(*batch_, *atlas_, viewport, stats_);
    }
    if (audio_) audio_->sync(engine, settings_);
    // Has to come before the swap, after which the back buffer's contents are undefined.
    take_screenshot(engine, viewport, GL_BACK);
    window_->swap();
    drawn_once_ = true;
}

// Serves three callers with at most one file per frame: write_picture() first, then the picture
// asked for in the configuration, then the player's key. `buffer` names where the finished frame
// lies, which differs between the first frame and later ones.
void WindowFront::take_screenshot(Engine& engine, glm::ivec2 viewport, GLenum buffer) {
    const bool scripted =
        config_.screenshot && engine.clock().frame_count() == config_.screenshot_frame;
    if (!picture_request_ && !scripted && !screenshot_now_) return;
    const auto file = picture_request_ ? picture_request_->file
                      : scripted       ? *config_.screenshot
                                       : next_screenshot_name(config_.screenshot_folder);
    std::string error;
    const bool written = write_screenshot(file, viewport, buffer, error);
    // A failure goes back to whoever asked: into the request for write_picture(), into
    // screenshot_error_ for the configured picture, and into the log for the key.
    if (written)
        engine.log().line("Screenshot written to " + file.string());
    else if (picture_request_)
        picture_request_->error = error;
    else if (scripted)
        screenshot_error_ = error;
    else
        engine.log().line(error);
    // Cleared after a failure too, so that one key press makes one attempt.
    screenshot_now_ = false;
}

// Returns nothing on success and the error otherwise. The request is passed through a member:
// present() reaches take_screenshot(), which finds it there and writes any error into it before
// this method goes on.
std::optional<std::string> WindowFront::write_picture(Engine& engine,
                                                      const std::filesystem::path& file) {
    picture_request_ = PictureRequest{file, std::nullopt};
    // Nothing changed since the last frame, so this draws only what the game's own framebuffer
    // lacks (all of it when the first frame went straight into the window).
    present(engine);
    // Taken out before the reset destroys the request. The reset matters, as a request left behind
    // would write the file again on every frame.
    const std::optional<std::string> error = std::move(picture_request_->error);
    picture_request_.reset();
    return error;
}

void WindowFront::paint_overlay() {
    const CanvasFrame& frame = layout_.overlay_frame();
    const PassCosts& passes = profiler_->costs();
    const auto pass = [&](const char* name, RenderPass p) {
        // The pass's value is its index in the profiler's arrays.
        const auto i = static_cast<std::size_t>(p);
        char text[64];
        std::snprintf(text, sizeof text, "%s %.1f ms %s", name, passes.milliseconds[i],
                      count_text(static_cast<double>(passes.fragments[i])).c_str());
        return std::string(text);
    };
    char head[128];
    // A smoothed frame of 0.020 s prints as "20.0 ms  50 fps"; the test avoids dividing by zero
    // before any time has been counted.
    std::snprintf(head, sizeof head, "%.1f ms  %.0f fps  work %.1f ms\n", smoothed_frame_ * 1000.0,
                  smoothed_frame_ > 0 ? 1.0 / smoothed_frame_ : 0.0, smoothed_work_ * 1000.0);
    // The counters of the last frame drawn; each pass's time and the fragments it wrote.
    const std::string text =
        head + std::string("draws ") + std::to_string(stats_.draw_calls) + "  shapes " +
        count_text(stats_.instances) + "  triangles " +
        count_text(static_cast<double>(stats_.triangles)) + "\n" +
        pass("shadow", RenderPass::Shadow) + "  " + pass("solid", RenderPass::Opaque) + "  " +
        pass("sky", RenderPass::Sky) + "\n" + pass("see-through", RenderPass::SeeThrough) + "  " +
        pass("ui", RenderPass::Ui);
    const UiRect box = overlay_rect(frame);
    batch_->rect(box, Color{0, 0, 0, 0.6f}, 6.0f * frame.scale);
    painter_->paint_text(text, UiRect{box.min + Vec2(10.0f * frame.scale, 0.0f), box.max}, 14.0f,
                         Color{0.75f, 1.0f, 0.75f, 1.0f}, TextAlign::Left, frame.scale, *batch_);
}

UiRect WindowFront::overlay_rect(const CanvasFrame& frame) {
    const Vec2 size = Vec2(472.0f, 76.0f) * frame.scale;
    // Placed from the window's lower left corner: at scale 1 in a window 1080 high, the box runs
    // from y 846 to 922.
    const Vec2 min(8.0f * frame.scale, frame.window.y - 234.0f * frame.scale);
    return UiRect{min, min + size};
}

void WindowFront::paint_notice(const std::string& notice) {
    const CanvasFrame& frame = layout_.overlay_frame();
    const Vec2 size = Vec2(520.0f, 44.0f) * frame.scale;
    // The centre lies 82% of the way down, at y 820 in a window 1000 high.
    const Vec2 centre = frame.window * Vec2(0.5f, 0.82f);
    const UiRect box{centre - size * 0.5f, centre + size * 0.5f};
    batch_->rect(box, Color{0.05f, 0.05f, 0.08f, 0.85f}, 10.0f * frame.scale);
    painter_->paint_text(notice, box, 20.0f, Color{1, 1, 1, 1}, TextAlign::Center, frame.scale,
                         *batch_);
}

// Sleeps until the start the pacer gives for the next frame. The clock is read again for the wait
// itself, and a frame that is already late goes on at once.
void WindowFront::wait_for_next_frame() {
    const double start = pacer_.next_start(now());
    const double wait = start - now();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Blocks until the sound has started, if there is any, and until OpenGL has finished all commands
// given so far.
void WindowFront::settle() {
    if (audio_) audio_->wait_until_started();
    glFinish();
}

}  // namespace vandor
