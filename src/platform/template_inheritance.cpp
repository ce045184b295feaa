/*
 * Flattens template inheritance in place: a template that names a base becomes a copy of that base
 * with its own keys merged over it. The base is resolved first, by recursion, so a chain of bases
 * is already complete when it is copied, and a state kept by index stops repeated work and rings.
 * The merge then walks down through objects, components and children with a context that tells
 * where a problem sits. Problems are gathered in the caller's list and do not stop the run.
 */
#include "platform/template_inheritance.hpp"

#include <algorithm>
#include <map>

#include "platform/field_codec.hpp"
#include "platform/json_reader.hpp"
#include "platform/load_context.hpp"

namespace vandor {

using nlohmann::json;

namespace {

// The parts of an object that are themselves objects of keys (transform, rect, text, ...).
bool merges_by_key(const std::string& key) {
    return key != "components" && key != "children";
}

// Values given as null go back to the default: the key leaves the merged definition.
void override_keys(json& into, const json& diff) {
    // Goes one level deep: over {"a": 1, "b": 2}, the diff {"a": null, "b": 3} leaves {"b": 3},
    // and a nested object is replaced whole.
    for (const auto& [key, value] : diff.items()) {
        if (value.is_null())
            into.erase(key);
        else
            into[key] = value;
    }
}

class Inheritance {
  public:
    Inheritance(const std::string& file, json& templates, std::vector<std::string>& errors)
        : file_(file), templates_(templates), errors_(errors) {
        // emplace keeps the first entry, so when two templates share a name, a base of that name
        // means the earlier one. The stored positions stay right because the list itself never
        // grows or shrinks here.
        for (std::size_t i = 0; i < templates_.size(); ++i)
            if (templates_[i].is_object() && templates_[i].contains("name") &&
                templates_[i]["name"].is_string())
                index_.emplace(templates_[i]["name"].get<std::string>(), i);
    }

    void resolve_all() {
        for (std::size_t i = 0; i < templates_.size(); ++i) resolve(i);
    }

  private:
    // Open has to stay first: states_ creates a missing entry as zero, which must mean not yet
    // visited.
    enum class State { Open, Resolving, Done };

    // False when the template cannot be made (its problems are listed).
    bool resolve(std::size_t at) {
        // This reference outlives the recursive call below, which may add entries; a std::map does
        // not move its elements when it grows.
        State& state = states_[at];
        if (state == State::Done) return true;
        json& diff = templates_[at];
        // A template without a name is the file check's to report.
        const bool named = diff.is_object() && diff.contains("name") && diff["name"].is_string();
        if (!named || !diff.contains("base")) {
            state = State::Done;
            return true;
        }
        const std::string name = diff["name"].get<std::string>();
        LoadContext where = context(name);
        LoadContext::Scope field(where, "base");
        if (state == State::Resolving) return false;  // a ring of bases: each one says so
        // A template whose base cannot be had is built as written, so that its own problems
        // show as well.
        const auto fail = [&](const std::string& problem) {
            where.error(problem);
            diff.erase("base");
            state = State::Done;
            return false;
        };
        const json& base = diff["base"];
        if (!base.is_string())
            return fail("expected the name of a template, found " + json_kind(base));
        const auto found = index_.find(base.get<std::string>());
        if (found == index_.end())
            return fail("no template named " + quote_value(base.get<std::string>()));
        // Marked before the recursion, so that a chain leading back here meets Resolving and ends
        // instead of recursing for ever.
        state = State::Resolving;
        if (!resolve(found->second))
            return fail("the base " + quote_value(base.get<std::string>()) +
                        " cannot be made: its own base is missing, or the bases lead back here");
        // A copy, since other templates may build on the same base. The diff's "base" key goes
        // before the merge, or it would end up in the result as an ordinary field.
        json merged = templates_[found->second];
        diff.erase("base");
        // A fresh context, because `where` is still inside the scope of the "base" field.
        LoadContext object = context(name);
        merge_object(merged, diff, object);
        // The merge skips names, so the copy still carries the base's name until here.
        merged["name"] = name;
        diff = std::move(merged);
        state = State::Done;
        return true;
    }

    LoadContext context(const std::string& template_name) const {
        LoadContext ctx;
        ctx.file = file_;
        ctx.template_name = template_name;
        ctx.object_path = template_name;
        // Contexts hold a pointer to the one error list, so copies made further down report to the
        // same place.
        ctx.errors = &errors_;
        return ctx;
    }

    void merge_object(json& into, const json& diff, LoadContext& ctx) {
        if (!diff.is_object()) return ctx.error("expected an object, found " + json_kind(diff));
        for (const auto& [key, value] : diff.items()) {
            if (key == "name") continue;
            LoadContext::Scope step(ctx, key);
            // Both lists are handled before the null test: a null here is reported as not being a
            // list and does not drop what the base has.
            if (key == "components") {
                merge_components(into, value, ctx);
            } else if (key == "children") {
                merge_children(into, value, ctx);
            } else if (value.is_null()) {
                into.erase(key);
            } else if (value.is_object() && merges_by_key(key) && into.contains(key) &&
                       into[key].is_object()) {
                // With a base part {"x": 1, "y": 2} and a diff {"y": 5}, x stays 1 and y becomes
                // 5.
                override_keys(into[key], value);
            } else {
                into[key] = value;
            }
        }
    }

    void merge_components(json& into, const json& diff, LoadContext& ctx) {
        if (!diff.is_array()) return ctx.error("expected a list, found " + json_kind(diff));
        // Indexing adds a null entry when the base has no such key, and the next line turns that
        // into an empty list.
        json& list = into["components"];
        if (!list.is_array()) list = json::array();
        for (const json& component : diff) {
            // The end iterator stands for both an entry that is not an object and one without a
            // type; either is appended unmatched.
            const auto type = component.is_object() ? component.find("type") : component.end();
            const auto same = type == component.end()
                                  ? list.end()
                                  : std::find_if(list.begin(), list.end(), [&](const json& c) {
                                        // The first match wins, and entries appended earlier in
                                        // this loop count too: two new components of one type in
                                        // the diff merge into one.
                                        return c.is_object() && c.value("type", json()) == *type;
                                    });
            if (same == list.end())
                list.push_back(component);  // a component the base lacks; the loader checks it
            else
                override_keys(*same, component);
        }
    }

    void merge_children(json& into, const json& diff, LoadContext& ctx) {
        if (!diff.is_array()) return ctx.error("expected a list, found " + json_kind(diff));
        json& list = into["children"];
        if (!list.is_array()) list = json::array();
        for (const json& child : diff) {
            const auto name = child.is_object() ? child.find("name") : child.end();
            if (name == child.end() || !name->is_string()) {
                list.push_back(child);  // the loader reports the missing name
                continue;
            }
            const std::string& wanted = name->get_ref<const std::string&>();
            const auto same = std::find_if(list.begin(), list.end(), [&](const json& c) {
                return c.is_object() && c.value("name", json()) == *name;
            });
            // Errors inside the child name it by its path, such as Door/Handle for the child
            // Handle of Door, with field names starting again from that child.
            LoadContext at = ctx;
            at.field_path.clear();
            at.object_path = ctx.object_path + "/" + wanted;
            const auto remove = child.find("remove");
            if (remove != child.end()) {
                LoadContext::Scope step(at, "remove");
                // The size of 2 means exactly the name and "remove", so a removal cannot also
                // carry changes. Any value but true is an error as well, and the child is then
                // left as the base has it.
                if (*remove != true || child.size() != 2)
                    at.error(
                        "write only the name and \"remove\": true to drop an object of the "
                        "base");
                else if (same == list.end())
                    at.error("the base has no object of this name to remove");
                else
                    list.erase(same);
                continue;
            }
            // New children go after the base's own, which keep their order. A matched child is
            // merged by the same rules, so its own children are matched by name among themselves.
            if (same == list.end())
                list.push_back(child);
            else
                merge_object(*same, child, at);
        }
    }

    const std::string& file_;
    json& templates_;
    std::vector<std::string>& errors_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::map<std::size_t, State> states_;
};

}  // namespace

void resolve_template_bases(const std::string& file, json& templates,
                            std::vector<std::string>& errors) {
    // Anything but a list is left unchanged, with no error added.
    if (!templates.is_array()) return;
    Inheritance(file, templates, errors).resolve_all();
}

}  // namespace vandor
