/*
 * Turns JSON scene values into typed C++ fields and, for some types, exposes a field to scripts as
 * a double. The template Codec<T> is picked at compile time: a specialization handles a number,
 * text, vector, reference, enumeration or list, and any other class falls through to the record
 * loader. Loads report a mismatch through the LoadContext instead of throwing, and most then leave
 * the field as it was, so a default set beforehand survives bad input. Lists call back into Codec
 * for their elements, which lets lists, records and references nest.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/load_context.hpp"
#include "platform/math.hpp"
#include "platform/reflection.hpp"
#include "platform/scene_file.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// How one C++ field type reads from a scene value. `number` says whether scripts can read and
// write it as a number; `refers` whether it names an object (for `@Type.field` paths).

std::string json_kind(const nlohmann::json& v);
// `out` is untyped, so it must point to an object of exactly the type that `type` names; the
// primary Codec below keeps the two together by deriving both from T.
void load_record(std::type_index type, const char* cpp_name, void* out, const nlohmann::json& v,
                 LoadContext& ctx);
// An empty result means there is no value to store, and the enumeration codec then keeps the
// field's old one.
std::optional<int> load_enum(std::type_index type, const nlohmann::json& v, LoadContext& ctx);
// The result can be null, and the callers differ in what they do then: ObjectRef takes the null,
// while Ref and UiRef keep their old value.
GameObject* load_object_path(const nlohmann::json& v, LoadContext& ctx);
std::string component_name_for(std::type_index type);

// Any type without a codec of its own is a record registered with TypeRegistry::record.
template <class T, class Enable = void>
struct Codec {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, T& out, LoadContext& ctx) {
        // The condition depends on T, so it is tested only when a field of that type is really
        // loaded. A std::int64_t field, for example, matches no specialization, lands here and
        // stops the build with this list.
        static_assert(
            std::is_class_v<T>,
            "scene fields are int32, float, double, bool, std::string, Vec2, Vec3, Color, "
            "references, enumerations, lists or registered records");
        // The record is looked up by its type_index; the typeid name goes along only as a text,
        // and its spelling depends on the compiler.
        load_record(std::type_index(typeid(T)), typeid(T).name(), &out, v, ctx);
    }
};

// A number from a script stored in an integer field: truncated toward zero and held to the
// 32-bit range (NaN is 0), never undefined behaviour.
std::int32_t int32_from_number(double d);

// Only the exact 32-bit type matches here. Other integer widths reach the primary template and
// fail to compile there.
template <>
struct Codec<std::int32_t> {
    static constexpr NumberKind number = NumberKind::Int;
    static void load(const nlohmann::json& v, std::int32_t& out, LoadContext& ctx);
    static double read(const std::int32_t& v) { return v; }
    static void write(std::int32_t& v, double d) { v = int32_from_number(d); }
};

// Whether the JSON number `v` lies within -max..max; reports it as too large otherwise.
bool number_within(const nlohmann::json& v, double max, LoadContext& ctx);

// Serves float and double with one body; the limit used in load follows from F.
template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr NumberKind number = NumberKind::Float;
    static void load(const nlohmann::json& v, F& out, LoadContext& ctx) {
        if (!v.is_number()) return ctx.error("expected a number, found " + json_kind(v));
        // Must come before the cast, because converting a double beyond F's range is undefined.
        // For a float field 1e39 is refused here, as the largest float is about 3.4e38.
        if (!number_within(v, static_cast<double>(std::numeric_limits<F>::max()), ctx)) return;
        out = static_cast<F>(v.get<double>());
    }
    static double read(const F& v) { return v; }
    static void write(F& v, double d) { v = static_cast<F>(d); }
};

template <>
struct Codec<bool> {
    static constexpr NumberKind number = NumberKind::Bool;
    static void load(const nlohmann::json& v, bool& out, LoadContext& ctx) {
        // Strict about the JSON type: 0 and 1 are numbers, not booleans, and are refused here even
        // though write() below accepts numbers from scripts.
        if (!v.is_boolean()) return ctx.error("expected true or false, found " + json_kind(v));
        out = v.get<bool>();
    }
    static double read(const bool& v) { return v ? 1.0 : 0.0; }
    // Anything other than zero counts as true, so 0.5, -1 and NaN all store true. Reading back
    // then gives 1.0, not the number written.
    static void write(bool& v, double d) { v = d != 0.0; }
};

template <>
struct Codec<std::string> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) return ctx.error("expected a text, found " + json_kind(v));
        out = v.get<std::string>();
    }
};

// Reads a list of exactly `count` numbers; false (with the error reported) otherwise.
bool load_floats(const nlohmann::json& v, float* out, std::size_t count, LoadContext& ctx);

template <>
struct Codec<Vec2> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, Vec2& out, LoadContext& ctx) {
        // Passes the address of x as the start of two floats, so y must directly follow x in Vec2.
        // The result can be ignored because load_floats has already reported any error.
        load_floats(v, &out.x, 2, ctx);
    }
};

template <>
struct Codec<Vec3> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, Vec3& out, LoadContext& ctx) {
        // Same layout rule as for Vec2, here for three floats in a row.
        load_floats(v, &out.x, 3, ctx);
    }
};

template <>
struct Codec<Color> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, Color& out, LoadContext& ctx);
};

template <>
struct Codec<ObjectRef> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, ObjectRef& out, LoadContext& ctx) {
        // Assigned without a null check, so a path that yields no object replaces whatever the
        // reference held before.
        out = load_object_path(v, ctx);
    }
    static GameObject* refers(const ObjectRef& r) { return r.get(); }
};

template <class T>
struct Codec<Ref<T>> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        GameObject* o = load_object_path(v, ctx);
        // Adds no message of its own and leaves `out` alone.
        if (!o) return;
        // The lookup matches by dynamic_cast, so T may be a base class of the component. With
        // several matches the first one attached that is not removed wins.
        T* c = o->get_component<T>();
        if (!c)
            return ctx.error("object \"" + o->path() + "\" has no " +
                             component_name_for(std::type_index(typeid(T))) + " component");
        out = c;
    }
    static GameObject* refers(const Ref<T>& r) {
        // Resolves the component first and goes to its owner from there; a reference that no
        // longer resolves gives null instead of a stale object.
        T* c = r.get();
        return c ? &c->game_object() : nullptr;
    }
};

template <class Part>
struct Codec<UiRef<Part>> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, UiRef<Part>& out, LoadContext& ctx) {
        GameObject* o = load_object_path(v, ctx);
        if (!o) return;
        // The part is tested at load time, so a wrong object shows up as a scene error and not at
        // the first use of the reference.
        if (!UiRef<Part>::part(*o))
            return ctx.error("object \"" + o->path() + "\" has no " + UiRef<Part>::part_name());
        out = UiRef<Part>(o);
    }
    static GameObject* refers(const UiRef<Part>& r) { return r.game_object(); }
};

template <>
struct Codec<TemplateRef> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, TemplateRef& out, LoadContext& ctx);
};

template <>
struct Codec<AudioClipRef> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, AudioClipRef& out, LoadContext& ctx);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr NumberKind number = NumberKind::Int;
    static void load(const nlohmann::json& v, E& out, LoadContext& ctx) {
        // The enumeration's type_index selects its names at run time, which keeps this template
        // free of any table.
        if (auto n = load_enum(std::type_index(typeid(E)), v, ctx)) out = static_cast<E>(*n);
    }
    // Goes through int because a scoped enumeration has no implicit conversion; write() takes the
    // same way back through the 32-bit conversion.
    static double read(const E& v) { return static_cast<double>(static_cast<int>(v)); }
    static void write(E& v, double d) { v = static_cast<E>(int32_from_number(d)); }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr NumberKind number = NumberKind::None;
    static void load(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.error("expected a list, found " + json_kind(v));
        // Drops the old elements and sizes the list before any element loads. A failing element
        // therefore keeps its T{} and its position: [1, "x", 3] read as floats gives 1, 0, 3 and
        // one error.
        out.assign(v.size(), T{});
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Lives for one turn of the loop, so index i applies to the context only while its own
            // element loads.
            LoadContext::Scope step(ctx, i);
            Codec<T>::load(v[i], out[i], ctx);
        }
    }
};

// True for ObjectRef, Ref and UiRef, whose codecs have refers(). For other types the missing
// function makes the concept false instead of breaking the build, and a list of references does
// not qualify either.
template <class T>
concept RefersToObject = requires(const T& t) {
    { Codec<T>::refers(t) } -> std::convertible_to<GameObject*>;
};

}  // namespace vandor
