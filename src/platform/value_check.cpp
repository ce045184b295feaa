#include "platform/value_check.hpp"

#include <cstdint>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vandor {

namespace {

template <class Number>
std::string shown(Number number) {
    std::ostringstream out;
    out << number;
    return out.str();
}

}  // namespace

bool ValueCheck::given(std::string_view field) const {
    return entry_.is_object() && entry_.contains(field);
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
