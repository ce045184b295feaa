// The play-script parser on any bytes: every line split into words, and every word read as each
// kind of value a command may take (integer, count, decimal, flag, object path with the game's
// classes registered). Problems are expected; crashes and sanitizer reports are not.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/game_types.hpp"
#include "script/script_numbers.hpp"
#include "script/script_paths.hpp"
#include "script/script_words.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (vandor::register_game_types(), true);
    (void)registered;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        const vandor::ScriptLineWords line = vandor::split_script_line(text.substr(0, end));
        for (const vandor::ScriptWord& word : line.words) {
            (void)vandor::parse_int32(word.text);
            (void)vandor::parse_count(word.text);
            if (const auto d = vandor::parse_decimal(word.text)) (void)vandor::format_decimal(*d);
            (void)vandor::parse_flag(word.text);
            (void)vandor::parse_object_path(word.text);
        }
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return 0;
}
