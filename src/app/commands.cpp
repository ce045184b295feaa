#include "app/commands.hpp"

#include <iostream>

#include "app/application.hpp"
#include "app/window_run.hpp"
#include "script/script_numbers.hpp"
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
    const auto& args = options.prefs_args;
    const std::string& verb = args[0];
    const bool reading = verb == "list" || verb == "get";
    const std::filesystem::path file = options.data_dir / "prefs.sqlite3";
    Log log;
    auto opened =
        reading ? Prefs::open_for_reading(file) : Prefs::open(file, log, Prefs::OnDamage::Refuse);
    if (opened.error) {
        std::cerr << "vandor prefs: " << *opened.error << "\n";
        return 2;
    }
    Prefs& prefs = *opened.store;
    if (verb == "list" && args.size() == 1) {
        for (const auto& [key, value] : prefs.list()) std::cout << key << " " << value << "\n";
        return 0;
    }
    if (verb == "get" && args.size() == 2) {
        if (!prefs.has_key(args[1])) {
            std::cerr << "vandor prefs: no key \"" << args[1] << "\" in " << file.string() << "\n";
            return 1;
        }
        std::cout << prefs.get_int(args[1]) << "\n";
        return 0;
    }
    if (verb == "set" && args.size() == 3) {
        if (!Prefs::is_valid_key(args[1])) {
            std::cerr << "vandor prefs set: a key is 1 to " << Prefs::kMaxKeyBytes
                      << " bytes without control characters or line breaks\n";
            return 2;
        }
        const auto value = parse_int32(args[2]);
        if (!value) {
            std::cerr << "vandor prefs set: \"" << args[2] << "\" is not a 32-bit integer\n";
            return 2;
        }
        prefs.set_int(args[1], *value);
        if (!prefs.flush()) {
            std::cerr << "vandor prefs set: could not write " << file.string() << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "vandor prefs: expected list, get KEY or set KEY VALUE\n";
    return 2;
}

int run_headless(const Options& options) {
    Application app(options);
    if (auto failed = app.prepare()) return *failed;
    if (options.script) return run_script(app, *options.script);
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
