// The preference store's open path on any bytes as the store file: opened (a damaged file is
// moved aside and a fresh store started), read, written once and closed. Whatever the file held,
// the store that opens must work.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied before every input.
const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("vandor-prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] { fs::remove_all(folder()); });
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
    const fs::path file = folder() / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vandor::Log log;
    auto opened = vandor::Prefs::open(file, log);
    vandor::Prefs& prefs = *opened.store;
    for (const auto& [key, value] : prefs.list())
        if (prefs.get_int(key) != value || !prefs.has_key(key)) std::abort();
    prefs.set_int("Coins", 50);
    if (prefs.get_int("Coins") != 50) std::abort();
    return 0;
}
