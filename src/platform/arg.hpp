#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vandor {

// The one optional argument of an operation called by name: none, an integer, a float, a flag or
// a text. Scene buttons, play scripts and delayed calls all pass this.
using Arg = std::variant<std::monostate, std::int32_t, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, Text };

inline ArgKind kind_of(const Arg& arg) {
    return static_cast<ArgKind>(arg.index());
}
const char* arg_kind_name(ArgKind kind);
std::string describe(const Arg& arg);

}  // namespace vandor
