/*
 * Resolves a "Type.field" word and reads, compares and writes the number behind it. Parsing
 * settles the class, the field and whether it is static; the object that holds the field is looked
 * up again at each read or write, so no pointer to a component is kept between frames. Values
 * travel as doubles whatever the field's kind, and that kind decides how they are parsed, printed
 * and compared. Problems come back as sentences, and only `read_field_and_value` turns them into a
 * report on the script line.
 */
#include "script/script_fields.hpp"

#include <cmath>
#include <limits>

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "script/script_commands.hpp"
#include "script/script_numbers.hpp"
#include "script/script_paths.hpp"

namespace vandor {

namespace {

constexpr double kFloatTolerance = 1e-4;

}  // namespace

// Holds pointers to the registered descriptions without owning them, so they must outlive this
// object.
NumberField::NumberField(const ClassInfo& type, const FieldInfo& field, bool is_static)
    : type_(&type), field_(&field), static_(is_static), name_(type.name + "." + field.name) {}

ScriptFound<NumberField> NumberField::parse(std::string_view text) {
    const auto dot = text.find('.');
    // Refuses "count", ".count" and "Counter.". The split is at the first dot, so "A.b.c" asks
    // class A for a field "b.c".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
        return ScriptFound<NumberField>::missing("\"" + std::string(text) +
                                                 "\" is not of the form Type.field");
    const std::string_view type_name = text.substr(0, dot);
    const std::string_view field_name = text.substr(dot + 1);
    const ClassInfo* type = TypeRegistry::global().find(type_name);
    if (!type)
        return ScriptFound<NumberField>::missing("no class named \"" + std::string(type_name) +
                                                 "\" is registered");
    const bool is_component = type->kind == ClassInfo::Kind::Component;
    // For a component, an instance field wins over a static of the same name. Other kinds of class
    // are searched for statics only.
    const FieldInfo* field = is_component ? type->field(field_name) : nullptr;
    const bool is_static = field == nullptr;
    if (!field) field = type->static_field(field_name);
    if (!field)
        return ScriptFound<NumberField>::missing(type->name + " has no field \"" +
                                                 std::string(field_name) + "\"");
    // Reading and writing later call these accessors without checking them again, so a field
    // lacking either one has to be turned away here.
    if (field->number == NumberKind::None || !field->read || !field->write)
        return ScriptFound<NumberField>::missing(type->name + "." + field->name +
                                                 " is not a number or a flag");
    return NumberField(*type, *field, is_static);
}

// Flags become 1 or 0. A double holds every 32-bit integer exactly, so nothing is lost on the way
// and integers can be compared with plain equality.
std::optional<double> NumberField::parse_value(std::string_view text) const {
    switch (field_->number) {
        case NumberKind::Int:
            if (const auto n = parse_int32(text)) return *n;
            return std::nullopt;
        case NumberKind::Float:
            return parse_decimal(text);
        case NumberKind::Bool:
            if (const auto flag = parse_flag(text)) return *flag ? 1.0 : 0.0;
            return std::nullopt;
        case NumberKind::None:
            break;
    }
    return std::nullopt;
}

const char* NumberField::value_kind() const {
    switch (field_->number) {
        case NumberKind::Int:
            return "an integer";
        case NumberKind::Float:
            return "a number";
        case NumberKind::Bool:
            return "true or false";
        case NumberKind::None:
            break;
    }
    return "nothing";
}

std::string NumberField::format(double value) const {
    if (field_->number == NumberKind::Bool) return value != 0.0 ? "true" : "false";
    return format_decimal(value);
}

bool NumberField::matches(double actual, double expected) const {
    // A float field can't hold most typed decimals exactly: 0.1 is stored as about 0.1000000015,
    // which is not equal to the double 0.1. The tolerance is absolute and does not grow with the
    // value.
    if (field_->number == NumberKind::Float) return std::abs(actual - expected) <= kFloatTolerance;
    return actual == expected;
}

std::optional<std::string> NumberField::refuses(double value) const {
    if (field_->range && !field_->range->holds(value))
        return name_ + " takes " + field_->range->text() + ", not " + format(value);
    // Written as a negated `<=` so that NaN is refused too; a plain `>` would be false for it.
    // `write` doesn't call this check, so a caller has to ask before storing a value.
    if (field_->number == NumberKind::Float &&
        !(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        return name_ + " takes a number a float can hold, not " + format(value);
    return std::nullopt;
}

ScriptFound<void*> NumberField::owner(const Engine& engine) const {
    // A null pointer is a found value here, not a missing one: the result tests true and the
    // accessor is called with null, as a static has no object.
    if (static_) return static_cast<void*>(nullptr);
    const auto component = only_live_component(engine, *type_);
    if (!component) return ScriptFound<void*>::missing(component.problem());
    return static_cast<void*>(*component);
}

ScriptFound<double> NumberField::read(const Engine& engine) const {
    const auto self = owner(engine);
    if (!self) return ScriptFound<double>::missing(self.problem());
    return field_->read(*self);
}

std::optional<std::string> NumberField::write(Engine& engine, double value) const {
    const auto self = owner(engine);
    if (!self) return self.problem();
    field_->write(*self, value);
    return std::nullopt;
}

std::optional<FieldAndValue> read_field_and_value(ScriptContext& ctx, const ScriptWord& field,
                                                  const ScriptWord& value, const char* verb) {
    const auto parsed = NumberField::parse(field.text);
    if (!parsed) {
        ctx.malformed(parsed.problem());
        return std::nullopt;
    }
    // The field comes first because its kind decides how the value is read: `true` fits a flag but
    // not an integer. A quoted value never fits.
    const auto number = value.quoted ? std::nullopt : parsed->parse_value(value.text);
    if (!number) {
        ctx.malformed(parsed->name() + " " + verb + " " + parsed->value_kind() + ", not \"" +
                      value.text + "\"");
        return std::nullopt;
    }
    return FieldAndValue{*parsed, *number};
}

}  // namespace vandor
