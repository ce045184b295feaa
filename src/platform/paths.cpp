/*
 * Chooses where data is kept and what new files are called, from the environment, the password
 * database and the clock. These functions only build paths and create nothing on disk.
 */
#include "platform/paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace vandor {

namespace {

std::filesystem::path home_dir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    // Without HOME (some service launchers), ask the password database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also returns 0, but leaves found null. The path copies pw_dir, which
    // points into the local buffer.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    // Last resort: the current directory.
    return ".";
}

}  // namespace

std::filesystem::path default_data_dir() {
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "vandor";
    }
    return home_dir() / ".local" / "share" / "vandor";
}

std::filesystem::path unused_timestamped_path(const std::filesystem::path& head,
                                              std::string_view tail) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const auto candidate = [&](int counter) {
        std::filesystem::path name = head;
        // Appends text without a separator, so head may end in a file name prefix: "run-" and
        // ".log" give "run-", the stamp, then ".log", or "-2.log" when taken.
        name += stamp;
        if (counter > 1) name += "-" + std::to_string(counter);
        name += tail;
        return name;
    };
    std::filesystem::path name = candidate(1);
    std::error_code error;
    // The error argument keeps exists() from throwing; a failed check returns false and ends the
    // search.
    for (int counter = 2; std::filesystem::exists(name, error); ++counter)
        name = candidate(counter);
    return name;
}

}  // namespace vandor
