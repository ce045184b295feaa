#pragma once

#include "app/options.hpp"

namespace vandor {

// Runs what the command line asked for and returns the process exit code: 0 success, 1 failed
// checks or expectations, 2 bad input (unreadable scene, malformed script, unknown key).
int run_command(const Options& options);
// The whole program behind main(): parses the command line and runs it.
int run_main(int argc, char** argv);

}  // namespace vandor
