/*
 * Turns parsed JSON values into typed fields: integers, colours, object paths, template and sound
 * clip references, enumerations and whole registered records. Bad input is reported through the
 * LoadContext, with json_kind wording what was found, and the loader then returns without a usable
 * result. load_record is the hub: it looks up a class in the TypeRegistry and hands each known
 * key's value to that field's own loader, with a scope open on the context meanwhile. References
 * are resolved through the context's find_object and find_template callbacks, so these must be set
 * before values that name objects or templates are loaded.
 */
#include "platform/field_codec.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/game_object.hpp"

namespace vandor {

using nlohmann::json;

// Words a value for the "found ..." end of an error message. Text is quoted in full, while lists
// give only their length. 3 reads as "an integer" but 3.0 as "a number", which explains why an
// integer field refuses 3.0. The default branch takes nlohmann's binary and discarded values.
std::string json_kind(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "nothing (null)";
        case json::value_t::boolean:
            return "a flag";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "the text " + quote_value(v.get_ref<const std::string&>());
        case json::value_t::array:
            return "a list of " + std::to_string(v.size()) + (v.size() == 1 ? " value" : " values");
        case json::value_t::object:
            return "an object";
        default:
            return "an unexpected value";
    }
}

// On an error `out` keeps the value it had. The test is on the stored JSON type, so 3.0 is refused
// although it is whole.
void Codec<std::int32_t>::load(const json& v, std::int32_t& out, LoadContext& ctx) {
    if (!v.is_number_integer()) return ctx.error("expected an integer, found " + json_kind(v));
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned JSON numbers above the signed 64-bit range must not wrap around.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= std::uint64_t{kMax}
                          : v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
    // For example, 3000000000 exceeds 2147483647 and is reported here, while -5 takes the signed
    // branch and passes.
    if (!fits) return ctx.error("integer " + v.dump() + " does not fit in 32 bits");
    out = static_cast<std::int32_t>(v.get<std::int64_t>());
}

// Saturates instead of failing: 3e9 gives 2147483647, and 2.9 and -2.9 drop their fractions to
// give 2 and -2. NaN needs its own test because clamp would hand it through, and casting it to an
// integer is undefined.
std::int32_t int32_from_number(double d) {
    if (std::isnan(d)) return 0;
    return static_cast<std::int32_t>(std::clamp(d, double{std::numeric_limits<std::int32_t>::min()},
                                                double{std::numeric_limits<std::int32_t>::max()}));
}

// `v` must already be known to be a number, since get<double> throws on other kinds. The limit
// applies to the magnitude, so it holds for both signs.
bool number_within(const json& v, double max, LoadContext& ctx) {
    if (std::abs(v.get<double>()) <= max) return true;
    ctx.error("number " + v.dump() + " is too large");
    return false;
}

// Kinds and length are checked before anything is written, but sizes are checked one by one: [1,
// 2, 1e300] fails with the first two elements already in `out`. Callers should use the array only
// when this returns true.
bool load_floats(const json& v, float* out, std::size_t count, LoadContext& ctx) {
    if (!v.is_array() || v.size() != count ||
        !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
        ctx.error("expected a list of " + std::to_string(count) + " numbers, found " +
                  json_kind(v));
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        LoadContext::Scope step(ctx, i);
        // Compared as a double first, because narrowing a number such as 1e39 to float would be
        // out of range.
        if (!number_within(v[i], std::numeric_limits<float>::max(), ctx)) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

void Codec<Color>::load(const json& v, Color& out, LoadContext& ctx) {
    if (v.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = v.get<std::string>();
        // Comparing the end pointer with the end of the text rejects a stray character anywhere,
        // as parsing stops at the first non-hex one. Eight digits just fill the 32 bits.
        unsigned value = 0;
        const bool hex_ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                            std::from_chars(s.data() + 1, s.data() + s.size(), value, 16).ptr ==
                                s.data() + s.size();
        if (!hex_ok) return ctx.error("a colour text must look like #rrggbb or #rrggbbaa");
        // Six digits gain an opaque alpha so both forms unpack alike: "#ff8000" becomes
        // 0xff8000ff, giving red 1, green 128/255, blue 0 and alpha 1.
        if (s.size() == 7) value = (value << 8) | 0xFFu;
        out = Color{((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f,
                    ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f};
        return;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Starts at 1 so that a three-number list gets full alpha. Loading into a local array also
        // keeps `out` unchanged when a later component is bad.
        float c[4] = {1, 1, 1, 1};
        if (!load_floats(v, c, v.size(), ctx)) return;
        // A designer used to 0..255 would otherwise get a silently white colour.
        if (std::any_of(c, c + 4, [](float x) { return x < 0.0f || x > 1.0f; }))
            return ctx.error("colour components go from 0 to 1, found " + v.dump());
        out = Color{c[0], c[1], c[2], c[3]};
        return;
    }
    ctx.error("expected a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), found " + json_kind(v));
}

namespace {

// What is wrong with the form of an object path, or nothing. "" and "." (a template's root) and
// one leading "/" are allowed; a step is never empty, and a child position has no leading zero.
std::optional<std::string> path_form_problem(std::string_view path) {
    if (path.starts_with('/')) path.remove_prefix(1);
    if (path.empty() || path == ".") return std::nullopt;
    while (true) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // Catches "UI//Title" and also a trailing slash: after "UI/" is consumed the remaining
        // step is empty. A lone "/" was already accepted above as the empty path.
        if (step.empty()) return "has an empty step";
        // "#0" is allowed and "#01" is not. "#0a" passes too, because it is not all digits.
        if (step.size() > 2 && step[0] == '#' && step[1] == '0' &&
            std::all_of(step.begin() + 1, step.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "writes a child position with a leading zero";
        if (slash == std::string_view::npos) return std::nullopt;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace

// A null result has two meanings: an unassigned reference, which reports nothing, or a failure,
// which has been reported to `ctx`.
GameObject* load_object_path(const json& v, LoadContext& ctx) {
    if (v.is_null()) return nullptr;  // an unassigned reference
    if (!v.is_string()) {
        ctx.error("expected an object path, found " + json_kind(v));
        return nullptr;
    }
    const std::string& path = v.get_ref<const std::string&>();
    if (const auto problem = path_form_problem(path)) {
        ctx.error("the path " + quote_value(path) + " " + *problem);
        return nullptr;
    }
    // Without a find_object callback every well-formed path counts as not found.
    GameObject* o = ctx.find_object ? ctx.find_object(path) : nullptr;
    if (!o) ctx.error("no object at path " + quote_value(path));
    return o;
}

// JSON null leaves `out` as it was. A failed look-up, by contrast, overwrites it with the empty
// reference before the error is reported.
void Codec<TemplateRef>::load(const json& v, TemplateRef& out, LoadContext& ctx) {
    if (v.is_null()) return;
    if (!v.is_string()) return ctx.error("expected a template name, found " + json_kind(v));
    out = ctx.find_template ? ctx.find_template(v.get<std::string>()) : TemplateRef{};
    if (!out) ctx.error("no template named " + quote_value(v.get_ref<const std::string&>()));
}

void Codec<AudioClipRef>::load(const json& v, AudioClipRef& out, LoadContext& ctx) {
    if (v.is_null()) return;
    if (!v.is_string()) return ctx.error("expected a sound clip name, found " + json_kind(v));
    const std::string name = v.get<std::string>();
    // The look-up only proves that the clip exists; what is stored is the name, and only after the
    // check succeeds.
    if (!find_audio_clip(name)) return ctx.error("no sound clip named " + quote_value(name));
    out.name = name;
}

// An unregistered type falls back to the compiler's own type name, whose spelling differs between
// platforms, so it suits messages rather than saved data.
std::string component_name_for(std::type_index type) {
    const ClassInfo* info = TypeRegistry::global().find(type);
    return info ? info->name : type.name();
}

// `out` must point to an object of exactly the class that `type` names, since the field loaders
// receive it as an untyped pointer. Fields whose keys are absent keep their values. There is no
// rollback: fields loaded before an error stay written.
void load_record(std::type_index type, const char* cpp_name, void* out, const json& v,
                 LoadContext& ctx) {
    const ClassInfo* info = TypeRegistry::global().find(type);
    if (!info) return ctx.error(std::string("record type ") + cpp_name + " is not registered");
    if (!v.is_object()) return ctx.error("expected an object, found " + json_kind(v));
    for (const auto& [key, value] : v.items()) {
        LoadContext::Scope step(ctx, key);
        const FieldInfo* field = info->field(key);
        if (!field) {
            // Goes on to the next key, so one load can report several misspelt fields and still
            // fill the valid ones.
            ctx.error("unknown field of " + info->name);
            continue;
        }
        field->load(out, value, ctx);
    }
}

// Accepts an enumerator's name or its number, but a number must be one of the registered values.
std::optional<int> load_enum(std::type_index type, const json& v, LoadContext& ctx) {
    const EnumInfo* info = TypeRegistry::global().find_enum(type);
    if (!info) {
        ctx.error(std::string("enumeration ") + type.name() + " is not registered");
        return std::nullopt;
    }
    if (v.is_string()) {
        if (auto n = info->value(v.get<std::string>())) return n;
    } else if (v.is_number_integer()) {
        // Kept wide for the comparison: narrowed to 32 bits, 4294967296 would turn into 0 and
        // could match an enumerator.
        const auto n = v.get<long long>();
        for (const auto& [name, value] : info->values)
            if (value == n) return value;
    }
    // Reached by unknown names, unlisted numbers and other kinds alike, so the message lists the
    // accepted names.
    std::string names;
    for (const auto& [name, value] : info->values) names += (names.empty() ? "" : ", ") + name;
    ctx.error("expected one of " + info->name + " (" + names + "), found " + json_kind(v));
    return std::nullopt;
}

}  // namespace vandor
