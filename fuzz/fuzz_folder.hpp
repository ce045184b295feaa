#pragma once

// A temporary folder of this fuzzing process's own (NAME-PID under the system's temporary
// folder), made on first use and removed when the process exits normally, as libFuzzer's own
// ending and the replay of regression inputs do.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class FuzzFolder {
  public:
    explicit FuzzFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~FuzzFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
