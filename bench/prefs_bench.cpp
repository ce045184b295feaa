#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>

#include "../tests/platform/frozen_disk.hpp"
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

// The shared store, or nothing with the benchmark marked skipped.
Prefs* store_or_skip(benchmark::State& state) {
    Prefs* prefs = shared_store();
    if (prefs == nullptr) state.SkipWithError("could not create a store in the temporary folder");
    return prefs;
}

double percentile_90(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() * 9 / 10];
}

// One write per repetition, so the median and 90th percentile are over single writes.
void one_write_per_repetition(benchmark::internal::Benchmark* b) {
    b->Iterations(1)
        ->Repetitions(1000)
        ->ComputeStatistics("p90", percentile_90)
        ->ReportAggregatesOnly(true)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

// What a save costs the frame that makes it; the disk is written on the store's own thread.
void BM_SetIntOnTheFrame(benchmark::State& state) {
    Prefs* prefs = store_or_skip(state);
    if (prefs == nullptr) return;
    static int32_t value = 0;
    for (auto _ : state) prefs->set_int("Coins", ++value);
}
BENCHMARK(BM_SetIntOnTheFrame)->Apply(one_write_per_repetition);

// How long until a write is on disk (committed and synced), as a scene load waits for it.
void BM_DurableWrite(benchmark::State& state) {
    Prefs* prefs = store_or_skip(state);
    if (prefs == nullptr) return;
    static int32_t value = 0;
    prefs->flush();  // not timed: what earlier benchmarks left in the queue
    for (auto _ : state) {
        prefs->set_int("Coins", ++value);
        prefs->flush();
    }
}
BENCHMARK(BM_DurableWrite)->Apply(one_write_per_repetition);

void BM_CachedGetInt(benchmark::State& state) {
    Prefs* prefs = store_or_skip(state);
    if (prefs == nullptr) return;
    for (int i = 0; i < 5; ++i) prefs->set_int("Weapons" + std::to_string(i), i * 100);
    for (auto _ : state) benchmark::DoNotOptimize(prefs->get_int("Weapons3"));
}
BENCHMARK(BM_CachedGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame's disk work while the data folder's file system is frozen: a save and a log line, with
// the store's commits and the log file's writes stuck for as long as the benchmark runs (the log
// goes to a pipe nobody reads). Run with --benchmark_min_time=8 for an 8-second freeze.
void BM_FrameWorkWhileTheDiskIsFrozen(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path() / "prefs-frozen-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return state.SkipWithError("no temporary folder");
    const std::filesystem::path folder = pattern;
    const std::filesystem::path pipe = folder / "vandor.log";
    const int reader =
        mkfifo(pipe.c_str(), 0600) == 0 ? ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    {
        testing_disk::StallingVfs disk;
        Log log;
        auto opened = Prefs::open(folder / "prefs.sqlite3", log);
        auto file_log = FileSink::open(pipe);
        if (!file_log.sink || reader < 0) return state.SkipWithError("no pipe for the log");
        log.add_sink(file_log.sink);
        disk.freeze(std::chrono::hours(1));
        using Clock = std::chrono::steady_clock;
        double longest = 0.0;
        int32_t value = 0;
        for (auto _ : state) {
            const auto began = Clock::now();
            opened.store->set_int("Coins", ++value);
            log.line("frame " + std::to_string(value));
            longest = std::max(
                longest, std::chrono::duration<double, std::micro>(Clock::now() - began).count());
        }
        state.counters["longest_us"] = longest;
        state.counters["store_waits"] = disk.waits();
        disk.thaw();
        testing_disk::drain_log_pipe(*file_log.sink, reader);
        opened.store->flush();
    }
    ::close(reader);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameWorkWhileTheDiskIsFrozen)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vandor
