// Loads the shipped level scene again and again, a few frames each, cycling through the twenty
// levels, and checks that the heap stays flat: over the second half of the run the bytes in use
// may spread by at most 2 MiB. Under the sanitizers the same run also shows any memory error or
// leak. `--leak-per-load BYTES` keeps that much per load on purpose, to show the check can fail.
//
//   vandor_level_load_soak [--loads N] [--leak-per-load BYTES]

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/application.hpp"
#include "game-state/global_script.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator counts what is in use; GCC ships no header for it, the runtime has it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr std::size_t kAllowedSpread = 2 * 1024 * 1024;
constexpr int kFramesPerLoad = 30;
constexpr int kLevels = 20;

// Bytes the program has allocated and not freed, as the allocator counts them.
std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool read_count(std::string_view text, std::size_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t loads = 300;
    std::size_t leak_per_load = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--loads" && has_value && read_count(argv[i + 1], loads) && loads >= 2) {
            ++i;
        } else if (arg == "--leak-per-load" && has_value &&
                   read_count(argv[i + 1], leak_per_load)) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--loads N (at least 2)] [--leak-per-load BYTES]\n",
                         argv[0]);
            return 2;
        }
    }

    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("vandor-soak-" + std::to_string(::getpid()));
    int code = 0;
    {
        vandor::Options options;
        options.headless = true;
        options.data_dir = data;
        options.scenes_dir = VANDOR_SOURCE_SCENES;
        options.seed = 1;
        vandor::Application app(options);
        if (app.prepare()) return 2;
        if (!app.launch("Vandor_Scene")) {
            std::fprintf(stderr, "the level scene does not start\n");
            return 2;
        }
        std::vector<std::vector<char>> kept;  // what --leak-per-load holds on to
        std::vector<std::size_t> in_use;
        for (std::size_t load = 0; load < loads; ++load) {
            vandor::Global_Script::CurrLevelIndex = static_cast<std::int32_t>(load % kLevels);
            app.engine().scenes().load("Vandor_Scene");
            for (int f = 0; f < kFramesPerLoad; ++f) app.frame();
            if (app.engine().scenes().active_name() != "Vandor_Scene") {
                std::fprintf(stderr, "load %zu left the level scene for %s\n", load,
                             app.engine().scenes().active_name().c_str());
                return 1;
            }
            if (leak_per_load) kept.emplace_back(leak_per_load, '\1');
            in_use.push_back(heap_in_use());
        }
        const auto [low, high] =
            std::minmax_element(in_use.begin() + in_use.size() / 2, in_use.end());
        const std::size_t spread = *high - *low;
        std::printf(
            "%zu level loads; heap in use over the second half: %zu to %zu bytes, a "
            "spread of %zu (limit %zu)\n",
            loads, *low, *high, spread, kAllowedSpread);
        if (spread > kAllowedSpread) {
            std::printf("the spread is over the limit: memory grows with every load\n");
            code = 1;
        }
    }
    fs::remove_all(data);
    return code;
}
