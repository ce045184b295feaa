// Frames of the window front on this machine's OpenGL (Mesa's software renderer under Xvfb or
// SDL's offscreen driver in CI): a field of 5,000 boxes under a 60-element UI at 1280x720, the
// same field with 300 live particles in view over it, and the UI alone. Reports frames per second,
// process CPU time per frame (the renderer's own threads included) and draw calls per frame. Run
// without pacing: what one frame costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/platform_types.hpp"
#include "platform/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/directional_light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/sdl/window_front.hpp"

namespace vandor {
namespace {

void add_boxes(Engine& engine, int count) {
    GameObject& eye = engine.create_object("Eye");
    eye.set_tag("MainCamera");
    eye.transform().set_local_position(Vec3(0, 25, -40));
    eye.transform().set_local_euler_angles(Vec3(30, 0, 0));
    eye.add_component<Camera>();
    engine.create_object("Sun")
        .add_component<DirectionalLight>()
        .transform()
        .set_local_euler_angles(Vec3(50, -30, 0));
    for (int i = 0; i < count; ++i) {
        GameObject& box = engine.create_object("Box");
        box.transform().set_local_position(Vec3(static_cast<float>(i % 100) * 1.6f - 80.0f, 0.5f,
                                                static_cast<float>(i / 100) * 1.6f));
        box.transform().set_local_euler_angles(Vec3(0, static_cast<float>(i * 7 % 90), 0));
        auto& mesh = box.add_component<MeshRenderer>();
        mesh.color = Color{0.3f + 0.7f * static_cast<float>(i % 7) / 6.0f, 0.4f,
                           0.3f + 0.7f * static_cast<float>(i % 5) / 4.0f, 1.0f};
    }
}

// Fifteen cards of four elements: a panel, its caption, a button and the button's label.
void add_ui(Engine& engine) {
    GameObject& canvas = engine.create_object("UI");
    canvas.add_component<Canvas>();
    for (int i = 0; i < 15; ++i) {
        GameObject& card = engine.create_object("Card", &canvas);
        RectTransform& r = card.add_rect();
        r.size = Vec2(230, 200);
        r.position = Vec2(static_cast<float>(i % 5) * 245.0f - 490.0f,
                          static_cast<float>(i / 5) * 215.0f - 215.0f);
        card.add_image().color = Color{0.1f, 0.12f, 0.16f, 0.8f};
        card.image()->sprite = "rounded";
        GameObject& caption = engine.create_object("Caption", &card);
        caption.add_rect().position = Vec2(0, 50);
        caption.rect()->size = Vec2(210, 60);
        caption.add_text().text = "Level <size=32>" + std::to_string(i + 1) + "</size>";
        GameObject& button = engine.create_object("Button", &card);
        button.add_rect().position = Vec2(0, -50);
        button.rect()->size = Vec2(180, 56);
        button.add_image().color = Color{0.18f, 0.68f, 0.31f, 1.0f};
        button.add_button();
        GameObject& label = engine.create_object("Label", &button);
        label.add_rect().size = Vec2(180, 56);
        label.add_text().text = "PLAY";
    }
}

class FrontBench {
  public:
    FrontBench(benchmark::State& state, bool redraw_everything)
        : device_(log_), prefs_(Prefs::in_memory()) {
        register_platform_types();
        // Without a display the offscreen driver still gives OpenGL.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine_ = std::make_unique<Engine>(log_, *prefs_, device_);
        WindowConfig config;
        config.request = WindowRequest{false, 1280, 720};
        config.sound = false;
        config.redraw_everything = redraw_everything;
        std::string error;
        front_ = WindowFront::open(*engine_, config, error);
        if (!front_)
            state.SkipWithError(error.c_str());
        else
            engine_->set_presenter(front_.get());
    }
    ~FrontBench() {
        if (engine_) engine_->set_presenter(nullptr);
        front_.reset();
        engine_.reset();
    }
    Engine& engine() { return *engine_; }
    bool ready() const { return front_ != nullptr; }
    void frame() {
        front_->begin_frame();
        engine_->frame(1.0 / 60.0);
    }
    const RenderStats& stats() const { return front_->last_stats(); }

  private:
    Log log_;
    Device device_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WindowFront> front_;
};

// `each_frame` changes the scene before every frame.
template <class F>
void run_frames(benchmark::State& state, FrontBench& bench, F each_frame) {
    if (!bench.ready()) return;
    for (int i = 0; i < 3; ++i) bench.frame();  // shaders compiled, glyphs baked
    for (auto _ : state) {
        each_frame();
        bench.frame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = bench.stats().draw_calls;
    state.counters["shapes"] = bench.stats().instances;
}

// Every frame drawn in full: the cost when everything moves.
void BM_Frame5000BoxesAnd60UiElements(benchmark::State& state) {
    FrontBench bench(state, true);
    if (!bench.ready()) return;
    add_boxes(bench.engine(), 5000);
    add_ui(bench.engine());
    run_frames(state, bench, [] {});
}
BENCHMARK(BM_Frame5000BoxesAnd60UiElements)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Keeps `count` particles alive in front of the box field's camera, of every kind in turn: the
// fire and smoke of a blast 20 units ahead, sparks, dust, blood and cases about it.
void keep_particles(Engine& engine, std::size_t count) {
    ParticleSystem& particles = engine.particles();
    for (int kind = 0; particles.count() < count; kind = (kind + 1) % kParticleKindCount) {
        ParticleBurst burst;
        burst.kind = static_cast<ParticleKind>(kind);
        burst.count = static_cast<int>(std::min<std::size_t>(10, count - particles.count()));
        burst.origin = Vec3(static_cast<float>(kind) - 3.0f, 2.0f, 0.0f);
        burst.scatter = 2.0f;
        burst.floor = 0.0f;
        particles.emit(burst);
    }
}

// The field drawn in full with 300 particles alive over it; against the field alone, what the
// particles cost a frame.
void BM_Frame5000BoxesAnd300Particles(benchmark::State& state) {
    FrontBench bench(state, true);
    if (!bench.ready()) return;
    add_boxes(bench.engine(), 5000);
    add_ui(bench.engine());
    run_frames(state, bench, [&] { keep_particles(bench.engine(), 300); });
    state.counters["particles"] = static_cast<double>(bench.engine().particles().count());
}
BENCHMARK(BM_Frame5000BoxesAnd300Particles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_Frame60UiElements(benchmark::State& state) {
    FrontBench bench(state, true);
    if (!bench.ready()) return;
    add_ui(bench.engine());
    run_frames(state, bench, [] {});
}
BENCHMARK(BM_Frame60UiElements)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A menu at rest but for one pulsing button, drawn as the game draws: only what changed.
void BM_Frame60UiElementsOnePulsing(benchmark::State& state) {
    FrontBench bench(state, false);
    if (!bench.ready()) return;
    add_ui(bench.engine());
    GameObject* button = bench.engine().find_path("UI/#7/Button");
    float t = 0.0f;
    run_frames(state, bench, [&] {
        t += 1.0f / 60.0f;
        button->transform().set_local_scale(Vec3(1.0f + 0.08f * std::sin(t * 6.0f)));
    });
}
BENCHMARK(BM_Frame60UiElementsOnePulsing)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A menu at rest: frames that change nothing draw nothing.
void BM_Frame60UiElementsAtRest(benchmark::State& state) {
    FrontBench bench(state, false);
    if (!bench.ready()) return;
    add_ui(bench.engine());
    run_frames(state, bench, [] {});
}
BENCHMARK(BM_Frame60UiElementsAtRest)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace vandor
