// The particle system's step without a window, as every frame runs it: 300 and 1,024 (the
// budget) particles alive, of every kind, kept at that number by new bursts as they die.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

#include "platform/particles/particle_system.hpp"

namespace vandor {
namespace {

void BM_ParticleStep(benchmark::State& state) {
    const auto alive = static_cast<std::size_t>(state.range(0));
    ParticleSystem particles;
    int kind = 0;
    for (auto _ : state) {
        while (particles.count() < alive) {
            ParticleBurst burst;
            burst.kind = static_cast<ParticleKind>(kind);
            burst.count = static_cast<int>(std::min<std::size_t>(10, alive - particles.count()));
            burst.scatter = 2.0f;
            burst.floor = 0.0f;
            particles.emit(burst);
            kind = (kind + 1) % kParticleKindCount;
        }
        particles.step(1.0f / 60.0f);
        benchmark::DoNotOptimize(particles.live().data());
    }
    state.counters["particles"] = static_cast<double>(particles.count());
}
BENCHMARK(BM_ParticleStep)->Arg(300)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandor
