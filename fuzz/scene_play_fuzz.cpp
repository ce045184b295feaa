// A scene on any bytes brought to life: written as the only scene of a build, launched in a fresh
// engine with every game class registered and fresh saved progress, played for a few frames and
// quit. Where the scene loader's fuzzer stops at building the objects, this one runs the game's
// components on whatever values the scene gives them. Problems are expected; crashes, hangs and
// sanitizer reports are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "fuzz_folder.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/scene_manager.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 20;
constexpr double kFrameDelta = 1.0 / 60.0;

// A scenes folder of this process's own, holding a build of the one scene "fuzz.json".
const fs::path& scenes_folder() {
    static const FuzzFolder dir("vandor-scene-play-fuzz");
    static const bool built = [] {
        std::ofstream(dir.path() / "build.json")
            << R"({"scenes": [{"name": "Fuzz", "file": "fuzz.json"}]})";
        return true;
    }();
    (void)built;
    return dir.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (vandor::register_game_types(), true);
    (void)registered;
    std::ofstream(scenes_folder() / "fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    vandor::Log log;
    vandor::Device device(log);
    device.seed(1);  // the same input plays the same way
    const auto prefs = vandor::Prefs::in_memory();
    vandor::Engine engine(log, *prefs, device);
    std::vector<std::string> errors;
    if (!engine.scenes().open(scenes_folder(), errors) || !engine.launch(0)) return 0;
    for (int frame = 0; frame < kFrames; ++frame) engine.frame(kFrameDelta);
    engine.quit();
    return 0;
}
