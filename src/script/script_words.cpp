/*
 * Cuts a script line into words in one pass from left to right, with separate rules for quoted and
 * bare words. The first mistake ends the pass with an error naming its column, counted from 1.
 * Words found before it stay in the result, so a caller must look at `error` first.
 */
#include "script/script_words.hpp"

namespace vandor {

namespace {

bool is_blank(char c) {
    // Counting '\r' as a blank drops the line ending that std::getline can leave from a file with
    // CRLF endings.
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

ScriptLineWords split_script_line(std::string_view line) {
    ScriptLineWords result;
    std::size_t i = 0;
    const auto skip_blanks = [&] {
        while (i < line.size() && is_blank(line[i])) ++i;
    };
    skip_blanks();
    // Only a '#' that opens the line makes a comment; further on it is an ordinary character of a
    // word.
    if (i < line.size() && line[i] == '#') return result;
    while (i < line.size()) {
        ScriptWord word;
        if (line[i] == '"') {
            word.quoted = true;
            const std::size_t opening = i++;
            bool closed = false;
            while (i < line.size() && !closed) {
                // The backslash is special only before a quote; before anything else it is kept as
                // written.
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
                    word.text += '"';
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                } else {
                    word.text += line[i++];
                }
            }
            if (!closed) {
                result.error =
                    "the quote opened at column " + std::to_string(opening + 1) + " is not closed";
                return result;
            }
            // Refuses "a"b, which would otherwise split into two words without a blank between
            // them.
            if (i < line.size() && !is_blank(line[i])) {
                result.error = "a quoted word must be followed by a blank (column " +
                               std::to_string(i + 1) + ")";
                return result;
            }
        } else {
            while (i < line.size() && !is_blank(line[i])) {
                if (line[i] == '"') {
                    result.error = "a quote inside a word at column " + std::to_string(i + 1) +
                                   " (quote the whole word)";
                    return result;
                }
                word.text += line[i++];
            }
        }
        // A pair of quotes with nothing inside still arrives here, as an empty word with `quoted`
        // set.
        result.words.push_back(std::move(word));
        skip_blanks();
    }
    return result;
}

}  // namespace vandor
