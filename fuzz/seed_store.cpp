// Writes FILE: a preference store as the game leaves it, holding every key the game keeps, for
// the fuzzer of the store's open path to start from.
//
//   vandor_fuzz_seed_store FILE

#include <cstdint>
#include <cstdio>
#include <string>

#include "game-state/pref_keys.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    vandor::Log log;
    auto opened = vandor::Prefs::open(argv[1], log);
    if (opened.error) {
        std::fprintf(stderr, "%s\n", opened.error->c_str());
        return 1;
    }
    std::int32_t value = 1;
    for (const std::string& key : vandor::pref_keys::every_key())
        opened.store->set_int(key, value++);
    opened.store->set_int(vandor::pref_keys::kCoins, 500);
    return opened.store->flush() ? 0 : 1;
}
