/*
 * Turns parsed options into one of four kinds of run: a scene check, a preference command, a
 * headless run or a windowed one. run_main parses the command line and hands the result to
 * run_command, which settles the subcommands first and only then looks at headless. Each path
 * returns an exit code that is passed up unchanged.
 */
#include "app/commands.hpp"

#include <unistd.h>

#include <iostream>

#include "app/application.hpp"
#include "app/prefs_command.hpp"
#include "app/window_run.hpp"
#include "autoplay/autoplay.hpp"
#include "script/script_runner.hpp"

namespace vandor {

namespace {

int run_check(const Options& options) {
    const auto problems = check_scenes(options.scenes_dir);
    if (problems.empty()) {
        std::cout << "scenes in " << options.scenes_dir.string() << ": all good\n";
        return 0;
    }
    for (const std::string& p : problems) std::cout << p << "\n";
    std::cout << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

int run_prefs(const Options& options) {
    return run_prefs_command(
        {options.data_dir / "prefs.sqlite3", options.prefs_args, options.prefs_force},
        known_prefs(), std::cout, std::cerr);
}

int run_headless(const Options& options) {
    Application app(options);
    // prepare gives a value only on failure, and that value is the exit code. The engine and the
    // store exist only after it, so nothing may use app before this line.
    if (auto failed = app.prepare()) return *failed;
    if (options.script) return run_script(app, *options.script);
    if (options.autoplay) {
        AutoplayOptions autoplay;
        autoplay.from = options.autoplay_from;
        // Without --levels the bot plays from the start index to the last level, so --from 5 gives
        // kLevelCount - 5 levels.
        autoplay.levels = options.autoplay_levels.value_or(kLevelCount - options.autoplay_from);
        autoplay.progress = isatty(STDOUT_FILENO) == 1;
        autoplay.bot = options.autoplay_bot == "human" ? BotKind::Human : BotKind::Knowing;
        autoplay.difficulty = options.autoplay_difficulty;
        autoplay.seed = options.seed.value_or(1);
        return run_autoplay(app, autoplay, std::cout);
    }
    if (!app.launch(std::nullopt)) return 2;
    // The options make sure that a headless run without a script has a number of frames.
    for (std::uint64_t i = 0; i < options.frames.value_or(0) && !app.device().quit_requested(); ++i)
        app.frame();
    return 0;
}

}  // namespace

int run_command(const Options& options) {
    switch (options.command) {
        case Options::Command::Check:
            return run_check(options);
        case Options::Command::Prefs:
            return run_prefs(options);
        case Options::Command::Play:
            break;
    }
    if (options.headless) return run_headless(options);
    return run_window(options);
}

int run_main(int argc, char** argv) {
    auto parsed = parse_options(argc, argv);
    if (auto* exit = std::get_if<OptionsExit>(&parsed)) {
        (exit->code == 0 ? std::cout : std::cerr) << exit->text;
        return exit->code;
    }
    return run_command(std::get<Options>(parsed));
}

}  // namespace vandor
