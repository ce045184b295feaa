#pragma once

#include <filesystem>

namespace vandor {

class Application;

// Runs a play script against the application and returns the exit code: 0 when every
// expectation held, 1 when one failed, 2 when the script is malformed.
int run_script(Application& app, const std::filesystem::path& script);

}  // namespace vandor
