/*
 * Looks for a scenes folder beside the executable's own folder first, then in the source tree,
 * taking a folder as valid when it holds a regular build.json.
 */
#include "app/scenes_folder.hpp"

namespace vandor {

namespace {

bool holds_scenes(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / "build.json", error);
}

}  // namespace

std::filesystem::path find_scenes_dir(const std::filesystem::path& executable,
                                      const std::filesystem::path& source_scenes) {
    // The ".." is folded in the text alone: /usr/bin/vandor gives /usr/share/vandor/scenes,
    // whether or not that folder exists.
    const std::filesystem::path installed =
        (executable.parent_path() / ".." / "share" / "vandor" / "scenes").lexically_normal();
    if (holds_scenes(installed)) return installed;
    if (!source_scenes.empty() && holds_scenes(source_scenes)) return source_scenes;
    return installed;
}

std::filesystem::path running_executable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace vandor
