// The shipped game's own scenes: how long each one takes to read and to build, and what a frame
// of play costs on the busiest level (the one with the most live enemies after its first seconds
// of play), split into logic, physics and, in the window at 1280x720, rendering. The window frames
// are drawn in full, as during play where the view moves all the time, and not paced.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/game_types.hpp"
#include "app/window_script_host.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "game-state/level_index.hpp"
#include "script/script_runner.hpp"

namespace vandor {
namespace {

namespace fs = std::filesystem;

// A data folder of its own for the whole program, removed at exit.
struct DataFolder {
    fs::path dir;
    DataFolder() {
        std::string pattern = fs::temp_directory_path() / "vandor-level-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    }
    ~DataFolder() {
        if (!dir.empty()) fs::remove_all(dir);
    }
};

const fs::path& data_folder() {
    static const DataFolder folder;
    return folder.dir;
}

Options bench_options(bool headless) {
    Options options;
    options.headless = headless;
    options.scenes_dir = VANDOR_SOURCE_SCENES;
    options.data_dir = data_folder();
    options.seed = 1;
    options.network = Reachability::LocalNetwork;
    return options;
}

// Starts the level at `level_index` in the shipped level scene and takes the player past its
// intro into play, the way a play script does, with hit points enough never to die: the enemies
// fight on and no failure dialog ends the play. Returns what went wrong, if anything.
std::optional<std::string> enter_play(ScriptHost& host, int level_index) {
    const bool second_mode = level_index >= kLevelsPerMode;
    const fs::path script = data_folder() / "enter-play.play";
    std::ofstream(script) << "pref Mission1 " << (second_mode ? 0 : 1) << "\n"
                          << "pref Mission2 " << (second_mode ? 1 : 0) << "\n"
                          << "set Global_Script.CurrLevelIndex " << level_index << "\n"
                          << "launch Vandor_Scene\n"
                          << "until active @Game_Manager.PlayButton 10\n"
                          << "tap @Game_Manager.PlayButton\n"
                          << "set PlayerDamage.max_hit_points 1000000000\n"
                          << "set PlayerDamage.hit_points 1000000000\n"
                          << "expect timescale 1\n";
    // The runner reports to stdout; here only a failure is worth showing.
    std::ostringstream report;
    std::streambuf* const console = std::cout.rdbuf(report.rdbuf());
    const int code = run_script(host, script);
    std::cout.rdbuf(console);
    if (code == 0) return std::nullopt;
    return "level " + std::to_string(level_index) + " does not reach play: " + report.str();
}

struct Busiest {
    int level_index = 0;
    std::size_t enemies = 0;
};

// The level with the most live enemies after ten seconds of play in which nobody is killed (the
// fuller scene on a tie): spawned enemies pile up there, placed ones stand.
const Busiest& busiest_level() {
    static const Busiest busiest = [] {
        Busiest best;
        std::size_t best_objects = 0;
        Application app(bench_options(true));
        if (app.prepare()) return best;
        for (int level = 0; level < kLevelCount; ++level) {
            if (enter_play(app, level)) continue;
            for (int i = 0; i < 600; ++i) app.frame();
            const std::size_t enemies = EnemyDamage::live_enemies(app.engine()).size();
            const std::size_t objects = app.engine().object_count();
            if (enemies > best.enemies || (enemies == best.enemies && objects > best_objects)) {
                best = Busiest{level, enemies};
                best_objects = objects;
            }
            app.quit();
        }
        return best;
    }();
    return busiest;
}

// Runs the benchmark's frames on `level` in play, with the level and its crowd at the end as
// counters. Returns the frames' phases, summed.
FramePhases run_play_frames(benchmark::State& state, ScriptHost& host, const Busiest& level) {
    FramePhases total;
    if (const auto problem = enter_play(host, level.level_index)) {
        state.SkipWithError(problem->c_str());
        return total;
    }
    for (int i = 0; i < 60; ++i) host.frame();  // the first second: shaders, glyphs, spawns
    for (auto _ : state) {
        host.frame();
        const FramePhases& phases = host.engine().last_frame_phases();
        total.logic += phases.logic;
        total.physics += phases.physics;
        total.present += phases.present;
    }
    state.counters["level"] = level.level_index;
    state.counters["enemies"] =
        static_cast<double>(EnemyDamage::live_enemies(host.engine()).size());
    state.counters["objects"] = static_cast<double>(host.engine().object_count());
    return total;
}

// A phase's average in milliseconds a frame.
benchmark::Counter per_frame_ms(double seconds) {
    return benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
}

// Ten seconds of play without a window: logic and physics.
void BM_PlayFrameHeadless(benchmark::State& state) {
    const Busiest& level = busiest_level();  // its survey's run ends before this one starts
    Application app(bench_options(true));
    if (app.prepare()) {
        state.SkipWithError("the shipped scenes do not load");
        return;
    }
    const FramePhases total = run_play_frames(state, app, level);
    state.counters["logic_ms"] = per_frame_ms(total.logic);
    state.counters["physics_ms"] = per_frame_ms(total.physics);
}
BENCHMARK(BM_PlayFrameHeadless)->Iterations(600)->Unit(benchmark::kMillisecond);

// Ten seconds of play in a 1280x720 window, every frame drawn in full, at the graphics quality
// level of the argument: frames per second and the process's CPU time a frame (the software
// renderer's threads included).
void BM_PlayFrameInWindow(benchmark::State& state) {
    // Without a display the offscreen driver still gives OpenGL.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const Busiest& level = busiest_level();
    Application app(bench_options(false));
    if (app.prepare()) {
        state.SkipWithError("the shipped scenes do not load");
        return;
    }
    app.device().set_quality_level(static_cast<int>(state.range(0)));
    WindowConfig config;
    config.request = WindowRequest{false, 1280, 720};
    config.sound = false;
    config.redraw_everything = true;
    std::string error;
    auto host = WindowScriptHost::open(app, config, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    const FramePhases total = run_play_frames(state, *host, level);
    state.counters["logic_ms"] = per_frame_ms(total.logic);
    state.counters["physics_ms"] = per_frame_ms(total.physics);
    state.counters["render_ms"] = per_frame_ms(total.present);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    host->quit();
}
BENCHMARK(BM_PlayFrameInWindow)
    ->ArgName("quality")
    ->Arg(2)
    ->Arg(0)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Reading and checking every scene file of the game (done once at start-up).
void BM_ReadShippedScenes(benchmark::State& state) {
    register_game_types();
    Log log;
    Device device(log);
    auto prefs = Prefs::in_memory();
    for (auto _ : state) {
        Engine engine(log, *prefs, device);
        std::vector<std::string> problems;
        if (!engine.scenes().open(VANDOR_SOURCE_SCENES, problems))
            state.SkipWithError(problems.empty() ? "cannot open" : problems.front().c_str());
    }
}
BENCHMARK(BM_ReadShippedScenes)->Unit(benchmark::kMillisecond);

// Building one scene of the build into live objects, awake and enabled: what a scene switch costs
// on top of the frame it happens in. The argument is the scene's build position.
void BM_BuildShippedScene(benchmark::State& state) {
    Application app(bench_options(true));
    if (app.prepare()) {
        state.SkipWithError("the shipped scenes do not load");
        return;
    }
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(app.engine().scenes().build().scenes.at(static_cast<std::size_t>(index)).name);
    for (auto _ : state) {
        if (!app.launch(std::to_string(index))) state.SkipWithError("the scene does not build");
        state.PauseTiming();
        app.quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildShippedScene)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vandor
