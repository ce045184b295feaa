#include <gtest/gtest.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "front-end/main_menu_script.hpp"
#include "game-state/coin_protocol.hpp"
#include "game-state/pref_keys.hpp"
#include "platform/prefs.hpp"

namespace vandor {
namespace {

namespace fs = std::filesystem;
using State = std::vector<std::pair<std::string, std::int32_t>>;
using Clock = std::chrono::steady_clock;

// What the game promises: a value written this long before the process is killed is on disk.
constexpr auto kDurableAfter = std::chrono::milliseconds(50);
constexpr int kKills = 12;

// One moment of play, deterministic given the store: each step writes exactly one value, so the
// store after a kill must equal the state after some step.
void play_step(Prefs& prefs, int step) {
    switch (step % 5) {
        case 0:
        case 1:
            earn_coins(prefs, kKillReward);
            break;
        case 2:
            earn_coins(prefs, kHeadShotReward);
            break;
        case 3:
            if (can_afford(120))
                spend_coins(prefs, 120);
            else
                earn_coins(prefs, kKillReward);
            break;
        default:
            prefs.set_int(pref_keys::kTank1, step / 5 % 10 + 1);
            break;
    }
}

struct Report {
    std::int32_t step;
    std::int32_t flushed;      // 1 when the store had been flushed after the step, as quitting does
    std::int64_t nanoseconds;  // steady clock, when the step's write had returned
};
// Steps between flushes of the child's store.
constexpr int kFlushEvery = 25;

std::int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// The child: plays on the store until it is killed, reporting each step once its write returned.
[[noreturn]] void play_until_killed(const fs::path& file, int reports) {
    Log quiet;
    auto prefs = Prefs::open(file, quiet).store;
    load_coins(*prefs);
    for (std::int32_t step = 0;; ++step) {
        play_step(*prefs, step);
        const bool flushed = step % kFlushEvery == kFlushEvery - 1 && prefs->flush();
        const Report report{step, flushed ? 1 : 0, now_ns()};
        if (write(reports, &report, sizeof report) != sizeof report) _exit(3);
        // A game writes a few values per event, not millions a second.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The states of the store after each of the first `steps` steps from `start`; [0] is `start`.
std::vector<State> replay(const State& start, int steps) {
    auto prefs = Prefs::in_memory();
    for (const auto& [key, value] : start) prefs->set_int(key, value);
    load_coins(*prefs);
    std::vector<State> states{prefs->list()};
    for (int step = 0; step < steps; ++step) {
        play_step(*prefs, step);
        states.push_back(prefs->list());
    }
    return states;
}

// What must survive a kill: values written before the last flush, and, on a Fast disk
// (a commit costs next to nothing), values written 50 ms or more before the kill.
enum class Disk { Any, Fast };

// A run that earns and spends coins on a store in `folder`, killed at random moments; after each
// kill the store must hold the state of some moment of the run (in order, nothing torn), no
// earlier than the kill's promise.
void kill_at_random_moments(const fs::path& folder, Disk disk) {
    const fs::path file = folder / "prefs.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 150000);

    State start;
    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        SCOPED_TRACE("kill " + std::to_string(kill_number));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            play_until_killed(file, reports[1]);
        }
        close(reports[1]);
        Report first{};
        ASSERT_EQ(read(reports[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        const std::int64_t killed_at = now_ns();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        std::vector<Report> done{first};
        for (Report r; read(reports[0], &r, sizeof r) == sizeof r;) done.push_back(r);
        close(reports[0]);

        const std::int64_t durable_before =
            killed_at - std::chrono::nanoseconds(kDurableAfter).count();
        int must_have = 0;  // steps whose value the store must hold
        for (const Report& r : done) {
            if (r.flushed == 1 || (disk == Disk::Fast && r.nanoseconds <= durable_before))
                must_have = r.step + 1;
        }
        // The step after the last report may have written before it could report.
        const std::vector<State> states = replay(start, done.back().step + 2);

        Log log;
        Prefs::Opened reopened = Prefs::open(file, log);
        ASSERT_FALSE(reopened.error) << *reopened.error;
        const State stored = reopened.store->list();
        int matched = -1;
        for (int i = static_cast<int>(states.size()) - 1; i >= must_have && matched < 0; --i) {
            if (states[i] == stored) matched = i;
        }
        EXPECT_GE(matched, must_have)
            << "the store matches no state of the run from step " << must_have << " on ("
            << done.size() << " steps reported, coins stored "
            << reopened.store->get_int(pref_keys::kCoins) << ")";
        start = stored;
    }
}

fs::path fresh_folder(const fs::path& parent) {
    std::string pattern = (parent / "vandor-crash-XXXXXX").string();
    return mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
}

// On the machine's disk a commit can wait long for a busy disk, so only flushed values are due.
TEST(SavedProgressCrash, KillsOnTheDiskLoseNothingFlushedAndTearNothing) {
    const fs::path folder = fresh_folder(::testing::TempDir());
    ASSERT_FALSE(folder.empty());
    kill_at_random_moments(folder, Disk::Any);
    fs::remove_all(folder);
}

// In memory-backed files a commit costs nothing, so what is measured is the game's own delay.
TEST(SavedProgressCrash, KillsLoseNothingWrittenFiftyMillisecondsBefore) {
    struct statfs info {};
    if (statfs("/dev/shm", &info) != 0 || info.f_type != TMPFS_MAGIC)
        GTEST_SKIP() << "/dev/shm is not a tmpfs here";
    const fs::path folder = fresh_folder("/dev/shm");
    ASSERT_FALSE(folder.empty());
    kill_at_random_moments(folder, Disk::Fast);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vandor
