/*
 * Runs a play script line by line against one session that lasts for the whole file. Each line is
 * split into words and gets a fresh context; the command reports its outcome through that
 * context's status, which the loop then tallies and prints. A malformed or failed line does not
 * end the script, so later lines work on whatever state the earlier ones left.
 */
#include "script/script_runner.hpp"

#include <fstream>
#include <iostream>
#include <string_view>

#include "script/script_commands.hpp"
#include "script/script_host.hpp"
#include "script/script_session.hpp"
#include "script/script_words.hpp"

namespace vandor {

namespace {

struct Tally {
    int passed = 0;
    int failed = 0;
    int malformed = 0;
};

// Runs one line's command; `expect NAME ...` runs the expectation named "expect NAME".
void run_line(ScriptContext& ctx, const std::vector<ScriptWord>& words) {
    // Reading words[0] needs at least one word; run_script skips lines without words before it
    // comes here.
    if (words[0].quoted) return ctx.malformed("a command name cannot be quoted");
    if (words[0].text != "expect")
        return ScriptCommands::run(ctx, words[0].text, {words.begin() + 1, words.end()});
    if (words.size() < 2) return ctx.malformed("expect what? (expect scene NAME, ...)");
    ScriptCommands::run(ctx, "expect " + words[1].text, {words.begin() + 2, words.end()});
}

// `until` counts because it waits for an expectation. Other commands that succeed print nothing
// and are not tallied.
bool is_expectation(const std::vector<ScriptWord>& words) {
    return words[0].text == "expect" || words[0].text == "until";
}

// The line as the script has it, without the blanks around it, to name it in the output.
std::string_view shown(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // For "  wait 2 " the first non-blank is at 2 and the last at 7, so the length is 7 - 2 + 1 =
    // 6: "wait 2".
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

int run_script(ScriptHost& app, const std::filesystem::path& script) {
    std::ostream& out = std::cout;
    const std::string file = script.string();
    std::ifstream in(script);
    if (!in) {
        out << file << ": cannot be read" << std::endl;
        return 2;
    }
    ScriptSession session(app);
    Tally tally;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const ScriptLineWords line = split_script_line(text);
        ScriptContext ctx(session, number);
        if (line.error) {
            ctx.malformed(*line.error);
        } else if (line.words.empty()) {
            // The loop header still raises `number`, so the reported numbers match the file's own
            // lines.
            continue;
        } else {
            // An exception becomes a failure of this one line, and the script goes on with the
            // next.
            try {
                run_line(ctx, line.words);
            } catch (const std::exception& e) {
                ctx.fail(std::string("the command threw: ") + e.what());
            }
        }
        switch (ctx.status()) {
            case ScriptContext::Status::Malformed:
                ++tally.malformed;
                out << file << ":" << number << ": " << ctx.message() << std::endl;
                break;
            case ScriptContext::Status::Failed:
                ++tally.failed;
                out << "FAIL " << number << ": " << shown(text) << ": " << ctx.message()
                    << std::endl;
                break;
            case ScriptContext::Status::Done:
                if (!is_expectation(line.words)) break;
                ++tally.passed;
                out << "ok " << number << ": " << shown(text) << std::endl;
                break;
        }
    }
    if (tally.malformed > 0)
        out << file << ": " << tally.malformed
            << (tally.malformed == 1 ? " malformed line" : " malformed lines") << std::endl;
    out << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
    // Malformed lines outrank failures: one malformed and three failed lines return 2.
    if (tally.malformed > 0) return 2;
    return tally.failed > 0 ? 1 : 0;
}

}  // namespace vandor
