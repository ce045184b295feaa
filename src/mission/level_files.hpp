#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene_source.hpp"

namespace vandor {

// The gameplay scene's levels, one file each in the scenes folder's levels/, named by level index
// and name ("05-fuel-depot.json"). A load of the scene adds the file of
// Global_Script::CurrLevelIndex and hands the file's LevelDefinition to the sequencer, the level
// setup and the timer at that index before anything wakes; an index outside the game's levels
// adds nothing. A check builds the scene once with each level's file.
class LevelFiles : public SceneSource {
  public:
    static constexpr const char* kSourceName = "levels";
    static constexpr const char* kFolder = "levels";

    std::optional<SceneAddition> for_load(const std::filesystem::path& folder,
                                          std::vector<std::string>& problems) override;
    std::vector<SceneAddition> for_check(const std::filesystem::path& folder,
                                         std::vector<std::string>& problems) override;

    // The level files under `folder`/levels by level index; files that are not named for a level
    // of the game, and a second file for one index, are listed in `problems`.
    static std::map<std::int32_t, std::filesystem::path> find(const std::filesystem::path& folder,
                                                              std::vector<std::string>& problems);
};

void register_level_files();

}  // namespace vandor
