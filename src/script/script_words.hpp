#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandor {

// One word of a play-script line. `quoted` tells "12" (a text) from 12 (a number).
struct ScriptWord {
    std::string text;
    bool quoted = false;
};

// The words of one line, or why the line cannot be split.
struct ScriptLineWords {
    std::vector<ScriptWord> words;  // empty for blank and comment lines
    std::optional<std::string> error;
};

// Splits a line on blanks; a word in double quotes keeps its blanks and `\"` inside it is a quote.
// A line whose first non-blank character is '#' is a comment.
ScriptLineWords split_script_line(std::string_view line);

}  // namespace vandor
