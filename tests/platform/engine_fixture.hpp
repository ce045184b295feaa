/*
 * Provides the base fixture for tests that need a running engine. It wires a log, a device and an
 * in-memory store into a fresh engine for each test, steps that engine by a fixed frame time, and
 * lets tests search the captured log lines or write temporary scene folders, which are deleted at
 * the end.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/platform_types.hpp"
#include "platform/prefs.hpp"

namespace vandor::testing {

// An engine with an in-memory store and a log the test can read, stepping 1/60 s a frame.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineTest() : device(log), prefs(Prefs::in_memory()) {
        register_platform_types();
        log.add_sink(memory);
        engine = std::make_unique<Engine>(log, *prefs, device);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    }
    // Matches whole lines only; part of a line is not found.
    bool logged(const std::string& line) const {
        const auto lines = memory->lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Writes a scenes folder: build.json listing `scenes` (name, JSON text) in build order.
    std::filesystem::path write_scenes(
        const std::vector<std::pair<std::string, std::string>>& scenes) {
        // The process id separates test processes running at once, and the counter separates
        // several folders within one test.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("vandor-engine-test-" + std::to_string(::getpid()) + "-" +
                          std::to_string(folder_counter_++));
        std::filesystem::create_directories(dir);
        std::string build = R"({"scenes": [)";
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string file = scenes[i].first + ".json";
            std::ofstream(dir / file) << scenes[i].second;
            // Names are put into the JSON unescaped, so they must hold no quotes or backslashes.
            build += (i ? "," : "") + std::string(R"({"name": ")") + scenes[i].first +
                     R"(", "file": ")" + file + "\"}";
        }
        std::ofstream(dir / "build.json") << build << "]}";
        folders_.push_back(dir);
        return dir;
    }
    ~EngineTest() override {
        // The engine goes before the folders its scenes may come from.
        engine.reset();
        for (const auto& dir : folders_) std::filesystem::remove_all(dir);
    }

    // Declaration order matters: members are built downwards and destroyed upwards, so the log
    // exists before the device that takes it, and the engine is declared after everything it is
    // given.
    Log log;
    std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
    Device device;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Engine> engine;

  private:
    int folder_counter_ = 0;
    std::vector<std::filesystem::path> folders_;
};

}  // namespace vandor::testing
