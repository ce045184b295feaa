/*
 * Puts an operation's argument into words, either its kind or its value.
 */
#include "platform/arg.hpp"

#include <sstream>

namespace vandor {

const char* arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a flag";
        case ArgKind::Text:
            return "a text";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string describe(const Arg& arg) {
    // std::visit picks the overload by the held type; quotes set the text "5" apart from the
    // integer 5.
    struct Describe {
        std::string operator()(std::monostate) const { return "no argument"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            std::ostringstream s;
            // The stream drops trailing zeros: 0.5 stays 0.5, where std::to_string would give
            // 0.500000.
            s << v;
            return s.str();
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    };
    return std::visit(Describe{}, arg);
}

}  // namespace vandor
