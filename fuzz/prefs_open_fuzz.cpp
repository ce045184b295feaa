// The preference store's open path on any bytes as the store file: read as `vandor prefs list`
// reads it, which must change no byte and create no file; then opened by the game (a damaged file
// is moved aside and a fresh store started with what could be read of it), read, written once and
// closed. Whatever the file held, the store that opens must work, and a value the reading saw is
// not lost by the opening.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_folder.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied before every input.
const fs::path& folder() {
    static const FuzzFolder dir("vandor-prefs-fuzz");
    return dir.path();
}

std::vector<fs::path> files_in(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    return files;
}

// Stops the run, naming the broken promise, so that the fuzzer keeps the input.
void check(bool held, const char* promise) {
    if (held) return;
    std::fprintf(stderr, "prefs_open: %s\n", promise);
    std::abort();
}

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
    const fs::path file = folder() / "prefs.sqlite3";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    const auto read = vandor::Prefs::open_for_reading(file);
    check(files_in(folder()) == std::vector{file}, "reading the store created a file");
    check(bytes_of(file) == bytes, "reading the store changed it");

    vandor::Log log;
    auto opened = vandor::Prefs::open(file, log);
    vandor::Prefs& prefs = *opened.store;
    if (!read.error)
        for (const auto& [key, value] : read.store->list())
            check(prefs.has_key(key) && prefs.get_int(key) == value,
                  "opening the store lost a value that reading it saw");
    for (const auto& [key, value] : prefs.list())
        check(prefs.has_key(key) && prefs.get_int(key) == value, "a listed value reads back wrong");
    prefs.set_int("Coins", 50);
    check(prefs.get_int("Coins") == 50, "a written value reads back wrong");
    return 0;
}
