/*
 * Writes a message naming the script to stderr and returns 2, without opening the script.
 */
#include "app/script_runner.hpp"

#include <iostream>

#include "app/application.hpp"

namespace vandor {

int run_script(Application& app, const std::filesystem::path& script) {
    (void)app;
    std::cerr << script.string() << ": the play-script runner is not built yet\n";
    return 2;
}

}  // namespace vandor
