#pragma once

#include <filesystem>

namespace vandor {

class ScriptHost;

// Runs a play script against the application, printing to stdout "ok LINE: TEXT" for each
// expectation that held and "FAIL LINE: TEXT: what was found" for each failure (TEXT is the
// line as written), "FILE:LINE: ..." for each malformed line and "N passed, N failed" at the
// end. Returns the exit code: 0 when everything held, 1 when something failed, 2 when a line is
// malformed or the file cannot be read.
int run_script(ScriptHost& app, const std::filesystem::path& script);

}  // namespace vandor
