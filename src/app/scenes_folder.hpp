#pragma once

#include <filesystem>

namespace vandor {

// The scenes folder a game at `executable` plays when --scenes does not name one. The first
// folder that holds build.json wins:
//   1. `<executable>/../share/vandor/scenes`, where an installed game keeps them;
//   2. `source_scenes`, the source tree's scenes/ that a build folder's game was built from.
// With neither, the installed folder, so that the error names where an installed game looks.
std::filesystem::path find_scenes_dir(const std::filesystem::path& executable,
                                      const std::filesystem::path& source_scenes);

// The running program's own file, symbolic links resolved; empty when the system cannot say.
std::filesystem::path running_executable();

}  // namespace vandor
