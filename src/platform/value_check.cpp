#include "platform/value_check.hpp"

#include <sstream>

#include <nlohmann/json.hpp>

namespace vandor {

namespace {

std::string shown(float number) {
    std::ostringstream out;
    out << number;
    return out.str();
}

}  // namespace

bool ValueCheck::given(std::string_view field) const {
    return entry_.is_object() && entry_.contains(field);
}

void ValueCheck::non_negative(std::string_view field, float& value, float fallback) const {
    if (given(field)) required(field, value, fallback, false);
}

void ValueCheck::required(std::string_view field, float& value, float fallback,
                          bool positive) const {
    const std::string instead = "; " + shown(fallback) + " is used instead";
    if (!given(field)) {
        value = fallback;
        return problem(field, "missing" + instead);
    }
    if (value < 0.0f || (positive && value == 0.0f)) {
        const std::string found = shown(value);
        value = fallback;
        problem(field, (positive ? "must be above 0, found " : "must not be negative, found ") +
                           found + instead);
    }
}

}  // namespace vandor
