#include "app/application.hpp"

#include <charconv>
#include <iostream>

#include "app/game_types.hpp"
#include "content-rules/content_rules.hpp"
#include "platform/desktop_settings.hpp"
#include "services/services_start.hpp"

namespace vandor {

namespace {

// Builds every scene of the open build once, without bringing it to life, and holds each to
// `rules`.
void validate_all(Engine& engine, std::vector<std::string>& problems,
                  const SceneCheckRules& rules) {
    const int count = static_cast<int>(engine.scenes().build().scenes.size());
    for (int i = 0; i < count; ++i) engine.scenes().validate(i, problems, rules);
}

}  // namespace

Application::HeadlessUi::HeadlessUi(Engine& engine)
    : fingers(engine, pointer, [this, &engine]() -> const UiLayout& {
          layout.build(engine, CanvasFrame::kReference);
          return layout;
      }) {}

void Application::press_ui_key(Key key) {
    if (!headless_ui_) return;
    headless_ui_->layout.build(*engine_, CanvasFrame::kReference);
    headless_ui_->pointer.key_pressed(*engine_, headless_ui_->layout, key);
}

Application::Application(Options options)
    : options_(std::move(options)), memory_(std::make_shared<MemorySink>()), device_(log_) {
    register_game_types();
    log_.add_sink(memory_);
    if (options_.verbose) log_.add_sink(std::make_shared<StderrSink>());
    if (options_.seed) device_.seed(*options_.seed);
    device_.set_reachability_override(options_.network);
    device_.set_date_override(options_.date);
    device_.set_url_launching(!options_.headless);
}

Application::~Application() {
    if (engine_) engine_->quit();
    headless_ui_.reset();  // it listens to the engine's touch screen
}

std::optional<int> Application::prepare() {
    std::error_code ec;
    std::filesystem::create_directories(options_.data_dir, ec);
    auto file_log = FileSink::open(options_.data_dir / "vandor.log");
    if (file_log.sink) log_.add_sink(file_log.sink);
    set_event_log_file(options_.data_dir / "analytics-events.log", log_);
    auto opened = Prefs::open(options_.data_dir / "prefs.sqlite3", log_);
    prefs_ = std::move(opened.store);
    if (opened.error) std::cerr << "vandor: " << *opened.error << "\n";

    std::vector<std::string> problems;
    if (!open_scenes(problems)) {
        std::cerr << "vandor: the scenes in " << options_.scenes_dir.string()
                  << " cannot be loaded:\n";
        for (const std::string& p : problems) std::cerr << "  " << p << "\n";
        return 2;
    }
    return std::nullopt;
}

void Application::new_engine() {
    headless_ui_.reset();
    engine_.reset();
    engine_ = std::make_unique<Engine>(log_, *prefs_, device_);
    if (options_.headless) headless_ui_ = std::make_unique<HeadlessUi>(*engine_);
}

bool Application::open_scenes(std::vector<std::string>& problems) {
    new_engine();
    // Every scene file that parsed is built too, so that one list shows all the problems. Only
    // what stops a scene from loading stops the game: value problems are logged and played with
    // the defaults, and the content rules are the check's business. A level's file is built
    // when the level loads, which refuses it if it does not.
    engine_->scenes().open(options_.scenes_dir, problems);
    validate_all(*engine_, problems,
                 {.value_problems = false, .content = {}, .with_additions = false});
    return problems.empty();
}

bool Application::launch(const std::optional<std::string>& scene) {
    launched_scene_ = scene;
    device_.clear_quit_request();
    log_refused_settings(DesktopSettings(*prefs_), log_);
    engine_->controls().load_bindings(&log_);
    if (!scene) return engine_->launch(0);
    int index = 0;
    const auto [end, ec] = std::from_chars(scene->data(), scene->data() + scene->size(), index);
    if (ec == std::errc() && end == scene->data() + scene->size()) return engine_->launch(index);
    return engine_->launch(*scene);
}

void Application::quit() {
    engine_->quit();
}

bool Application::relaunch() {
    engine_->quit();
    // A fresh engine: new clock, no objects, statics reset by launch.
    std::vector<std::string> problems;
    new_engine();
    if (!engine_->scenes().open(options_.scenes_dir, problems)) return false;
    return launch(launched_scene_);
}

void Application::frame() {
    engine_->frame(kFrameDelta);
}

std::optional<std::string> Application::screenshot(const std::filesystem::path& file) {
    return "no picture to write to " + file.string() +
           ": this run is headless (run the script without --headless)";
}

std::vector<std::string> check_scenes(const std::filesystem::path& scenes_dir) {
    register_game_types();
    Log log;
    Device device(log);
    auto prefs = Prefs::in_memory();
    Engine engine(log, *prefs, device);
    std::vector<std::string> problems;
    engine.scenes().open(scenes_dir, problems);
    validate_all(engine, problems, {.value_problems = true, .content = content_rules()});
    return problems;
}

}  // namespace vandor
