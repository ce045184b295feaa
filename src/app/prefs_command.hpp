#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vandor {

// A key the game reads: the value it uses while the key is absent and, for a setting, its range:
// values outside it are held to it, or, for a setting that refuses them, not stored.
struct KnownPref {
    std::string key;
    std::int32_t default_value = 0;
    std::optional<std::pair<std::int32_t, std::int32_t>> range;
    bool refuses_out_of_range = false;
};
// Every key of the game: the session's keys and the desktop settings.
std::vector<KnownPref> known_prefs();

struct PrefsRequest {
    std::filesystem::path file;
    std::vector<std::string> args;  // list | get KEY | set KEY VALUE
    bool force = false;             // lets set store a key the game does not know
};
// `vandor prefs`: list shows every known key with its stored value or its default and every other
// stored key; get prints a known key's default when it is not stored; set holds a setting to its
// range and says so, and refuses a key the game does not know, or a value outside the range of a
// setting that takes no other, unless forced. Reading changes no
// file. Returns the exit code: 0 done, 1 no such key or the write failed, 2 bad input or a store
// that cannot be used.
int run_prefs_command(const PrefsRequest& request, const std::vector<KnownPref>& known,
                      std::ostream& out, std::ostream& err);

}  // namespace vandor
