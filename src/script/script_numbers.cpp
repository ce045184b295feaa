/*
 * Converts script words to numbers and flags, and numbers to message text; the number readers
 * share one parser that gives nothing rather than a partial value.
 */
#include "script/script_numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vandor {

namespace {

template <class T>
std::optional<T> parse_whole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first unusable character, so "12x" leaves stop short of end and is
    // refused, as is a value out of range for T.
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> parse_int32(std::string_view text) {
    return parse_whole<std::int32_t>(text);
}

std::optional<std::uint64_t> parse_count(std::string_view text) {
    return parse_whole<std::uint64_t>(text);
}

std::optional<double> parse_decimal(std::string_view text) {
    if (text.starts_with('+')) return std::nullopt;
    auto value = parse_whole<double>(text);
    // from_chars also accepts "inf" and "nan" for a double.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<bool> parse_flag(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::string format_decimal(double value) {
    char text[32];
    // Gives 0.5 for 0.5 and 1.234568e+07 for 12345678.
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

}  // namespace vandor
