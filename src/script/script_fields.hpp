#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/script_found.hpp"

namespace vandor {

class Engine;
class ScriptContext;
struct ClassInfo;
struct FieldInfo;
struct ScriptWord;

// A registered number or flag named "Type.field" by a script: a field of the one live component
// of that class, or a static of the class.
class NumberField {
  public:
    // Checks the class and field names; the problem says what is wrong with the text.
    static ScriptFound<NumberField> parse(std::string_view text);

    bool is_static() const { return static_; }
    const std::string& name() const { return name_; }
    const FieldInfo& info() const { return *field_; }
    // A value as typed for this field: an integer for int and enum fields, any number for floats,
    // true or false for flags. Empty when the text does not fit.
    std::optional<double> parse_value(std::string_view text) const;
    // What the field takes, for messages ("an integer").
    const char* value_kind() const;
    std::string format(double value) const;
    // Whether `actual` counts as `expected`: exact for integers and flags, within 1e-4 for floats.
    bool matches(double actual, double expected) const;

    // Why a script may not store `value` in the field, if it may not: outside the field's
    // registered range, or a float beyond what a float holds. For messages.
    std::optional<std::string> refuses(double value) const;

    // The value now; the problem says why it cannot be read (no live component, several).
    ScriptFound<double> read(const Engine& engine) const;
    // Empty when written, otherwise why not.
    std::optional<std::string> write(Engine& engine, double value) const;

  private:
    NumberField(const ClassInfo& type, const FieldInfo& field, bool is_static);
    ScriptFound<void*> owner(const Engine& engine) const;

    const ClassInfo* type_;
    const FieldInfo* field_;
    bool static_;
    std::string name_;
};

// The field and value words of `set` and `expect value`, read together. On a bad field or a value
// that does not fit, reports the line as malformed ("Counter.count <verb> an integer, not ...")
// and returns nothing.
struct FieldAndValue {
    NumberField field;
    double value;
};
std::optional<FieldAndValue> read_field_and_value(ScriptContext& ctx, const ScriptWord& field,
                                                  const ScriptWord& value, const char* verb);

}  // namespace vandor
