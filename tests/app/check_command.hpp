/*
 * Runs the check command inside the test process, through the real option parser, and returns its
 * exit code and captured standard output.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/commands.hpp"
#include "app/options.hpp"

namespace vandor::testing {

struct CheckRun {
    int code;
    std::string out;
};

// Runs `vandor check DIR` as the command line would.
inline CheckRun run_check_command(const std::string& dir) {
    std::vector<std::string> args = {"vandor", "check", dir};
    // These pointers lead into the strings of args, which must stay unchanged while argv is used.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    auto parsed = parse_options(static_cast<int>(argv.size()), argv.data());
    const Options* options = std::get_if<Options>(&parsed);
    // Code -1 marks arguments the parser refused.
    if (!options) return {-1, std::get<OptionsExit>(parsed).text};
    ::testing::internal::CaptureStdout();
    const int code = run_command(*options);
    return {code, ::testing::internal::GetCapturedStdout()};
}

}  // namespace vandor::testing
