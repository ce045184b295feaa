#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.hpp"
#include "platform/value_check.hpp"

namespace vandor {

// The values of a number field that play, both ends included. Registered beside the field
// (`.field("pellets", &Weapon::pellets, {1, 64})`); the loader holds a scene's value to it and
// reports the change, and play scripts may not set a value outside it.
struct ValueRange {
    double min;
    double max;

    bool holds(double value) const { return value >= min && value <= max; }  // false for NaN
    // The nearest value that plays; NaN becomes the low end.
    double nearest(double value) const {
        if (std::isnan(value)) return min;
        return value < min ? min : (value > max ? max : value);
    }
    // "1 to 64", for problem lines.
    std::string text() const;
};

// One value a field held outside its range and what it was held to: `where` is empty for the
// field itself, "[2]" for an entry of a list, ".y" for a coordinate.
struct HeldValue {
    std::string where;
    std::string found;  // as the field's own type shows it
    std::string held;

    // "is 100000; it plays from 1 to 32, so 32 is used", for problem lines.
    std::string problem(const ValueRange& range) const;
};

// Holds every number of `value` (the number, each entry of a list, each coordinate) to `range`
// and lists what it changed.
template <class F>
void hold_in_range(F& value, const ValueRange& range, std::vector<HeldValue>& held,
                   const std::string& where = "") {
    if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
        if (range.holds(static_cast<double>(value))) return;
        const std::string found = ValueCheck::shown(value);
        value = static_cast<F>(range.nearest(static_cast<double>(value)));
        held.push_back({where, found, ValueCheck::shown(value)});
    } else if constexpr (std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3>) {
        static constexpr const char* kAxes[] = {".x", ".y", ".z"};
        for (int axis = 0; axis < F::length(); ++axis)
            hold_in_range(value[axis], range, held, where + kAxes[axis]);
    } else {
        static_assert(
            requires { typename F::value_type; }, "a ranged field holds numbers");
        for (std::size_t i = 0; i < value.size(); ++i)
            hold_in_range(value[i], range, held, where + "[" + std::to_string(i) + "]");
    }
}

}  // namespace vandor
