/*
 * Turns member pointers, variable addresses and method pointers into type-erased functions stored
 * in a ClassInfo, so that code knowing only names can load, read, write and call. component(),
 * record() and static_holder() add the class to the registry and return a ClassBuilder whose calls
 * chain. Codec<F> decides how a field of type F is loaded and whether it counts as a number.
 * Registering a class again under the same name yields a null info_, and the whole chain then
 * changes nothing; enumeration() instead overwrites the earlier entry.
 */
#pragma once

// The typed builders that fill a ClassInfo; included by each registration block.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/field_codec.hpp"
#include "platform/reflection.hpp"
#include "platform/value_check.hpp"

namespace vandor {

// Strips const and reference first, so a method taking const std::string& maps to ArgKind::Text.
// An unsupported type, such as double, stops the build at the static_assert.
template <class A>
constexpr ArgKind arg_kind_of() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, std::int32_t> || std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else {
        static_assert(std::is_same_v<D, std::string>,
                      "operations take no argument or one int, float, bool or std::string");
        return ArgKind::Text;
    }
}

// The argument must already hold D, since std::get throws otherwise; an Int meant for a float
// method goes through convert_arg() first. decltype(auto) hands a string on as a reference into
// `arg`, without a copy.
template <class A>
decltype(auto) arg_as(const Arg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return static_cast<int>(std::get<std::int32_t>(arg));
    else
        return std::get<D>(arg);
}

// Registration block of one class: its scene fields, statics and operations, by name.
template <class T>
class ClassBuilder {
  public:
    // A null `info` (the class was registered before) makes every call a no-op.
    explicit ClassBuilder(ClassInfo* info) : info_(info) {}

    template <class F>
    ClassBuilder& field(std::string name, F T::*member) {
        if (info_) info_->fields.push_back(make_member_field(std::move(name), member));
        return *this;
    }

    // A number field (or a list or vector of numbers) whose values play only within `range`.
    template <class F>
    ClassBuilder& field(std::string name, F T::*member, ValueRange range) {
        if (!info_) return *this;
        FieldInfo info = make_member_field(std::move(name), member);
        info.range = range;
        info.hold = [member, range](void* self) {
            std::vector<HeldValue> held;
            hold_in_range(static_cast<T*>(self)->*member, range, held);
            return held;
        };
        info_->fields.push_back(std::move(info));
        return *this;
    }

    // The stored functions keep the address, so `variable` must live as long as the registry is
    // used, as a static does.
    template <class F>
    ClassBuilder& static_field(std::string name, F* variable) {
        if (info_) info_->statics.push_back(make_static_field(std::move(name), variable));
        return *this;
    }

    template <class F>
    ClassBuilder& static_field(std::string name, F* variable, ValueRange range) {
        if (!info_) return *this;
        FieldInfo info = make_static_field(std::move(name), variable);
        info.range = range;
        info.hold = [variable, range](void*) {
            std::vector<HeldValue> held;
            hold_in_range(*variable, range, held);
            return held;
        };
        info_->statics.push_back(std::move(info));
        return *this;
    }

    ClassBuilder& op(std::string name, void (T::*method)()) {
        add_op(std::move(name), ArgKind::None,
               [method](Component& c, const Arg&) { (static_cast<T&>(c).*method)(); });
        return *this;
    }

    // Registering one name with several argument types makes overloads, which
    // ClassInfo::operation() tells apart by kind. The cast from Component& to T& needs T to derive
    // from Component, so a record without that base cannot register operations.
    template <class A>
    ClassBuilder& op(std::string name, void (T::*method)(A)) {
        add_op(std::move(name), arg_kind_of<A>(), [method](Component& c, const Arg& arg) {
            (static_cast<T&>(c).*method)(arg_as<A>(arg));
        });
        return *this;
    }

    // Checks each loaded component's scene values (a missing or negative field, ...).
    ClassBuilder& value_check(void (T::*method)(const ValueCheck&)) {
        // There is one slot for the check, so a second call replaces the first, whereas functions
        // given to reset() add up.
        if (info_)
            info_->check_values = [method](Component& c, const ValueCheck& check) {
                (static_cast<T&>(c).*method)(check);
            };
        return *this;
    }

    // Restores this class' statics to their initial values at every application start.
    ClassBuilder& reset(std::function<void()> reset_statics) {
        if (info_) info_->resets.push_back(std::move(reset_statics));
        return *this;
    }

  private:
    // `self` arrives as void*, so the cast to T* adjusts nothing: the caller must pass the address
    // of the T itself, not of a base that may lie elsewhere in the object.
    template <class F>
    static FieldInfo make_member_field(std::string name, F T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.number = Codec<F>::number;
        info.load = [member](void* self, const nlohmann::json& v, LoadContext& ctx) {
            Codec<F>::load(v, static_cast<T*>(self)->*member, ctx);
        };
        // For other types read and write stay empty, and calling an empty std::function throws, so
        // test `number` first. With if constexpr, a Codec that is not numeric needs no read() or
        // write().
        if constexpr (Codec<F>::number != NumberKind::None) {
            info.read = [member](const void* self) {
                return Codec<F>::read(static_cast<const T*>(self)->*member);
            };
            info.write = [member](void* self, double d) {
                Codec<F>::write(static_cast<T*>(self)->*member, d);
            };
        }
        // The explicit reference return type avoids copying the field; with a copy, the list that
        // referred_getter() indexes would be a temporary.
        info.referred = referred_getter<F>([member](const void* self) -> const F& {
            return static_cast<const T*>(self)->*member;
        });
        return info;
    }

    template <class F>
    static FieldInfo make_static_field(std::string name, F* variable) {
        FieldInfo info;
        info.name = std::move(name);
        info.number = Codec<F>::number;
        info.load = [variable](void*, const nlohmann::json& v, LoadContext& ctx) {
            Codec<F>::load(v, *variable, ctx);
        };
        if constexpr (Codec<F>::number != NumberKind::None) {
            info.read = [variable](const void*) { return Codec<F>::read(*variable); };
            info.write = [variable](void*, double d) { Codec<F>::write(*variable, d); };
        }
        info.referred =
            referred_getter<F>([variable](const void*) -> const F& { return *variable; });
        return info;
    }

    // Builds the function behind FieldInfo::referred, or an empty one when F refers to no object.
    // A single reference takes no index and a list needs one: with three entries, 0 to 2 give that
    // entry's object, while 3 or no index gives null.
    template <class F, class Get>
    static std::function<GameObject*(const void*, std::optional<std::size_t>)> referred_getter(
        Get get) {
        if constexpr (RefersToObject<F>) {
            return [get](const void* self, std::optional<std::size_t> index) -> GameObject* {
                return index ? nullptr : Codec<F>::refers(get(self));
            };
        } else if constexpr (requires { typename F::value_type; } &&
                             !std::is_same_v<F, std::string>) {
            using Item = typename F::value_type;
            if constexpr (RefersToObject<Item>) {
                return [get](const void* self, std::optional<std::size_t> index) -> GameObject* {
                    const F& list = get(self);
                    if (!index || *index >= list.size()) return nullptr;
                    return Codec<Item>::refers(list[*index]);
                };
            }
        }
        return {};
    }

    void add_op(std::string name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
        if (info_)
            info_->operations.push_back(
                OperationInfo{info_->name, std::move(name), kind, std::move(call)});
    }

    ClassInfo* info_;
};

template <class T>
ClassBuilder<T> TypeRegistry::component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ClassInfo* info = add(std::move(name), std::type_index(typeid(T)), ClassInfo::Kind::Component);
    // Only the first registration sets the factory, which needs T to have a default constructor.
    if (info) info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    return ClassBuilder<T>(info);
}

template <class T>
ClassBuilder<T> TypeRegistry::record(std::string name) {
    return ClassBuilder<T>(
        add(std::move(name), std::type_index(typeid(T)), ClassInfo::Kind::Record));
}

template <class T>
ClassBuilder<T> TypeRegistry::static_holder(std::string name) {
    return ClassBuilder<T>(
        add(std::move(name), std::type_index(typeid(T)), ClassInfo::Kind::StaticHolder));
}

template <class E>
void TypeRegistry::enumeration(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo info{std::move(name), {}};
    for (auto& [n, v] : values) info.values.emplace_back(std::move(n), static_cast<int>(v));
    // Enums are keyed by type in a map of their own, so their names cannot clash with class names.
    // Assigning replaces an earlier entry, so a repeated registration with the same values ends in
    // the same state.
    enums_[std::type_index(typeid(E))] = std::move(info);
}

}  // namespace vandor
