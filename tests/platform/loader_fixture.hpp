#pragma once

// Small components, records and an enumeration with a field of every kind the loader knows, and
// a fixture that loads scene texts with them.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine_fixture.hpp"
#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/scene_file.hpp"
#include "platform/ui_ref.hpp"

namespace vandor::testing {

enum class LoaderProbeMood { Calm, Alert = 5, Hunting };

struct LoaderProbeSpawn {
    std::int32_t count = 0;
    ObjectRef point;
    std::vector<std::string> tags;
};

struct LoaderProbeWave {
    std::string title;
    float delay = 0.0f;
    LoaderProbeMood mood = LoaderProbeMood::Calm;
    std::vector<LoaderProbeSpawn> spawns;
};

// Counts its wakes, so tests can see which objects came to life.
class LoaderPartner : public Component {
  public:
    std::int32_t id = 0;
    int wakes = 0;

  protected:
    void awake() override { ++wakes; }
};

class LoaderProbe : public Component {
  public:
    std::int32_t count = 0;
    float speed = 0.0f;
    double range = 0.0;
    bool armed = false;
    std::string label;
    Vec2 offset{0.0f};
    Vec3 target{0.0f};
    Color tint{0, 0, 0, 0};
    ObjectRef goal;
    Ref<LoaderPartner> partner;
    TextRef caption;
    ImageRef icon;
    SliderRef volume;
    ScrollbarRef list_bar;
    ButtonRef fire_button;
    RectRef frame;
    TemplateRef spawn;
    AudioClipRef sound;
    std::vector<std::int32_t> levels;
    std::vector<ObjectRef> waypoints;
    std::vector<Ref<LoaderPartner>> squad;
    LoaderProbeMood mood = LoaderProbeMood::Calm;
    std::vector<LoaderProbeWave> waves;

    static std::int32_t total;
    static float scale;
    static bool muted;
    static LoaderProbeMood alarm;

    // Operations record their calls here, as "Name(argument)".
    std::vector<std::string> calls;
    void fire() { calls.push_back("Fire()"); }
    void take_count(int n) { calls.push_back("Take(int " + std::to_string(n) + ")"); }
    void take_share(float f) { calls.push_back("Take(float " + std::to_string(f) + ")"); }
    void aim(float f) { calls.push_back("Aim(" + std::to_string(f) + ")"); }
    void arm(bool on) { calls.push_back(std::string("Arm(") + (on ? "true" : "false") + ")"); }
    void say(const std::string& text) { calls.push_back("Say(" + text + ")"); }
};

void register_loader_probes();

// An engine with the probe classes registered; loads scene texts and reports their problems.
class LoaderTest : public EngineTest {
  protected:
    static constexpr const char* kFile = "level.json";

    LoaderTest() { register_loader_probes(); }

    // Every problem of a scene file with this text, as `vandor check` lists them.
    std::vector<std::string> problems(std::string_view text);
    // Opens the scenes (name, text) and launches the first; fails the test on any problem.
    void launch(const std::vector<std::pair<std::string, std::string>>& scenes);
    // A component of the live scene by object path; throws (failing the test) when absent.
    template <class T>
    T& component(std::string_view path) {
        GameObject* o = engine->find_path(path);
        T* c = o ? o->get_component<T>() : nullptr;
        if (!c) throw std::runtime_error("no such component at " + std::string(path));
        return *c;
    }
};

}  // namespace vandor::testing
