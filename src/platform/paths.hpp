#pragma once

#include <filesystem>
#include <string_view>

namespace vandor {

// The folder for saved progress and logs: "$XDG_DATA_HOME/vandor" when that variable holds an
// absolute path, otherwise "~/.local/share/vandor". The folder is not created here.
std::filesystem::path default_data_dir();

// A path that does not exist yet: `head` + the local time as YYYYMMDD-HHMMSS + `tail`, with
// "-2", "-3", ... before `tail` when that name is taken. For files named by when they were made.
std::filesystem::path unused_timestamped_path(const std::filesystem::path& head,
                                              std::string_view tail = {});

}  // namespace vandor
