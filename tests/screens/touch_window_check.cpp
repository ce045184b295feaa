// Checks that a touch screen's fingers play the game in the window: runs a level in a real
// window, pushes SDL finger events as a touch screen sends them (a thumb down on the left and
// pushed up, a finger on the fire button) and checks that the player walks forward, stops when the
// thumb comes up, and that the gun fires. Prints what went wrong and exits 1; 77 (skipped) without
// a display or OpenGL. Plays in a fresh data folder of its own, removed at the end.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/application.hpp"
#include "app/options.hpp"
#include "game-state/global_script.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/sdl/window_front.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace vandor;

void push_finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

int fail(const std::string& what) {
    std::cerr << "touch_window_check: " << what << "\n";
    return 1;
}

// A fresh folder under the system's temporary folder, removed when the check ends.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vandor-touch-XXXXXX");
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

int run() {
    DataFolder data;
    if (data.path.empty()) return fail("no temporary folder");
    Options options;
    options.data_dir = data.path;
    options.scenes_dir = VANDOR_SOURCE_SCENES;
    options.seed = 1;
    options.network = Reachability::LocalNetwork;
    Application app(options);
    if (const auto code = app.prepare()) return fail("the scenes do not load");
    app.prefs().set_int("desktop.touch_controls", 1);
    app.prefs().set_int("Mission1", 1);
    if (!app.launch(std::string("MainMenu_Scene"))) return fail("the game does not start");
    Engine& engine = app.engine();
    // Level index 3 starts without a cutscene, the player at the origin looking along +z.
    Global_Script::CurrLevelIndex = 3;
    engine.scenes().load("Vandor_Scene");

    WindowConfig config;
    config.request = WindowRequest{false, 1280, 720};
    config.sound = false;
    std::string error;
    auto front = WindowFront::open(engine, config, error);
    if (!front) {
        std::cerr << "touch_window_check: skipped: " << error << "\n";
        return 77;
    }
    engine.set_presenter(front.get());
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            front->begin_frame();
            engine.frame(1.0 / 60.0);
        }
    };
    frames(120);
    GameObject* play = engine.find_path("Canvas/PlayButton");
    if (!play || !play->button()) return fail("no play button");
    engine.run_ui_event(play->button()->on_click);
    GameObject* player = engine.find_path("Player");
    GameObject* ammo = engine.find_path("Canvas/Hud/Ammo");
    if (!player || !ammo || !ammo->text()) return fail("the level has no player or ammunition");
    // The intro's camera flies first; the player is in play once it asks for mouse look.
    for (int i = 0; i < 600 && !(player->active_in_hierarchy() && engine.input().look_mode()); ++i)
        frames(1);
    if (!player->active_in_hierarchy() || !engine.input().look_mode())
        return fail("the player is not in play");

    const Vec3 before = player->transform().position();
    push_finger(SDL_FINGERDOWN, 1, 0.2f, 0.7f);
    frames(1);
    push_finger(SDL_FINGERMOTION, 1, 0.2f, 0.62f);
    frames(60);
    const Vec3 walked = player->transform().position();
    if (glm::length(Vec2(walked.x, walked.z) - Vec2(before.x, before.z)) < 1.0f)
        return fail("the thumb pushed up did not walk the player forward");
    push_finger(SDL_FINGERUP, 1, 0.2f, 0.62f);
    frames(20);
    const Vec3 stopped = player->transform().position();
    frames(30);
    if (glm::length(player->transform().position() - stopped) > 0.01f)
        return fail("the player walks on after the thumb came up");

    const std::string full = ammo->text()->text;
    // The fire button sits low on the right, above the HUD's readouts.
    push_finger(SDL_FINGERDOWN, 2, 0.93f, 0.58f);
    frames(5);
    push_finger(SDL_FINGERUP, 2, 0.93f, 0.58f);
    frames(5);
    if (ammo->text()->text == full) return fail("the fire button did not fire (" + full + ")");
    if (engine.device().touch_count() != 0) return fail("a finger stays down after its up");
    engine.set_presenter(nullptr);
    app.quit();
    front->settle();
#if defined(__SANITIZE_ADDRESS__)
    // While the GL driver is loaded (see window_run.cpp).
    __lsan_do_leak_check();
#endif
    std::cout << "touch_window_check: walked, stopped and fired by finger\n";
    return 0;
}

}  // namespace

int main() {
    return run();
}
