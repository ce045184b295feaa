// Loading a 5,000-object scene file: parsing it, building it into a live scene, and both.
// Target: the whole load under 100 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/platform_types.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_file.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {
namespace {

namespace fs = std::filesystem;

// The total that level_text fills the file up to and that check_loaded expects in the live scene.
// Raising it only adds pickups; it must not fall below the 4,528 objects written before them.
constexpr int kObjects = 5000;

enum class BenchMood { Idle, Patrol, Attack };

class BenchWaypoint : public Component {
  public:
    std::int32_t index = 0;
};

// Between them the fields cover plain values, an enum and references to a component, to a list of
// objects, to an image, to a template and to an audio clip, so that a load has each of these to
// resolve for all 500 enemies.
class BenchEnemy : public Component {
  public:
    std::int32_t health = 100;
    float speed = 1.0f;
    BenchMood mood = BenchMood::Idle;
    Ref<BenchWaypoint> start;
    std::vector<ObjectRef> patrol;
    ImageRef health_bar;
    TemplateRef ragdoll;
    AudioClipRef hurt;
};

// Its list makes the loader look up 500 components by path, and its op is what the on_click entry
// of every generated button names.
class BenchMenu : public Component {
  public:
    std::vector<Ref<BenchEnemy>> enemies;
    TextRef title;
    void open(int panel) { opened = panel; }
    // -1 until a button's call comes in; panel numbers start at 0.
    int opened = -1;
};

// The strings given here are the ones level_text writes as component types, field names, enum
// values and op names, so a rename has to be made in both places. Runs once, from the LevelFolder
// constructor, before the level can be opened.
void register_bench_types() {
    register_platform_types();
    TypeRegistry& types = TypeRegistry::global();
    types.enumeration<BenchMood>(
        "BenchMood",
        {{"Idle", BenchMood::Idle}, {"Patrol", BenchMood::Patrol}, {"Attack", BenchMood::Attack}});
    types.component<BenchWaypoint>("BenchWaypoint").field("index", &BenchWaypoint::index);
    types.component<BenchEnemy>("BenchEnemy")
        .field("health", &BenchEnemy::health)
        .field("speed", &BenchEnemy::speed)
        .field("mood", &BenchEnemy::mood)
        .field("start", &BenchEnemy::start)
        .field("patrol", &BenchEnemy::patrol)
        .field("health_bar", &BenchEnemy::health_bar)
        .field("ragdoll", &BenchEnemy::ragdoll)
        .field("hurt", &BenchEnemy::hurt);
    types.component<BenchMenu>("BenchMenu")
        .field("enemies", &BenchMenu::enemies)
        .field("title", &BenchMenu::title)
        .op("Open", &BenchMenu::open);
}

// A JSON array in std::to_string's fixed six decimals: vec3(3, 0, 1.5) gives [3.000000, 0.000000,
// 1.500000]. Callers that pass i / 50 or i % 100 have done whole-number arithmetic before the
// conversion to double.
std::string vec3(double x, double y, double z) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

// A level as a designer would make it: rooms of props with waypoints, enemies that patrol them
// with a health bar each, pickups with sounds, and a menu canvas of panels and buttons. The
// menu lists every enemy, and is written before them, so references go both ways in the file.
std::string level_text(int& count) {
    // With these numbers the canvas comes to 1 + 17 * (2 + 10 * 2) = 375 objects, the rooms to 1 +
    // 50 * 43 = 2,151 and the enemies to 1 + 500 * 4 = 2,001. With the Pickups parent that makes
    // 4,528, which leaves 472 pickups to reach 5,000.
    constexpr int kRooms = 50, kProps = 40, kEnemies = 500, kPanels = 17, kButtons = 10;
    std::string menu_enemies;
    // The separator goes before every entry but the first, as JSON allows no trailing comma; the
    // loops below do the same with their leading commas.
    for (int e = 0; e < kEnemies; ++e)
        menu_enemies += (e ? ", \"Enemies/Enemy" : "\"Enemies/Enemy") + std::to_string(e) + "\"";
    std::string s = R"({"objects": [)";
    s += R"({"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "BenchMenu",
            "title": "Canvas/Panel0/Title", "enemies": [)" +
         menu_enemies + "]}], \"children\": [";
    // `count` is stepped by hand beside the text it stands for, here and below, and has to start
    // at 0. An object added to the text without its step here would make the finished scene miss
    // the expected total.
    count += 1;
    for (int p = 0; p < kPanels; ++p) {
        s += (p ? "," : "") + std::string(R"({"name": "Panel)") + std::to_string(p) +
             R"(", "active": )" + (p ? "false" : "true") +
             R"(, "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
              "image": {"color": "#202020c0"}, "children": [
              {"name": "Title", "rect": {"size": [600, 80], "position": [0, 300]},
               "text": {"text": "Panel title", "font_size": 40, "color": [1, 0.8, 0]}})";
        // The panel and its title.
        count += 2;
        for (int b = 0; b < kButtons; ++b) {
            s += R"(, {"name": "Button)" + std::to_string(b) +
                 R"(", "rect": {"size": [300, 60], "position": [0, )" +
                 std::to_string(200 - 60 * b) +
                 R"(]}, "image": {"color": [0.2, 0.2, 0.2, 1]},
                   "button": {"on_click": [{"target": "/Canvas", "component": "BenchMenu",
                                            "op": "Open", "arg": )" +
                 std::to_string(b) + R"(}]},
                   "children": [{"name": "Label", "text": {"text": "Button", "font_size": 24}}]})";
            // The button and its label.
            count += 2;
        }
        s += "]}";
    }
    s += "]}";

    s += R"(, {"name": "Environment", "children": [)";
    count += 1;
    for (int r = 0; r < kRooms; ++r) {
        s += (r ? "," : "") + std::string(R"({"name": "Room)") + std::to_string(r) +
             R"(", "transform": {"position": )" + vec3(r * 30.0, 0, 0) + R"(}, "children": [)";
        // Each prop ends in a comma, the last one too, because Waypoint0 follows in the same list.
        // Props stand eight to a row, 3 units apart: prop 39 is at x = 7 * 3 = 21, z = 4 * 3 = 12.
        for (int p = 0; p < kProps; ++p)
            s += R"({"name": "Prop)" + std::to_string(p) + R"(", "tag": "Prop", "transform": {
                    "position": )" +
                 vec3(p % 8 * 3.0, 0, p / 8 * 3.0) + R"(, "rotation": )" + vec3(0, p * 9.0, 0) +
                 R"(, "scale": [1, 1.5, 1]}},)";
        s += R"({"name": "Waypoint0", "components": [{"type": "BenchWaypoint", "index": 0}]},
               {"name": "Waypoint1", "transform": {"position": [10, 0, 10]},
                "components": [{"type": "BenchWaypoint", "index": 1}]}]})";
        // The room itself, its props and its two waypoints.
        count += 1 + kProps + 2;
    }
    s += "]}";

    s += R"(, {"name": "Enemies", "children": [)";
    count += 1;
    for (int e = 0; e < kEnemies; ++e) {
        // Enemies are dealt out to the rooms in turn, ten to each: enemy 57 gets Room7, stands at
        // x = 7 * 30 = 210 where that room is, and patrols its two waypoints.
        const std::string room = "Environment/Room" + std::to_string(e % kRooms);
        const std::string self = "Enemies/Enemy" + std::to_string(e);
        s += (e ? "," : "") + std::string(R"({"name": "Enemy)") + std::to_string(e) +
             R"(", "tag": "Enemy", "transform": {"position": )" + vec3(e % kRooms * 30.0, 0, 5) +
             R"(}, "components": [
                {"type": "BenchEnemy", "health": 150, "speed": 2.5, "mood": "Patrol",
                 "start": ")" +
             room + R"(/Waypoint0", "patrol": [")" + room + R"(/Waypoint0", ")" + room +
             R"(/Waypoint1"], "health_bar": ")" + self +
             R"(/HealthBar", "ragdoll": "Ragdoll", "hurt": "hit"},
                {"type": "AudioSource", "clip": "gunshot_rifle", "volume": 0.8}],
              "children": [{"name": "Body", "transform": {"scale": [1, 2, 1]}},
                           {"name": "Head", "transform": {"position": [0, 1.8, 0]}},
                           {"name": "HealthBar", "image": {"fill_method": "horizontal",
                                                           "color": "#ff0000"}}]})";
        // The enemy with its body, head and health bar.
        count += 4;
    }
    s += "]}";

    s += R"(, {"name": "Pickups", "children": [)";
    count += 1;
    // Counts up `count` itself, so the pickups make up whatever the sections above left short of
    // kObjects. If those already went past it, none would be written and the total would stay too
    // high.
    for (int i = 0; count < kObjects; ++i, ++count)
        s += (i ? "," : "") + std::string(R"({"name": "Pickup)") + std::to_string(i) +
             R"(", "transform": {"position": )" + vec3(i % 50 * 2.0, 0.5, i / 50 * 2.0) +
             R"(}, "components": [{"type": "AudioSource", "clip": "button_click"}]})";
    // Closes the pickups and the "objects" array but not the outermost object, which still takes
    // the templates.
    s += "]}]";

    // The template that every enemy's "ragdoll" names. Its root and ten bones are left out of
    // `count`, which is compared with the objects of the live scene.
    s += R"(, "templates": [{"name": "Ragdoll", "children": [)";
    for (int b = 0; b < 10; ++b)
        s += (b ? "," : "") + std::string(R"({"name": "Bone)") + std::to_string(b) +
             R"(", "transform": {"position": )" + vec3(0, b * 0.2, 0) + "}}";
    s += "]}]}";
    return s;
}

// The generated scenes folder, written once per run and removed at exit.
struct LevelFolder {
    fs::path dir;
    fs::path level;
    int objects = 0;

    LevelFolder() {
        register_bench_types();
        // The process id keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("vandor-scene-load-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        level = dir / "level.json";
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything reads it. level_text adds to `objects`, which its initialiser has
        // already set to 0.
        std::ofstream(level) << level_text(objects);
        std::ofstream(dir / "build.json")
            << R"({"scenes": [{"name": "Level", "file": "level.json"}], "settings": {}})";
    }
    ~LevelFolder() { fs::remove_all(dir); }
};

// Made on the first call and shared by all benchmarks of the generated level; the static's
// destructor removes the folder at exit.
const LevelFolder& folder() {
    static const LevelFolder f;
    return f;
}

// The order of the members matters: the engine is built from the log, the prefs and the device, so
// they come before it and are destroyed after it.
struct BenchEngine {
    Log log;
    // Keeps the log lines in memory, so that check_loaded can give the first of them as the reason
    // for a failed build.
    std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
    Device device{log};
    std::unique_ptr<Prefs> prefs = Prefs::in_memory();
    Engine engine{log, *prefs, device};

    BenchEngine() { log.add_sink(memory); }

    // Opens the generated folder; false (with the reason on the state) when it does not load.
    bool open(benchmark::State& state) {
        std::vector<std::string> errors;
        if (!engine.scenes().open(folder().dir, errors)) {
            state.SkipWithError(errors.empty() ? "cannot open" : errors.front().c_str());
            return false;
        }
        return true;
    }
    // False (with the first log line on the state) unless the level is live with all objects.
    bool check_loaded(benchmark::State& state) {
        // Too many objects fail as well as too few: an old copy of the level left behind by a
        // switch would make 10,000.
        if (engine.object_count() == static_cast<std::size_t>(kObjects)) return true;
        const auto lines = memory->lines();
        state.SkipWithError(lines.empty() ? "the scene did not build to 5,000 objects"
                                          : lines.front().c_str());
        return false;
    }
};

void BM_ParseSceneFile(benchmark::State& state) {
    const fs::path& path = folder().level;
    for (auto _ : state) {
        // Declared inside the loop, like the parsed file, so freeing both is part of the time
        // measured.
        std::vector<std::string> errors;
        auto file = SceneFile::read(path, errors);
        if (!file) state.SkipWithError("the scene file does not parse");
        benchmark::DoNotOptimize(file);
    }
    state.counters["objects"] = folder().objects;
}

void BM_BuildScene(benchmark::State& state) {
    BenchEngine b;
    if (!b.open(state)) return;
    for (auto _ : state) {
        // The result is not looked at here, as check_loaded tells from the object count whether
        // the level was built.
        b.engine.launch(0);
        // The check and the quit that makes way for the next launch stay out of the measured time.
        state.PauseTiming();
        if (!b.check_loaded(state)) break;
        b.engine.quit();
        state.ResumeTiming();
    }
}

void BM_SwitchScene(benchmark::State& state) {
    // A scene switch in play: the old copy of the level goes, the new one is built and wakes.
    BenchEngine b;
    if (!b.open(state) || !b.engine.launch(0)) return;
    for (auto _ : state) {
        // Both the load call and the frame after it are timed, so the switch is counted in full
        // whichever of them does the work.
        b.engine.scenes().load(0);
        b.engine.frame(1.0 / 60.0);
    }
    b.check_loaded(state);
}

void BM_LoadSceneFolder(benchmark::State& state) {
    BenchEngine b;
    for (auto _ : state) {
        // Opening the folder is inside the timed part here, which is the difference from
        // BM_BuildScene.
        if (!b.open(state)) break;
        b.engine.launch(0);
        state.PauseTiming();
        if (!b.check_loaded(state)) break;
        b.engine.quit();
        state.ResumeTiming();
    }
}

// A flat scene of `state.range(0)` root objects: opening the folder and building the scene, then
// replacing it with a fresh copy (every old root goes, as many new ones come). Both must grow
// linearly with the number of roots.
void BM_LoadManyRoots(benchmark::State& state) {
    const auto roots = static_cast<int>(state.range(0));
    const fs::path dir =
        fs::temp_directory_path() / ("vandor-many-roots-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The enclosing block closes this stream, and so writes out the last of the text, before
        // the loop opens the folder.
        std::ofstream level(dir / "level.json");
        level << R"({"objects": [)";
        for (int i = 0; i < roots; ++i)
            level << (i ? "," : "") << R"({"name": "Crate)" << i
                  << R"(", "transform": {"position": )" << vec3(i % 100, 0, i / 100) << "}}";
        level << "]}";
        std::ofstream(dir / "build.json")
            << R"({"scenes": [{"name": "Level", "file": "level.json"}]})";
    }
    for (auto _ : state) {
        // A new engine for each pass; its construction and destruction are timed with the load,
        // while the quit below is not.
        BenchEngine b;
        std::vector<std::string> errors;
        if (!b.engine.scenes().open(dir, errors) || !b.engine.launch(0)) {
            state.SkipWithError("the flat scene does not load");
            break;
        }
        b.engine.scenes().load(0);
        b.engine.frame(1.0 / 60.0);
        // After the switch exactly one copy may be left: with 20,000 roots, 40,000 objects would
        // mean that the old ones stayed.
        if (b.engine.object_count() != static_cast<std::size_t>(roots)) {
            state.SkipWithError("the flat scene did not build all its roots");
            break;
        }
        state.PauseTiming();
        b.engine.quit();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}

// The second size is 16 times the first, so linear growth shows as about 16 times the time, where
// quadratic growth would show as about 256 times.
BENCHMARK(BM_LoadManyRoots)->Arg(20'000)->Arg(320'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSceneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vandor
