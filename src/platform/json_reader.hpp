#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vandor {

// Parses the JSON `text` of the file shown as `name`. Stricter than plain JSON: a key that
// appears twice in one object is refused (otherwise the last one would silently win), and so is
// a number beyond the range of a double. Nesting costs heap, not C stack, however deep it goes.
// A problem is appended to `errors` as "<name>: line L, column C: <what is wrong>".
std::optional<nlohmann::json> parse_json(const std::string& name, std::string_view text,
                                         std::vector<std::string>& errors);
// Reads and parses a JSON file; an unreadable file is reported as "<path>: cannot be read".
std::optional<nlohmann::json> read_json_file(const std::filesystem::path& path,
                                             std::vector<std::string>& errors);

// At most a short prefix of `text` (cut at a character boundary, marked with "..."), so that a
// huge bad value cannot make a huge problem line.
std::string short_prefix(std::string_view text);
// short_prefix(text) in double quotes.
std::string quote_value(std::string_view text);

}  // namespace vandor
