#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "../app/check_command.hpp"

namespace vandor::testing {

// The shipped scenes copied into a folder of the test's own, where a test changes what it needs
// before it runs `vandor check` on the copy.
class ShippedScenesCopy {
  public:
    ShippedScenesCopy() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("vandor-content-rules-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(VANDOR_SOURCE_SCENES, dir_, std::filesystem::copy_options::recursive);
    }
    ~ShippedScenesCopy() { std::filesystem::remove_all(dir_); }
    ShippedScenesCopy(const ShippedScenesCopy&) = delete;
    ShippedScenesCopy& operator=(const ShippedScenesCopy&) = delete;

    // The document of a scene file, read on first use; `check` writes it back.
    nlohmann::json& scene(const std::string& file) {
        auto [it, fresh] = docs_.try_emplace(file);
        if (fresh) it->second = nlohmann::json::parse(std::ifstream(dir_ / file));
        return it->second;
    }

    CheckRun check() {
        for (const auto& [file, doc] : docs_) std::ofstream(dir_ / file) << doc.dump(1);
        return run_check_command(dir_.string());
    }

    const std::filesystem::path& dir() const { return dir_; }
    // How a problem line of `file` starts.
    std::string where(const std::string& file) const { return (dir_ / file).string() + ": "; }

  private:
    std::filesystem::path dir_;
    std::map<std::string, nlohmann::json> docs_;
};

}  // namespace vandor::testing
