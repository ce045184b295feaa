/*
 * Checks loaded component values against rules their types cannot express, and words each problem
 * for the report callback. Number checks overwrite a rejected value with a usable one, while the
 * list checks only report. All number texts go through one formatter, so problem lines show values
 * alike.
 */
#include "platform/value_check.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace vandor {

namespace {

// Plain digits up to 10^15 ("100000", not "1e+05"), an exponent beyond.
template <class Number>
std::string shortest_text(Number number) {
    char buffer[64];
    std::to_chars_result written{};
    if constexpr (std::is_floating_point_v<Number>) {
        // The comparison is false for NaN and infinity too, which then take the general form.
        const bool plain = std::fabs(number) < static_cast<Number>(1e15);
        written =
            plain ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed)
                  : std::to_chars(buffer, buffer + sizeof buffer, number);
    } else {
        written = std::to_chars(buffer, buffer + sizeof buffer, number);
    }
    // to_chars writes no terminating null, so the text has to end at written.ptr.
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string("?");
}

}  // namespace

std::string ValueCheck::shown(float number) {
    return shortest_text(number);
}

std::string ValueCheck::shown(std::int32_t number) {
    return shortest_text(number);
}

std::string ValueCheck::shown(double number) {
    return shortest_text(number);
}

// Presence of the key is what counts, whatever its value, so a field written as null is still
// given.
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

void ValueCheck::capsule(float& radius, float height) const {
    if (radius <= height / 2.0f) return;
    // The old radius is turned into text before it is overwritten. Radius 1.5 with height 2
    // becomes 1 and reads "is 1.5, more than half the height 2; 1 is used".
    const std::string found = shown(radius);
    radius = height / 2.0f;
    problem("radius", "is " + found + ", more than half the height " + shown(height) + "; " +
                          shown(radius) + " is used");
}

template <class Number>
void ValueCheck::required(std::string_view field, Number& value, Number fallback,
                          bool positive) const {
    const std::string instead = "; " + shown(fallback) + " is used instead";
    // A missing field is settled before the value is looked at, so whatever default the component
    // held gives way to the fallback.
    if (!given(field)) {
        value = fallback;
        return problem(field, "missing" + instead);
    }
    // Zero is the one value the flag decides: with positive set, 0 is replaced by the fallback;
    // without it, 0 stays and -1 is still rejected.
    if (value < Number{0} || (positive && value == Number{0})) {
        const std::string found = shown(value);
        value = fallback;
        problem(field, (positive ? "must be above 0, found " : "must not be negative, found ") +
                           found + instead);
    }
}

// The template's body is in this source file, so the header's wrappers link against these two
// instantiations; another number type needs a line here.
template void ValueCheck::required<float>(std::string_view, float&, float, bool) const;
template void ValueCheck::required<std::int32_t>(std::string_view, std::int32_t&, std::int32_t,
                                                 bool) const;

}  // namespace vandor
