// One engine frame with many updating components and many pending delayed calls: the frame loop
// must stay a small part of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {
namespace {

// The lightest real update: reads the clock through its engine and accumulates.
class Spinner : public Component {
  public:
    float angle = 0.0f;
    void Noop() {}

  protected:
    void update() override { angle += static_cast<float>(engine().clock().delta_time()); }
};

void register_spinner() {
    TypeRegistry::global().component<Spinner>("BenchSpinner").op("Noop", &Spinner::Noop);
}

void BM_FrameWithUpdatesAndDelayedCalls(benchmark::State& state) {
    register_spinner();
    Log log;
    Device device(log);
    auto prefs = Prefs::in_memory();
    Engine engine(log, *prefs, device);
    const auto count = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < count; ++i)
        spinners.push_back(&engine.create_object("Spinner").add_component<Spinner>());
    engine.frame(1.0 / 60.0);  // start everyone
    // Far-off calls stay pending; the loop keeps the queue at `count` entries.
    for (Spinner* s : spinners) s->invoke("Noop", 1e6);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.counters["pending_calls"] = static_cast<double>(engine.pending_delayed_calls());
}
BENCHMARK(BM_FrameWithUpdatesAndDelayedCalls)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Calls falling due every frame: one due and one rescheduled per frame per 100 components.
void BM_FrameWithDueDelayedCalls(benchmark::State& state) {
    register_spinner();
    Log log;
    Device device(log);
    auto prefs = Prefs::in_memory();
    Engine engine(log, *prefs, device);
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i)
        spinners.push_back(&engine.create_object("Spinner").add_component<Spinner>());
    engine.frame(1.0 / 60.0);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) spinners[next++ % spinners.size()]->invoke("Noop", 0.0);
        engine.frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithDueDelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandor
