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

// An engine with `count` started spinners, one object each.
struct SpinnerWorld {
    explicit SpinnerWorld(int count) {
        TypeRegistry::global().component<Spinner>("BenchSpinner").op("Noop", &Spinner::Noop);
        for (int i = 0; i < count; ++i)
            spinners.push_back(&engine.create_object("Spinner").add_component<Spinner>());
        engine.frame(kFrame);  // start everyone
    }
    static constexpr double kFrame = 1.0 / 60.0;
    Log log;
    Device device{log};
    std::unique_ptr<Prefs> prefs = Prefs::in_memory();
    Engine engine{log, *prefs, device};
    std::vector<Spinner*> spinners;
};

void BM_FrameWithUpdatesAndDelayedCalls(benchmark::State& state) {
    SpinnerWorld world(static_cast<int>(state.range(0)));
    // Far-off calls stay pending; the loop keeps the queue at one entry per spinner.
    for (Spinner* s : world.spinners) s->invoke("Noop", 1e6);
    for (auto _ : state) world.engine.frame(SpinnerWorld::kFrame);
    state.counters["pending_calls"] = static_cast<double>(world.engine.pending_delayed_calls());
}
BENCHMARK(BM_FrameWithUpdatesAndDelayedCalls)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Calls falling due every frame: ten scheduled and ten run per frame among 1,000 components.
void BM_FrameWithDueDelayedCalls(benchmark::State& state) {
    SpinnerWorld world(1000);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            world.spinners[next++ % world.spinners.size()]->invoke("Noop", 0.0);
        world.engine.frame(SpinnerWorld::kFrame);
    }
}
BENCHMARK(BM_FrameWithDueDelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandor
