#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_bindings.hpp"

namespace vandor {

// A key the game reads: the value it uses while the key is absent and, for a setting, its range:
// values outside it are held to it, or, for a setting that refuses them, not stored.
struct KnownPref {
    std::string key;
    std::int32_t default_value = 0;
    std::optional<std::pair<std::int32_t, std::int32_t>> range;
    bool refuses_out_of_range = false;
    // A key binding ("input.bind.*"): its value is a key's number, and it may be given by the
    // key's name.
    std::optional<Action> binding;
};
// Every key of the game: the session's keys, the desktop settings and the key bindings.
std::vector<KnownPref> known_prefs();

struct PrefsRequest {
    std::filesystem::path file;
    std::vector<std::string> args;  // list | get KEY | set KEY VALUE
    bool force = false;             // lets set store a key the game does not know
};
// `vandor prefs`: list shows every known key with its stored value or its default and every other
// stored key (a binding with its key's name, and its default's); get prints a known key's default
// when it is not stored; set holds a setting to its range and says so, and refuses a key the game
// does not know, a value outside the range of a setting that takes no other, or a binding that
// names no key the action can have or the key of another action, unless forced. Reading changes no
// file. Returns the exit code: 0 done, 1 no such key or the write failed, 2 bad input or a store
// that cannot be used.
int run_prefs_command(const PrefsRequest& request, const std::vector<KnownPref>& known,
                      std::ostream& out, std::ostream& err);

}  // namespace vandor
