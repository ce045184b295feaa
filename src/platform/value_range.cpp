/*
 * Words the problem lines for ranged fields, using the same number formatting as the other value
 * checks.
 */
#include "platform/value_range.hpp"

#include "platform/value_check.hpp"

namespace vandor {

std::string ValueRange::text() const {
    return ValueCheck::shown(min) + " to " + ValueCheck::shown(max);
}

std::string HeldValue::problem(const ValueRange& range) const {
    return "is " + found + "; it plays from " + range.text() + ", so " + held + " is used";
}

}  // namespace vandor
