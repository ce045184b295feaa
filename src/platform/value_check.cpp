#include "platform/value_check.hpp"

#include <charconv>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace vandor {

namespace {

template <class Number>
std::string shortest_text(Number number) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

std::string ValueCheck::shown(float number) {
    return shortest_text(number);
}

std::string ValueCheck::shown(std::int32_t number) {
    return shortest_text(number);
}

bool ValueCheck::given(std::string_view field) const {
    return entry_.is_object() && entry_.contains(field);
}

void ValueCheck::entries(std::string_view field, std::size_t size, std::size_t expected,
                         std::string_view per) const {
    if (size != expected)
        problem(field, "has " + std::to_string(size) + " entries; it needs " +
                           std::to_string(expected) + ", one per " + std::string(per));
}

void ValueCheck::at_least_entries(std::string_view field, std::size_t size, std::size_t expected,
                                  std::string_view per) const {
    if (size < expected)
        problem(field, "has " + std::to_string(size) + " entries; it needs at least " +
                           std::to_string(expected) + ", one per " + std::string(per));
}

template <class Number>
void ValueCheck::required(std::string_view field, Number& value, Number fallback,
                          bool positive) const {
    const std::string instead = "; " + shown(fallback) + " is used instead";
    if (!given(field)) {
        value = fallback;
        return problem(field, "missing" + instead);
    }
    if (value < Number{0} || (positive && value == Number{0})) {
        const std::string found = shown(value);
        value = fallback;
        problem(field, (positive ? "must be above 0, found " : "must not be negative, found ") +
                           found + instead);
    }
}

template void ValueCheck::required<float>(std::string_view, float&, float, bool) const;
template void ValueCheck::required<std::int32_t>(std::string_view, std::int32_t&, std::int32_t,
                                                 bool) const;

}  // namespace vandor
