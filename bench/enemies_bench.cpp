// One gameplay frame without rendering (physics, enemy AI, game logic) with 20 and with 200
// enemies of the shipped level's Soldier template, all in sight of the player and shooting at
// it. The player stands in the middle of a yard and cannot die.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "app/game_types.hpp"
#include "fps-kit/enemy_controller.hpp"
#include "fps-kit/player_damage.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace vandor {
namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

// The Soldier template of the shipped level, with no route: soldiers that keep their places and
// fire, or (closing in) walk at the player while they fire.
json soldier_template(bool closing_in) {
    std::vector<std::string> errors;
    const auto level = SceneFile::read(VANDOR_SCENES_DIR "/vandor.json", errors);
    if (!level) throw std::runtime_error("the shipped level does not parse");
    // As built: the template with its base's fields.
    for (const auto& [name, t] : level->templates)
        if (name == "Soldier") {
            json soldier = *t;
            for (json& c : soldier["components"])
                if (c["type"] == "EnemyController") {
                    c["waypoints"] = nullptr;
                    c["fight_distance"] = closing_in ? 4 : 100;
                    c["reaction_time"] = 0;
                }
            return soldier;
        }
    throw std::runtime_error("the shipped level has no Soldier template");
}

json yard(bool closing_in) {
    auto solid = [](const char* name, json position, json scale) {
        return json{{"name", name},
                    {"transform", {{"position", position}, {"scale", scale}}},
                    {"components", {{{"type", "Collider"}, {"shape", "box"}}}}};
    };
    return {
        {"objects",
         {solid("Ground", {0, -0.5, 0}, {200, 1, 200}),
          solid("Crate", {30, 0.5, 30}, {1, 1, 1}),
          {{"name", "Player"},
           {"tag", "Player"},
           {"transform", {{"position", {0, 0.9, 0}}}},
           {"components",
            {{{"type", "PlayerDamage"}, {"hit_points", 1.0e9}},
             {{"type", "Collider"}, {"shape", "capsule"}, {"radius", 0.4}, {"height", 1.8}}}}}}},
        {"templates", {soldier_template(closing_in)}}};
}

// The level with `count` soldiers on rings round the player, each ring's soldiers between those
// of the ring in front, so that every one has the player in sight.
struct Battle {
    Battle(int count, bool closing_in) {
        register_game_types();
        const auto dir = std::filesystem::temp_directory_path() /
                         ("vandor-enemies-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "Yard.json") << yard(closing_in).dump();
        std::ofstream(dir / "build.json")
            << R"({"scenes": [{"name": "Yard", "file": "Yard.json"}]})";
        std::vector<std::string> errors;
        if (!engine.scenes().open(dir, errors) || !engine.launch(0))
            throw std::runtime_error("the bench yard does not load");
        std::filesystem::remove_all(dir);
        const TemplateRef soldier = engine.scenes().find_template("Soldier");
        const float radii[] = {14.0f, 20.0f};
        for (int i = 0; i < count; ++i) {
            const int ring = count <= 20 ? 0 : i % 2;
            const int on_ring = count <= 20 ? count : count / 2;
            const float angle =
                2.0f * std::numbers::pi_v<float> *
                (static_cast<float>(i / (count <= 20 ? 1 : 2)) + 0.5f * static_cast<float>(ring)) /
                static_cast<float>(on_ring);
            const Vec3 at(radii[ring] * std::sin(angle), 0.0f, radii[ring] * std::cos(angle));
            const Quat facing =
                quat_from_euler_degrees(Vec3(0.0f, glm::degrees(angle) + 180.0f, 0.0f));
            GameObject* enemy = engine.instantiate(soldier, at, facing);
            enemies.push_back(enemy->get_component<EnemyController>());
        }
        for (int i = 0; i < 120; ++i) engine.frame(kFrame);  // everyone sees and shoots
    }
    int shots() const {
        int n = 0;
        for (const EnemyController* e : enemies) n += e->shots_fired();
        return n;
    }
    int seeing() const {
        int n = 0;
        for (const EnemyController* e : enemies) n += e->sees_player();
        return n;
    }

    Log log;
    Device device{log};
    std::unique_ptr<Prefs> prefs = Prefs::in_memory();
    Engine engine{log, *prefs, device};
    std::vector<EnemyController*> enemies;
};

void BM_GameplayFrameWithEnemies(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), state.range(1) != 0);
    const int shots_before = battle.shots();
    std::int64_t frames = 0;
    for (auto _ : state) {
        battle.engine.frame(kFrame);
        ++frames;
    }
    state.counters["seeing_player"] = battle.seeing();
    state.counters["shots_per_frame"] =
        static_cast<double>(battle.shots() - shots_before) / static_cast<double>(frames);
}
// Arguments: enemies, and whether they walk in (1) or hold their places (0).
BENCHMARK(BM_GameplayFrameWithEnemies)
    ->ArgNames({"enemies", "closing_in"})
    ->Args({20, 0})
    ->Args({200, 0})
    ->Args({20, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandor
