// Checks that drawing only what changed gives the same picture as drawing everything: runs the
// window test scene twice, changing its UI (a slider, a text, a radial fill, a hidden button, an
// advert banner) between frames, once redrawing only the changed area and once redrawing all,
// and compares the two pictures pixel for pixel, with the 3D view drawn at the window's
// resolution and at half of it (which must show). Also checks that a frame without changes draws
// nothing. Prints what differs and exits 1 on a mismatch, 77 (skipped) without OpenGL.
//   partial_redraw_check SCENES_DIR

#include <epoxy/gl.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/platform_types.hpp"
#include "platform/prefs.hpp"
#include "platform/sdl/window_front.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace vandor;

struct Run {
    std::vector<unsigned char> pixels;
    int idle_draw_calls = -1;
};

void change_ui(Engine& engine) {
    engine.find_path("UI/Panel/Volume")->slider()->set_value(2.0f);
    engine.find_path("UI/Panel/Locked")->set_active(false);
    engine.find_path("UI/Timer/Seconds")->text()->text = "7";
    engine.find_path("UI/Timer/Fill")->image()->set_fill_amount(0.3f);
    engine.adverts().show_banner("small", AdvertBanner{{320, 50}, AdvertAnchor::Bottom, "Test"});
}

// Null when the window cannot open here.
std::unique_ptr<Run> run(const std::string& scenes, bool redraw_everything, int resolution_scale,
                         std::string& error) {
    Log log;
    Device device(log);
    auto prefs = Prefs::in_memory();
    prefs->set_int("desktop.resolution_scale", resolution_scale);
    Engine engine(log, *prefs, device);
    std::vector<std::string> problems;
    if (!engine.scenes().open(scenes, problems) || !engine.launch(0)) {
        error = "the scenes in " + scenes + " do not load";
        return nullptr;
    }
    WindowConfig config;
    config.request = WindowRequest{false, 1280, 720};
    config.sound = false;
    config.redraw_everything = redraw_everything;
    auto front = WindowFront::open(engine, config, error);
    if (!front) return nullptr;
    engine.set_presenter(front.get());
    // Game time stands still, as behind the play control: the clouds drift with it, and a sky
    // that moves redraws the whole view.
    engine.clock().set_time_scale(0.0f);
    const auto frame = [&] {
        front->begin_frame();
        engine.frame(1.0 / 60.0);
    };
    frame();
    frame();
    change_ui(engine);
    frame();
    auto result = std::make_unique<Run>();
    frame();  // nothing changed since the last frame
    result->idle_draw_calls = front->last_stats().draw_calls;
    result->pixels.resize(1280 * 720 * 4);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, result->pixels.data());
    engine.set_presenter(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // While the GL driver is loaded (see window_run.cpp); the second run's check is skipped.
    if (!redraw_everything) __lsan_do_leak_check();
#endif
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: partial_redraw_check SCENES_DIR\n";
        return 2;
    }
    register_platform_types();
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    int failures = 0;
    std::vector<unsigned char> full_resolution;
    for (const int scale : {100, 50}) {
        const auto partial = run(argv[1], false, scale, error);
        const auto full = partial ? run(argv[1], true, scale, error) : nullptr;
        if (!partial || !full) {
            std::cout << "skipped: " << error << "\n";
            return 77;
        }
        if (partial->idle_draw_calls != 0) {
            std::cerr << "at " << scale << " %, a frame without changes made "
                      << partial->idle_draw_calls << " draw calls instead of none\n";
            ++failures;
        }
        int differing = 0, first_x = -1, first_y = -1;
        for (std::size_t i = 0; i < partial->pixels.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                if (partial->pixels[i + c] == full->pixels[i + c]) continue;
                if (differing++ == 0) {
                    first_x = static_cast<int>(i / 4 % 1280);
                    first_y = 719 - static_cast<int>(i / 4 / 1280);
                }
                break;
            }
        }
        if (differing) {
            std::cerr << "at " << scale << " %, " << differing
                      << " pixels differ between the partial and the full redraw, the first at "
                      << first_x << "," << first_y << " (from the top left)\n";
            ++failures;
        }
        if (scale == 100) {
            full_resolution = full->pixels;
        } else if (full->pixels == full_resolution) {
            std::cerr << "the 3D view at " << scale << " % looks as at full resolution\n";
            ++failures;
        }
    }
    if (!failures) std::cout << "partial redraw matches the full redraw\n";
    return failures ? 1 : 0;
}
