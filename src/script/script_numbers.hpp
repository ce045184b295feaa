#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vandor {

// Strict readers for numbers typed by a person: the whole text must be the number.
std::optional<std::int32_t> parse_int32(std::string_view text);
std::optional<std::uint64_t> parse_count(std::string_view text);
// A finite decimal number such as "2", "-0.5" or "1e-3".
std::optional<double> parse_decimal(std::string_view text);
// "true" or "false".
std::optional<bool> parse_flag(std::string_view text);

// A number for messages: whole numbers without a fraction, others with up to 7 digits.
std::string format_decimal(double value);

}  // namespace vandor
