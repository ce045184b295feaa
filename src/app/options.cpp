/*
 * Declares the command line with CLI11, parses it and turns the result into an Options value or an
 * OptionsExit. CLI11 writes most values straight into the Options fields, while the date, network,
 * data folder and check folder pass through local strings and are converted afterwards. Checks on
 * a single option sit beside its declaration; rules about combinations follow the parse and return
 * at the first one broken. No game object is created here.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include "app/scenes_folder.hpp"
#include "platform/paths.hpp"

namespace vandor {

namespace {

// The words match the IsMember list of --network, so a word added there needs a line here too;
// without one it gives nullopt, the same as leaving the option out.
std::optional<Reachability> parse_network(const std::string& value) {
    if (value == "online") return Reachability::LocalNetwork;
    if (value == "carrier") return Reachability::Carrier;
    if (value == "offline") return Reachability::NotReachable;
    return std::nullopt;
}

}  // namespace

std::variant<Options, OptionsExit> parse_options(int argc, char** argv) {
    Options options;
    // Set before the parse, so that --scenes overwrites this default only when it is given.
    options.scenes_dir = find_scenes_dir(running_executable(), VANDOR_SOURCE_SCENES);
    CLI::App app{"vandor: a mission-based first-person shooter", "vandor"};
    app.set_version_flag("--version", std::string("vandor ") + VANDOR_VERSION);
    // These stay empty when their option is not given, which is how the code after the parse tells
    // whether to convert them.
    std::string data_dir, network, date;
    app.add_flag("--headless", options.headless, "run without a window at a fixed 1/60 s frame");
    app.add_option("--script", options.script,
                   "play script to run, in the window or (with --headless) without one")
        ->check(CLI::ExistingFile);
    app.add_option("--frames", options.frames,
                   "frames to run, then quit (without a script; with --screenshot, default 1)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--autoplay", options.autoplay,
                 "(with --headless) a bot plays the game from its first screen and reports each "
                 "level");
    app.add_option("--levels", options.autoplay_levels, "(with --autoplay) levels to play")
        ->check(CLI::Range(1, 20));
    app.add_option("--from", options.autoplay_from,
                   "(with --autoplay) level index to start from, 0-19")
        ->check(CLI::Range(0, 19));
    app.add_option("--bot", options.autoplay_bot,
                   "(with --autoplay) knowing: the bot reads the whole scene (the default); human: "
                   "it knows only what a player is shown and turns and aims like one")
        ->check(CLI::IsMember({"knowing", "human"}));
    app.add_option("--difficulty", options.autoplay_difficulty,
                   "(with --autoplay) 0 Easy, 1 Normal, 2 Hard for this run; the saved choice "
                   "stays")
        ->check(CLI::Range(0, 2));
    app.add_flag("--fullscreen", options.fullscreen, "play full screen at the desktop size");
    app.add_option("--width", options.width, "window width in pixels")->check(CLI::Range(1, 16384));
    app.add_option("--height", options.height, "window height in pixels")
        ->check(CLI::Range(1, 16384));
    app.add_option("--screenshot", options.screenshot,
                   "write the last frame of --frames to this PNG file and quit");
    app.add_option("--data-dir", data_dir, "folder for saved progress and the log");
    app.add_option("--scenes", options.scenes_dir,
                   "folder with build.json and the scene files (default: the installed "
                   "game's, or the source tree's beside a build folder)");
    app.add_option("--seed", options.seed, "seed of the game's random numbers");
    app.add_option("--network", network, "reachability to report: online, offline or carrier")
        ->check(CLI::IsMember({"online", "offline", "carrier"}));
    app.add_option("--date", date, "local date to report, YYYY-MM-DD");
    app.add_flag("--verbose", options.verbose, "also write the log to stderr");

    CLI::App* check =
        app.add_subcommand("check", "check every scene and exit non-zero on problems");
    std::string check_dir;
    check->add_option("DIR", check_dir, "scenes folder (default: the game's scenes)");
    CLI::App* prefs = app.add_subcommand("prefs", "read or write saved progress");
    // Only the presence of words is required here; how many each verb takes is checked by
    // run_prefs_command.
    prefs->add_option("ARGS", options.prefs_args, "list | get KEY | set KEY VALUE")->required();
    prefs->add_flag("--force", options.prefs_force, "let set store a key the game does not know");
    // --data-dir and the other options may come after the subcommand too.
    prefs->fallthrough();
    // At most one subcommand, and none at all leaves the command at Play.
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version by throwing as well, with exit code 0. app.exit
        // writes the text to these streams instead of the console, so the caller can choose where
        // it goes. Every other parse error becomes 2, whatever number CLI11 gives it: --levels 21
        // fails its 1 to 20 range and ends with 2.
        std::ostringstream out, err;
        const int code = app.exit(e, out, err);
        return OptionsExit{code == 0 ? 0 : 2, out.str() + err.str()};
    }
    if (!date.empty()) {
        // parse_date gives an empty result for text it cannot read, so a bad date ends here and is
        // not mistaken for a missing one.
        options.date = Device::parse_date(date);
        if (!options.date)
            return OptionsExit{2,
                               "--date: \"" + date + "\" is not a date of the form YYYY-MM-DD\n"};
    }
    if (!network.empty()) options.network = parse_network(network);
    options.data_dir = data_dir.empty() ? default_data_dir() : std::filesystem::path(data_dir);
    if (check->parsed()) {
        // The folder given to check is applied after the parse, so it wins over --scenes when both
        // are given.
        options.command = Options::Command::Check;
        if (!check_dir.empty()) options.scenes_dir = check_dir;
    }
    if (prefs->parsed()) options.command = Options::Command::Prefs;
    const bool play = options.command == Options::Command::Play;
    // The command must be settled before this test: check and prefs end by themselves, so
    // --headless with either of them needs no script, frames or autoplay.
    if (play && options.headless && !options.script && !options.frames && !options.autoplay)
        return OptionsExit{2,
                           "usage: vandor --headless --script FILE | --frames N | --autoplay "
                           "[OPTIONS]\n(without one of them it would run for ever)\n"};
    // The bot option has a default text, so its value cannot show whether it was given; the count
    // of --bot can. The levels and the difficulty are optionals and show it themselves.
    if ((options.autoplay_levels || options.autoplay_from != 0 || options.autoplay_difficulty ||
         app.count("--bot") > 0) &&
        !options.autoplay)
        return OptionsExit{2, "--levels, --from, --bot and --difficulty go with --autoplay\n"};
    // run_headless would take a script before the bot and would ignore --frames during autoplay,
    // so these mixtures are refused here.
    if (options.autoplay && (!options.headless || options.script || options.frames))
        return OptionsExit{2,
                           "--autoplay runs on its own without a window: use it with --headless "
                           "and without --script or --frames\n"};
    if (options.script && (options.frames || options.screenshot))
        return OptionsExit{2,
                           "--frames and --screenshot do not go with --script: the script runs "
                           "its own frames and takes its screenshots with `screenshot FILE`\n"};
    if (options.headless &&
        (options.fullscreen || options.width || options.height || options.screenshot))
        return OptionsExit{2,
                           "--fullscreen, --width, --height and --screenshot need the window; "
                           "drop --headless\n"};
    return options;
}

}  // namespace vandor
