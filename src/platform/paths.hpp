#pragma once

#include <filesystem>

namespace vandor {

// The folder for saved progress and logs: "$XDG_DATA_HOME/vandor" when that variable holds an
// absolute path, otherwise "~/.local/share/vandor". The folder is not created here.
std::filesystem::path default_data_dir();

}  // namespace vandor
