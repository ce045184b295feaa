#pragma once

#include "app/options.hpp"

namespace vandor {

// Runs what the command line asked for and returns the process exit code: 0 success; 1 failed
// expectations, or problems found by `check` (unreadable scene files included); 2 bad input
// (a scene that stops the game from starting, a malformed script, a bad option or value).
int run_command(const Options& options);
// The whole program behind main(): parses the command line and runs it.
int run_main(int argc, char** argv);

}  // namespace vandor
