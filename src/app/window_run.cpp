#include "app/window_run.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/application.hpp"
#include "app/window_script_host.hpp"
#include "platform/sdl/window_front.hpp"
#include "script/script_runner.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vandor {

namespace {

// When the program started: static initialisation, before main, after the kernel and the loader
// have done their part. A wrapper that builds the game and then execs it keeps its process, so
// the process's own start time would count the build too.
const std::chrono::steady_clock::time_point program_start = std::chrono::steady_clock::now();

double seconds_since_program_start() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - program_start).count();
}

void check_leaks_while_the_driver_is_loaded() {
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers, look for leaks now, while the GL driver is loaded: once it unloads at
    // exit, the caches it keeps for the whole process can no longer be told from our memory.
    __lsan_do_leak_check();
#endif
}

WindowConfig window_config(const Options& options, std::uint64_t frames) {
    WindowConfig config;
    config.request = WindowRequest{options.fullscreen, options.width, options.height};
    config.screenshot = options.screenshot;
    config.screenshot_frame = frames;
    config.screenshot_folder = options.data_dir / "screenshots";
    return config;
}

int run_window_script(Application& app, const Options& options) {
    std::string error;
    auto host = WindowScriptHost::open(app, window_config(options, 0), error);
    if (!host) {
        std::cerr << "vandor: " << error << "\n";
        return 2;
    }
    const int code = run_script(*host, *options.script);
    host.reset();
    app.quit();
    check_leaks_while_the_driver_is_loaded();
    return code;
}

}  // namespace

int run_window(const Options& options) {
    Application app(options);
    if (auto failed = app.prepare()) return *failed;
    if (options.script) return run_window_script(app, options);

    const std::uint64_t frames = options.frames.value_or(options.screenshot ? 1 : 0);
    const WindowConfig config = window_config(options, frames);
    std::string error;
    auto front = WindowFront::open(app.engine(), config, error);
    if (!front) {
        std::cerr << "vandor: " << error << "\n";
        return 2;
    }
    Engine& engine = app.engine();
    engine.set_presenter(front.get());
    if (!app.launch(std::nullopt)) {
        engine.set_presenter(nullptr);
        return 2;
    }
    for (std::uint64_t frame = 1; frames == 0 || frame <= frames; ++frame) {
        const auto delta = front->begin_frame();
        if (!delta) break;
        engine.frame(*delta);
        if (frame == 1) {
            char line[96];
            std::snprintf(line, sizeof line, "First frame drawn %.3f s after launch",
                          seconds_since_program_start());
            app.log().line(line);
        }
        if (app.device().quit_requested()) break;
        front->wait_for_next_frame();
    }
    // Quit callbacks run with the window still open but nothing drawn any more.
    engine.set_presenter(nullptr);
    app.quit();
    front->settle();
    check_leaks_while_the_driver_is_loaded();
    if (front->screenshot_error()) {
        std::cerr << "vandor: " << *front->screenshot_error() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace vandor
