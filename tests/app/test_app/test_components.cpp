#include "test_components.hpp"

#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"
#include "platform/ui_ref.hpp"

namespace vandor::testing {

namespace {

// Numbers of every kind for `set` and `expect value`; statics that a start resets.
class Counter : public Component {
  public:
    static inline std::int32_t total = 0;        // increments this session
    static inline std::int32_t start_count = 0;  // the count every Counter wakes with

    std::int32_t count = 0;
    float ratio = 0.0f;
    bool flag = false;

    void increment() { add(1); }
    void add(int amount) {
        count += amount;
        total += amount;
    }
    void set_ratio(float value) { ratio = value; }
    void set_flag(bool value) { flag = value; }

  protected:
    void awake() override { count = start_count; }
};

enum class Mood { Calm, Busy };

// Logs its life, its calls and what the device reports; schedules a delayed call, writes a
// preference and can ask the game to quit.
class Greeter : public Component {
  public:
    Mood mood = Mood::Calm;
    std::string greeting = "Hello";

    void say(std::string text) { log_line(text); }
    void say_later() { invoke("SayHello", 2.0); }
    void say_hello() { log_line(greeting); }
    void remember(int value) { engine().prefs().set_int("remembered", value); }
    void quit() { engine().device().request_quit(); }
    void report_device() {
        const Device& device = engine().device();
        log_line("network " + std::to_string(static_cast<int>(device.reachability())) + ", day " +
                 std::to_string(device.day_of_year()) + ", touches " +
                 std::to_string(device.touch_count()));
    }

  protected:
    void awake() override { log_line("Greeter awake on " + game_object().path()); }
    void start() override { log_line("Greeter start on " + game_object().path()); }
    void on_application_quit() override { log_line("Greeter quit"); }
};

// Holds the time scale at `scale`, so that a script can change it with `set TimeKeeper.scale`.
class TimeKeeper : public Component {
  public:
    float scale = 1.0f;

  protected:
    void update() override {
        if (engine().clock().time_scale() != scale) engine().clock().set_time_scale(scale);
    }
};

// Switches `target` off after `seconds` of game time.
class Blinker : public Component {
  public:
    ObjectRef target;
    float seconds = 1.0f;

  protected:
    void start() override { start_routine(switch_off()); }

  private:
    Routine switch_off() {
        co_await wait_seconds(seconds);
        if (GameObject* o = target.get()) o->set_active(false);
    }
};

class SceneLoader : public Component {
  public:
    void load(std::string scene) { engine().scenes().load(scene); }
};

// Shows a counter, its count as text and as a fill of a quarter per count, and opens pages.
class Menu : public Component {
  public:
    static inline Ref<Menu> instance;  // the single-instance pattern of the game's managers

    TextRef label;
    ImageRef progress;
    Ref<Counter> counter;
    std::vector<ObjectRef> pages;

    void refresh() {
        label->text = "Count: " + std::to_string(counter->count);
        progress->set_fill_amount(static_cast<float>(counter->count) / 4.0f);
    }
    void show_page(int index) { pages.at(static_cast<std::size_t>(index))->set_active(true); }

  protected:
    void awake() override { instance = this; }
};

}  // namespace

void register_test_components() {
    TypeRegistry& types = TypeRegistry::global();
    types.component<Counter>("Counter")
        .field("count", &Counter::count)
        .field("ratio", &Counter::ratio)
        .field("flag", &Counter::flag)
        .static_field("total", &Counter::total)
        .static_field("start_count", &Counter::start_count)
        .reset([] { Counter::total = Counter::start_count = 0; })
        .op("Increment", &Counter::increment)
        .op("Add", &Counter::add)
        .op("SetRatio", &Counter::set_ratio)
        .op("SetFlag", &Counter::set_flag);
    types.enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
    types.component<Greeter>("Greeter")
        .field("mood", &Greeter::mood)
        .field("greeting", &Greeter::greeting)
        .op("Say", &Greeter::say)
        .op("SayLater", &Greeter::say_later)
        .op("SayHello", &Greeter::say_hello)
        .op("Remember", &Greeter::remember)
        .op("Quit", &Greeter::quit)
        .op("ReportDevice", &Greeter::report_device);
    types.component<TimeKeeper>("TimeKeeper").field("scale", &TimeKeeper::scale);
    types.component<Blinker>("Blinker")
        .field("target", &Blinker::target)
        .field("seconds", &Blinker::seconds, {0, 3600});
    types.component<SceneLoader>("SceneLoader").op("Load", &SceneLoader::load);
    types.component<Menu>("Menu")
        .field("label", &Menu::label)
        .field("progress", &Menu::progress)
        .field("counter", &Menu::counter)
        .field("pages", &Menu::pages)
        .static_field("instance", &Menu::instance)
        .reset([] { Menu::instance.reset(); })
        .op("Refresh", &Menu::refresh)
        .op("ShowPage", &Menu::show_page);
}

}  // namespace vandor::testing
