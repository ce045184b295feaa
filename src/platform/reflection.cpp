/*
 * Answers lookups by name or C++ type over the registered classes and enums. The registry keeps
 * its ClassInfo entries in a deque, and add() enters each one in two maps that point into it.
 * operation() may pick an overload of another kind than the one asked for, so the argument has to
 * pass through convert_arg() before the call.
 */
#include "platform/reflection.hpp"

#include <stdexcept>

namespace vandor {

const FieldInfo* ClassInfo::field(std::string_view field_name) const {
    for (const FieldInfo& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

const FieldInfo* ClassInfo::static_field(std::string_view field_name) const {
    for (const FieldInfo& f : statics)
        if (f.name == field_name) return &f;
    return nullptr;
}

bool ClassInfo::has_operation(std::string_view op_name) const {
    for (const OperationInfo& op : operations)
        if (op.name == op_name) return true;
    return false;
}

const OperationInfo* ClassInfo::operation(std::string_view op_name, ArgKind kind) const {
    const OperationInfo* widened = nullptr;
    for (const OperationInfo& op : operations) {
        if (op.name != op_name) continue;
        if (op.arg == kind) return &op;
        // Kept only as a fallback: with a Float and an Int overload registered, an Int request
        // gets the Int one in either order.
        if (kind == ArgKind::Int && op.arg == ArgKind::Float) widened = &op;
    }
    return widened;
}

std::optional<int> EnumInfo::value(std::string_view value_name) const {
    for (const auto& [n, v] : values)
        if (n == value_name) return v;
    return std::nullopt;
}

// Large integers can round: 16777217 becomes 16777216.0f. Other pairings come back unchanged, even
// when the kinds differ.
Arg convert_arg(const Arg& arg, ArgKind kind) {
    if (kind == ArgKind::Float && kind_of(arg) == ArgKind::Int)
        return static_cast<float>(std::get<std::int32_t>(arg));
    return arg;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

ClassInfo* TypeRegistry::add(std::string name, std::type_index type, ClassInfo::Kind kind) {
    if (const auto it = by_name_.find(name); it != by_name_.end()) {
        if (it->second->type == type) return nullptr;
        throw std::logic_error("two classes are registered as " + name);
    }
    // A deque leaves its elements in place when it grows at the end, so the pointers held by both
    // maps and by the builders stay valid.
    ClassInfo& info = classes_.emplace_back(ClassInfo{name, type, kind, {}, {}, {}, {}, {}, {}});
    by_name_.emplace(std::move(name), &info);
    by_type_[type] = &info;
    return &info;
}

const ClassInfo* TypeRegistry::find(std::string_view name) const {
    const auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::find(std::type_index type) const {
    const auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::find_enum(std::type_index type) const {
    const auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

void TypeRegistry::reset_statics() const {
    for (const ClassInfo& info : classes_)
        for (const auto& reset : info.resets) reset();
}

}  // namespace vandor
