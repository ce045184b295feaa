#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace vandor {

// A component's look at its own scene values after they are loaded, for the rules their types
// cannot say (a field the designer must give, a number that must not be negative). Problems are
// reported by field; the loader adds the file, object and component. The check puts every value
// it rejects back to a default, so a level with such a problem still loads: `vandor check` lists
// the problems and a running game logs them.
class ValueCheck {
  public:
    using Report = std::function<void(std::string_view field, std::string_view problem)>;

    ValueCheck(const nlohmann::json& entry, Report report)
        : entry_(entry), report_(std::move(report)) {}

    // A number as a problem line shows it, in the fewest digits that read back as it: "0.5", "-2".
    static std::string shown(float number);
    static std::string shown(std::int32_t number);
    static std::string shown(double number);

    // The scene entry sets this field.
    bool given(std::string_view field) const;
    void problem(std::string_view field, std::string_view problem) const {
        report_(field, problem);
    }

    // A number (float or 32-bit integer) the entry must give and that must not be below 0
    // (`positive`: must be above 0). A missing or rejected value is reported and replaced by
    // `fallback`.
    template <class Number>
    void required_non_negative(std::string_view field, Number& value,
                               std::type_identity_t<Number> fallback) const {
        required(field, value, fallback, false);
    }
    template <class Number>
    void required_positive(std::string_view field, Number& value,
                           std::type_identity_t<Number> fallback) const {
        required(field, value, fallback, true);
    }

    // A number the entry may leave out (keeping its default) but not set below 0 (`positive`:
    // not to 0 either).
    template <class Number>
    void non_negative(std::string_view field, Number& value,
                      std::type_identity_t<Number> fallback) const {
        if (given(field)) required(field, value, fallback, false);
    }
    template <class Number>
    void positive(std::string_view field, Number& value,
                  std::type_identity_t<Number> fallback) const {
        if (given(field)) required(field, value, fallback, true);
    }

    // A capsule's "radius" can be at most half its "height" (end to end); a larger one is held
    // to that.
    void capsule(float& radius, float height) const;

    // A list that needs exactly `expected` entries (at least, for `at_least_entries`), one per
    // `per` ("weapon"). Only reported: no default replaces a list.
    void entries(std::string_view field, std::size_t size, std::size_t expected,
                 std::string_view per) const;
    void at_least_entries(std::string_view field, std::size_t size, std::size_t expected,
                          std::string_view per) const;

  private:
    // Defined for float and std::int32_t.
    template <class Number>
    void required(std::string_view field, Number& value, Number fallback, bool positive) const;

    const nlohmann::json& entry_;
    Report report_;
};

}  // namespace vandor
