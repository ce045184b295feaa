// The scene loader on any bytes: parsed as a scene file and, when it parses, built once with
// every game class registered (the scene and each template, as `vandor check` does), held to the
// game's content rules and removed again. Problems are expected; crashes, hangs and sanitizer
// reports are not.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_types.hpp"
#include "content-rules/content_rules.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/scene_builder.hpp"
#include "platform/scene_file.hpp"

namespace {

struct World {
    vandor::Log log;
    vandor::Device device{log};
    std::unique_ptr<vandor::Prefs> prefs = vandor::Prefs::in_memory();
    std::unique_ptr<vandor::Engine> engine;
    std::vector<vandor::SceneRule> rules = vandor::content_rules();

    World() {
        vandor::register_game_types();
        engine = std::make_unique<vandor::Engine>(log, *prefs, device);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::vector<std::string> errors;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto file = vandor::SceneFile::parse("fuzz.json", text, errors))
        vandor::SceneBuilder(*world.engine, *file, errors)
            .check_file("Vandor_Scene", {.value_problems = true, .content = world.rules});
    return 0;
}
