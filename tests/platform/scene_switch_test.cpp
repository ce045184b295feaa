#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"

namespace vandor::testing {
namespace {

std::vector<std::string> events;

// Logs its callbacks as "<scene>/<object>.<callback>" and can load scenes when asked.
class SceneProbe : public Component {
  public:
    std::string label;
    void LoadSecond() { engine().scenes().load("Second"); }
    void LoadFirstAsync() { load = engine().scenes().load_async(0); }
    std::shared_ptr<AsyncSceneLoad> load;

  protected:
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        if (!updated_) note("update");
        updated_ = true;
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

  private:
    void note(const char* what) { events.push_back(label + "." + what); }
    bool updated_ = false;
};

void register_scene_probe() {
    TypeRegistry::global()
        .component<SceneProbe>("SceneProbe")
        .field("label", &SceneProbe::label)
        .op("LoadSecond", &SceneProbe::LoadSecond)
        .op("LoadFirstAsync", &SceneProbe::LoadFirstAsync);
}

std::string scene_with(const std::string& label, bool survivor = false) {
    std::string objects =
        R"({"name": "Probe", "components": [{"type": "SceneProbe", "label": ")" + label + R"("}]})";
    if (survivor)
        objects += R"(, {"name": "Keeper", "survives_loads": true,
                         "components": [{"type": "SceneProbe", "label": "keeper"}]})";
    return R"({"objects": [)" + objects + "]}";
}

class SceneSwitchTest : public EngineTest {
  protected:
    SceneSwitchTest() {
        register_scene_probe();
        events.clear();
        std::vector<std::string> errors;
        const auto dir =
            write_scenes({{"First", scene_with("first", true)}, {"Second", scene_with("second")}});
        EXPECT_TRUE(engine->scenes().open(dir, errors)) << (errors.empty() ? "" : errors[0]);
        EXPECT_TRUE(engine->launch(0));
        frames(1);
        events.clear();
    }
    SceneProbe& probe() { return *engine->find_path("Probe")->get_component<SceneProbe>(); }
};

TEST_F(SceneSwitchTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
    probe().LoadSecond();
    EXPECT_EQ(engine->scenes().active_name(), "First");
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(engine->scenes().active_name(), "Second");
    EXPECT_EQ(engine->scenes().active_index(), 1);
    // Old scene disabled and destroyed, then the new one wakes, then starts before its update.
    EXPECT_EQ(events, (std::vector<std::string>{"first.disable", "first.destroy", "second.awake",
                                                "second.start", "second.update"}));
}

TEST_F(SceneSwitchTest, SurvivorsKeepLivingAcrossLoads) {
    GameObject* keeper = engine->find_path("Keeper");
    ASSERT_NE(keeper, nullptr);
    const ObjectId id = keeper->id();
    probe().LoadSecond();
    frames(1);
    EXPECT_EQ(engine->find_path("Keeper"), keeper);
    EXPECT_EQ(keeper->id(), id);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("keeper"); }),
              0);
}

TEST_F(SceneSwitchTest, BackgroundLoadHoldsAt90PercentTillActivationAllowed) {
    probe().LoadSecond();
    frames(1);
    probe().LoadFirstAsync();
    auto load = probe().load;
    load->set_allow_scene_activation(false);
    float last = -1.0f;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_GE(load->progress(), last);
        EXPECT_LE(load->progress(), 0.9f);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->is_done());
    EXPECT_EQ(engine->scenes().active_name(), "Second");

    load->set_allow_scene_activation(true);
    EXPECT_EQ(engine->scenes().active_name(), "Second") << "the switch waits for the next frame";
    frames(1);
    EXPECT_TRUE(load->is_done());
    EXPECT_EQ(engine->scenes().active_name(), "First");
}

TEST_F(SceneSwitchTest, ASurvivorsRoutineResumesWhenItsBackgroundLoadIsDone) {
    auto& keeper = *engine->find_path("Keeper")->get_component<SceneProbe>();
    auto load = engine->scenes().load_async("Second");
    bool resumed = false;
    keeper.start_routine([](std::shared_ptr<AsyncSceneLoad> l, bool& flag) -> Routine {
        co_await wait_for(std::move(l));
        flag = true;
    }(load, resumed));
    for (int i = 0; i < 6 && !load->is_done(); ++i) {
        frames(1);
        EXPECT_FALSE(resumed);
    }
    frames(1);  // the switch, then the routine pass of the same frame
    EXPECT_TRUE(load->is_done());
    EXPECT_TRUE(resumed);
    EXPECT_EQ(engine->scenes().active_name(), "Second");
}

TEST_F(SceneSwitchTest, AnUnknownSceneIsLoggedAndNothingChanges) {
    engine->scenes().load("Nowhere");
    engine->scenes().load(7);
    frames(2);
    EXPECT_EQ(engine->scenes().active_name(), "First");
    EXPECT_TRUE(logged("Scene \"Nowhere\" is not in the build; not loaded"));
    EXPECT_TRUE(logged("No scene at build position 7; not loaded"));
}

int relaunch_counter = 5;
bool launch_hook_armed = false;  // hooks live for the process; only this test arms its own

TEST_F(SceneSwitchTest, LaunchResetsClockAndStaticsThenRunsHooksBeforeScene) {
    struct Holder {};
    TypeRegistry::global()
        .static_holder<Holder>("LaunchCounterHolder")
        .static_field("counter", &relaunch_counter)
        .reset([] { relaunch_counter = 5; });
    Engine::add_launch_hook([](Engine& e) {
        if (!launch_hook_armed) return;
        // Runs before the first scene is built; what it creates may survive every load.
        e.create_object("Facade").set_survives_loads(true);
    });
    relaunch_counter = 42;
    engine->clock().set_time_scale(0.1f);  // quitting from behind a dialog
    launch_hook_armed = true;
    EXPECT_TRUE(engine->launch("Second"));
    launch_hook_armed = false;
    EXPECT_EQ(relaunch_counter, 5);
    EXPECT_EQ(engine->clock().time_scale(), 1.0f);
    EXPECT_EQ(engine->clock().time(), 0.0);
    EXPECT_EQ(engine->scenes().active_name(), "Second");
    EXPECT_EQ(engine->find_path("Keeper"), nullptr) << "launch starts with no objects of a run";
    probe().LoadSecond();
    frames(1);
    EXPECT_NE(engine->find_path("Facade"), nullptr);
}

TEST_F(SceneSwitchTest, GameTimeRunsOnAcrossLoads) {
    const double before = engine->clock().time();
    probe().LoadSecond();
    frames(1);
    EXPECT_NEAR(engine->clock().time(), before + kFrame, 1e-12);
}

}  // namespace
}  // namespace vandor::testing
