// One gameplay frame without rendering (physics, enemy AI, game logic) with 20, 200 and 2,000
// enemies of the shipped level's Soldier template round the player, shooting at it where they see
// it, and the set-up of as many. The player stands in the middle of a yard and cannot die.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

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

struct Spot {
    float radius;
    float angle;  // round the player, in radians
};

// `count` places on rings round the player, each ring's between those of the ring in front, so
// that the soldiers have the player in sight: up to 200 on one ring (20) or two (14 and 20 units
// out); a larger crowd on rings 1.5 units apart from 14 units out, its soldiers 1.2 units apart
// along them, so that none stands in another (2,000 fill rings out to 36.5 units).
std::vector<Spot> crowd(int count) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    std::vector<Spot> spots;
    if (count <= 200) {
        const int rings = count <= 20 ? 1 : 2;
        const float radii[] = {14.0f, 20.0f};
        for (int i = 0; i < count; ++i) {
            const int ring = rings == 1 ? 0 : i % 2;
            const float step = static_cast<float>(i / rings) + 0.5f * static_cast<float>(ring);
            spots.push_back({radii[ring],
                             kTurn * step * static_cast<float>(rings) / static_cast<float>(count)});
        }
        return spots;
    }
    for (int ring = 0; static_cast<int>(spots.size()) < count; ++ring) {
        const float radius = 14.0f + 1.5f * static_cast<float>(ring);
        const int room = static_cast<int>(kTurn * radius / 1.2f);
        const int here = std::min(room, count - static_cast<int>(spots.size()));
        for (int i = 0; i < here; ++i)
            spots.push_back(
                {radius, kTurn * (static_cast<float>(i) + 0.5f * static_cast<float>(ring % 2)) /
                             static_cast<float>(room)});
    }
    return spots;
}

// The level with `count` soldiers round the player (crowd), after `warm_up` frames of the fight.
struct Battle {
    Battle(int count, bool closing_in, int warm_up = 120) {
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
        const std::vector<Spot> spots = crowd(count);
        // Set-up: their creation, and the first frame, which starts every one of them.
        const auto started = std::chrono::steady_clock::now();
        for (const Spot& spot : spots) {
            const Vec3 at(spot.radius * std::sin(spot.angle), 0.0f,
                          spot.radius * std::cos(spot.angle));
            const Quat facing =
                quat_from_euler_degrees(Vec3(0.0f, glm::degrees(spot.angle) + 180.0f, 0.0f));
            GameObject* enemy = engine.instantiate(soldier, at, facing);
            enemies.push_back(enemy->get_component<EnemyController>());
        }
        const auto created = std::chrono::steady_clock::now();
        engine.frame(kFrame);
        const auto first_frame_done = std::chrono::steady_clock::now();
        create_seconds = std::chrono::duration<double>(created - started).count();
        set_up_seconds = std::chrono::duration<double>(first_frame_done - started).count();
        for (int i = 0; i < warm_up; ++i) engine.frame(kFrame);  // everyone sees and shoots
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
    double create_seconds = 0.0;  // the instantiation alone, without the first frame
    double set_up_seconds = 0.0;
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
    state.counters["set_up_ms"] = battle.set_up_seconds * 1000.0;
    state.counters["create_ms"] = battle.create_seconds * 1000.0;
    state.counters["shots_per_frame"] =
        static_cast<double>(battle.shots() - shots_before) / static_cast<double>(frames);
}
// Arguments: enemies, and whether they walk in (1) or hold their places (0).
BENCHMARK(BM_GameplayFrameWithEnemies)
    ->ArgNames({"enemies", "closing_in"})
    ->Args({20, 0})
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({20, 1})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

// The set-up of a crowd alone, at more sizes, to show how it grows: the soldiers' creation and
// the first frame, which starts every one of them.
void BM_CrowdSetUp(benchmark::State& state) {
    double create_ms = 0.0, first_frame_ms = 0.0;
    for (auto _ : state) {
        const Battle battle(static_cast<int>(state.range(0)), false, 0);
        create_ms += battle.create_seconds * 1000.0;
        first_frame_ms += (battle.set_up_seconds - battle.create_seconds) * 1000.0;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["create_ms"] = create_ms / runs;
    state.counters["first_frame_ms"] = first_frame_ms / runs;
}
BENCHMARK(BM_CrowdSetUp)
    ->ArgName("enemies")
    ->Arg(20)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vandor
