#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/arg.hpp"
#include "platform/value_range.hpp"

namespace vandor {

class Component;
class GameObject;
class ValueCheck;
struct LoadContext;

// How a play script or the check tool may read and write a field as a number.
enum class NumberKind { None, Int, Float, Bool };

struct FieldInfo {
    std::string name;
    NumberKind number = NumberKind::None;
    // Fills the field of `self` (ignored for statics) from a scene value; errors go to `ctx`.
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> load;
    std::function<double(const void* self)> read;   // set when number != None
    std::function<void(void* self, double)> write;  // set when number != None
    // The object the field refers to (entry `index` of a list field), when it refers to objects.
    std::function<GameObject*(const void* self, std::optional<std::size_t> index)> referred;
    // The values that play, when the class registered them; `hold` then brings every number of
    // the field of `self` into the range and lists what it changed.
    std::optional<ValueRange> range;
    std::function<std::vector<HeldValue>(void* self)> hold;
};

struct OperationInfo {
    std::string class_name;
    std::string name;
    ArgKind arg = ArgKind::None;
    // `arg` has already been converted to this operation's kind.
    std::function<void(Component& self, const Arg& arg)> call;
};

struct ClassInfo {
    enum class Kind { Component, Record, StaticHolder };

    std::string name;
    std::type_index type;
    Kind kind;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> statics;
    std::deque<OperationInfo> operations;  // deque: delayed calls keep pointers to entries
    std::vector<std::function<void()>> resets;
    // Checks a loaded component's values beyond their types (see ValueCheck); may be empty.
    std::function<void(Component& self, const ValueCheck& check)> check_values;

    const FieldInfo* field(std::string_view field_name) const;
    const FieldInfo* static_field(std::string_view field_name) const;
    bool has_operation(std::string_view op_name) const;
    // The overload for an argument of `kind`: exact kind first, then an integer passed to a
    // float operation. Null when none fits.
    const OperationInfo* operation(std::string_view op_name, ArgKind kind) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    std::optional<int> value(std::string_view value_name) const;
};

// Converts `arg` for an operation taking `kind` (int to float widening only).
Arg convert_arg(const Arg& arg, ArgKind kind);

template <class T>
class ClassBuilder;  // reflection_builder.hpp, included by registration blocks

// Every class the scenes and scripts can name, with its fields, statics and operations. Filled at
// start-up by the registration functions of each library.
class TypeRegistry {
  public:
    static TypeRegistry& global();

    template <class T>
    ClassBuilder<T> component(std::string name);
    template <class T>
    ClassBuilder<T> record(std::string name);
    template <class T>
    ClassBuilder<T> static_holder(std::string name);
    template <class E>
    void enumeration(std::string name, std::vector<std::pair<std::string, E>> values);

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    template <class T>
    const ClassInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    const EnumInfo* find_enum(std::type_index type) const;
    const std::deque<ClassInfo>& classes() const { return classes_; }
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // Puts every static of every class back to its initial value (application start).
    void reset_statics() const;

  private:
    // Null when this class is already registered under this name: registering is idempotent,
    // so every program and test may call the registration functions. A name taken by another
    // class is a programming error and throws.
    ClassInfo* add(std::string name, std::type_index type, ClassInfo::Kind kind);

    std::deque<ClassInfo> classes_;
    std::unordered_map<std::string, ClassInfo*> by_name_;
    std::unordered_map<std::type_index, ClassInfo*> by_type_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace vandor
