#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs.hpp"

namespace vandor {
namespace {

// A store in a fresh temporary folder, removed at exit.
class TempStore {
  public:
    TempStore() {
        std::string pattern = std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        opened_ = Prefs::open(folder_ / "prefs.sqlite3", log_);
    }
    ~TempStore() {
        opened_.store.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    // Null when no persistent store could be made.
    Prefs* prefs() const {
        return opened_.store && opened_.store->persistent() ? opened_.store.get() : nullptr;
    }

  private:
    Log log_;
    std::filesystem::path folder_;
    Prefs::Opened opened_;
};

Prefs* shared_store() {
    static TempStore store;
    return store.prefs();
}

double percentile_90(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() * 9 / 10];
}

// One durable write per repetition, so the median and 90th percentile are over single writes.
void BM_DurableSetInt(benchmark::State& state) {
    Prefs* prefs = shared_store();
    if (prefs == nullptr) {
        state.SkipWithError("could not create a store in the temporary folder");
        return;
    }
    static int32_t value = 0;
    for (auto _ : state) prefs->set_int("Coins", ++value);
}
BENCHMARK(BM_DurableSetInt)
    ->Iterations(1)
    ->Repetitions(1000)
    ->ComputeStatistics("p90", percentile_90)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CachedGetInt(benchmark::State& state) {
    Prefs* prefs = shared_store();
    if (prefs == nullptr) {
        state.SkipWithError("could not create a store in the temporary folder");
        return;
    }
    for (int i = 0; i < 5; ++i) prefs->set_int("Weapons" + std::to_string(i), i * 100);
    for (auto _ : state) benchmark::DoNotOptimize(prefs->get_int("Weapons3"));
}
BENCHMARK(BM_CachedGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vandor
