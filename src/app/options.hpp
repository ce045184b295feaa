#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/device.hpp"

namespace vandor {

// What the command line asked for.
struct Options {
    enum class Command { Play, Check, Prefs };

    Command command = Command::Play;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::uint64_t> frames;  // runs without a script stop after these
    // The bot plays: `autoplay_levels` levels from index `autoplay_from`.
    bool autoplay = false;
    int autoplay_from = 0;
    std::optional<int> autoplay_levels;
    // "knowing" (reads the whole scene) or "human" (knows what a player is shown).
    std::string autoplay_bot = "knowing";
    std::optional<int> autoplay_difficulty;  // 0 Easy, 1 Normal, 2 Hard, for the run only
    // The window: full screen or a size instead of the saved settings, and a screenshot.
    bool fullscreen = false;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<std::filesystem::path> screenshot;  // written after the last of --frames
    std::filesystem::path data_dir;
    std::filesystem::path scenes_dir;
    std::optional<std::uint64_t> seed;
    std::optional<Reachability> network;
    std::optional<Device::Date> date;
    bool verbose = false;
    std::vector<std::string> prefs_args;  // list | get KEY | set KEY VALUE
    bool prefs_force = false;             // set may store a key the game does not know
};

// Either the options, or an exit code with the text to print (help, version or an error).
struct OptionsExit {
    int code;
    std::string text;
};
std::variant<Options, OptionsExit> parse_options(int argc, char** argv);

}  // namespace vandor
