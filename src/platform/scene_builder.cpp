#include "platform/scene_builder.hpp"

#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/field_codec.hpp"
#include "platform/reflection.hpp"

namespace vandor {

using nlohmann::json;

namespace {

// Reads the keys of a JSON object, reporting every key that `known` does not list.
template <class F>
void for_each_key(const json& obj, std::initializer_list<std::string_view> known,
                  LoadContext& ctx, F&& read) {
    for (const auto& [key, value] : obj.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            ctx.error("unknown key \"" + key + "\"");
            continue;
        }
        LoadContext::Scope step(ctx, key);
        read(key, value);
    }
}

bool expect_object(const json& v, LoadContext& ctx) {
    if (v.is_object()) return true;
    ctx.error("expected an object, found " + json_kind(v));
    return false;
}

void read_fill_method(const std::string& key, const json& v, FillMethod& out, LoadContext& ctx) {
    static const std::pair<const char*, FillMethod> kMethods[] = {
        {"none", FillMethod::None},
        {"horizontal", FillMethod::Horizontal},
        {"vertical", FillMethod::Vertical},
        {"radial", FillMethod::Radial}};
    for (const auto& [name, method] : kMethods)
        if (v.is_string() && v.get<std::string>() == name) {
            out = method;
            return;
        }
    ctx.error(key + " must be one of none, horizontal, vertical, radial");
}

void read_align(const json& v, TextAlign& out, LoadContext& ctx) {
    static const std::pair<const char*, TextAlign> kAligns[] = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    for (const auto& [name, align] : kAligns)
        if (v.is_string() && v.get<std::string>() == name) {
            out = align;
            return;
        }
    ctx.error("align must be one of left, center, right");
}

Arg arg_from_json(const json& v, LoadContext& ctx) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) {
        std::int32_t n = 0;
        Codec<std::int32_t>::load(v, n, ctx);
        return n;
    }
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    ctx.error("an argument must be a number, a flag or a text, found " + json_kind(v));
    return {};
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, const SceneFile& file, std::vector<std::string>& errors)
    : engine_(engine), file_(file), errors_(errors) {}

std::vector<GameObject*> SceneBuilder::build_scene() {
    const std::size_t error_count = errors_.size();
    for (const json& def : file_.doc.at("objects")) {
        if (GameObject* o = build_object(def, nullptr)) batch_roots_.push_back(o);
    }
    fill_components();
    for (const auto& p : controls_) fill_controls(p);
    if (failed_since(error_count)) {
        discard(batch_roots_);
        return {};
    }
    return batch_roots_;
}

GameObject* SceneBuilder::build_template(const TemplateRef& templ, GameObject* parent) {
    const std::size_t error_count = errors_.size();
    template_root_ = build_object(*templ.def, parent);
    if (template_root_) batch_roots_.push_back(template_root_);
    fill_components();
    for (const auto& p : controls_) fill_controls(p);
    if (failed_since(error_count)) {
        discard(batch_roots_);
        return nullptr;
    }
    return template_root_;
}

void SceneBuilder::discard(const std::vector<GameObject*>& roots) {
    for (GameObject* o : roots) engine_.destroy_now(*o);
    engine_.sweep_components();
}

LoadContext SceneBuilder::context_for(const GameObject& o) const {
    LoadContext ctx;
    ctx.file = file_.name;
    ctx.object_path = o.path();
    ctx.errors = &errors_;
    ctx.find_object = [this](std::string_view path) { return resolve(path); };
    ctx.find_template = [this](std::string_view name) {
        const auto it = file_.templates.find(name);
        if (it == file_.templates.end()) return TemplateRef{};
        return TemplateRef{file_.shared_from_this(), it->second, std::string(name)};
    };
    return ctx;
}

GameObject* SceneBuilder::resolve(std::string_view path) const {
    // Inside a template, paths are relative to the template's root; "/" leads to the scene.
    if (template_root_ && !path.starts_with('/'))
        return path.empty() || path == "." ? template_root_ : template_root_->find_child(path);
    if (path.starts_with('/')) path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto search = [&](GameObject* root) -> GameObject* {
        if (root->name() != first || root->destroyed()) return nullptr;
        return rest.empty() ? root : root->find_child(rest);
    };
    for (GameObject* root : batch_roots_)
        if (GameObject* found = search(root)) return found;
    for (GameObject* root : engine_.roots())
        if (root->survives_loads())
            if (GameObject* found = search(root)) return found;
    return nullptr;
}

GameObject* SceneBuilder::build_object(const json& def, GameObject* parent) {
    LoadContext ctx;
    ctx.file = file_.name;
    ctx.errors = &errors_;
    ctx.object_path = parent ? parent->path() + "/?" : "?";
    if (!expect_object(def, ctx)) return nullptr;
    const auto name = def.find("name");
    if (name == def.end() || !name->is_string() || name->get<std::string>().empty()) {
        ctx.error("every object needs a \"name\" text");
        return nullptr;
    }
    GameObject& o = engine_.new_object(name->get<std::string>(), parent, false);
    ctx.object_path = o.path();
    read_object_data(o, def, ctx);
    return &o;
}

void SceneBuilder::read_object_data(GameObject& o, const json& def, LoadContext& ctx) {
    for_each_key(
        def,
        {"name", "tag", "active", "survives_loads", "transform", "rect", "text", "image", "slider",
         "scrollbar", "button", "components", "children"},
        ctx, [&](const std::string& key, const json& v) {
            if (key == "name") return;
            if (key == "tag") {
                std::string tag;
                Codec<std::string>::load(v, tag, ctx);
                o.set_tag(tag);
            } else if (key == "active") {
                bool active = true;
                Codec<bool>::load(v, active, ctx);
                o.active_self_ = active;
            } else if (key == "survives_loads") {
                bool survive = false;
                Codec<bool>::load(v, survive, ctx);
                if (survive && o.parent()) ctx.error("only root objects can survive loads");
                o.set_survives_loads(survive);
            } else if (key == "transform") {
                if (!expect_object(v, ctx)) return;
                for_each_key(v, {"position", "rotation", "scale"}, ctx,
                             [&](const std::string& k, const json& x) {
                                 Vec3 value{};
                                 Codec<Vec3>::load(x, value, ctx);
                                 if (k == "position")
                                     o.transform().set_local_position(value);
                                 else if (k == "rotation")
                                     o.transform().set_local_euler_angles(value);
                                 else
                                     o.transform().set_local_scale(value);
                             });
            } else if (key == "rect") {
                if (!expect_object(v, ctx)) return;
                RectTransform& r = o.add_rect();
                for_each_key(v, {"anchor_min", "anchor_max", "pivot", "size", "position"}, ctx,
                             [&](const std::string& k, const json& x) {
                                 Vec2* target = k == "anchor_min"   ? &r.anchor_min
                                                : k == "anchor_max" ? &r.anchor_max
                                                : k == "pivot"      ? &r.pivot
                                                : k == "size"       ? &r.size
                                                                    : &r.position;
                                 Codec<Vec2>::load(x, *target, ctx);
                             });
            } else if (key == "text") {
                if (!expect_object(v, ctx)) return;
                UiText& t = o.add_text();
                for_each_key(v, {"text", "font_size", "color", "align"}, ctx,
                             [&](const std::string& k, const json& x) {
                                 if (k == "text") Codec<std::string>::load(x, t.text, ctx);
                                 if (k == "font_size") Codec<float>::load(x, t.font_size, ctx);
                                 if (k == "color") Codec<Color>::load(x, t.color, ctx);
                                 if (k == "align") read_align(x, t.align, ctx);
                             });
            } else if (key == "image") {
                if (!expect_object(v, ctx)) return;
                UiImage& img = o.add_image();
                for_each_key(v, {"color", "fill_amount", "fill_method", "sprite"}, ctx,
                             [&](const std::string& k, const json& x) {
                                 if (k == "color") Codec<Color>::load(x, img.color, ctx);
                                 if (k == "sprite") Codec<std::string>::load(x, img.sprite, ctx);
                                 if (k == "fill_method")
                                     read_fill_method(k, x, img.fill_method, ctx);
                                 if (k == "fill_amount") {
                                     float amount = 1.0f;
                                     Codec<float>::load(x, amount, ctx);
                                     img.set_fill_amount(amount);
                                 }
                             });
            } else if (key == "slider" || key == "scrollbar" || key == "button") {
                if (!expect_object(v, ctx)) return;
                // Values and calls may refer to other objects: read in the second pass.
                if (key == "slider") o.add_slider();
                if (key == "scrollbar") o.add_scrollbar();
                if (key == "button") o.add_button();
            } else if (key == "components") {
                if (!v.is_array()) return ctx.error("expected a list, found " + json_kind(v));
                for (std::size_t i = 0; i < v.size(); ++i) {
                    LoadContext::Scope step(ctx, i);
                    const json& c = v[i];
                    if (!expect_object(c, ctx)) continue;
                    const auto type = c.find("type");
                    if (type == c.end() || !type->is_string()) {
                        ctx.error("every component needs a \"type\" text");
                        continue;
                    }
                    const ClassInfo* info = TypeRegistry::global().find(type->get<std::string>());
                    if (!info || info->kind != ClassInfo::Kind::Component) {
                        ctx.error("unknown component type \"" + type->get<std::string>() + "\"");
                        continue;
                    }
                    Component& added = o.attach(info->create());
                    components_.push_back(PendingComponent{&added, &c, &o});
                }
            } else if (key == "children") {
                if (!v.is_array()) return ctx.error("expected a list, found " + json_kind(v));
                for (const json& child : v) build_object(child, &o);
            }
        });
    if (o.slider() || o.scrollbar() || o.button()) controls_.push_back(PendingControls{&o, &def});
}

void SceneBuilder::fill_components() {
    for (const PendingComponent& p : components_) {
        LoadContext ctx = context_for(*p.object);
        const ClassInfo& info = p.component->class_info();
        ctx.component = info.name;
        for (const auto& [key, value] : p.def->items()) {
            if (key == "type") continue;
            LoadContext::Scope step(ctx, key);
            if (key == "enabled") {
                bool enabled = true;
                Codec<bool>::load(value, enabled, ctx);
                p.component->enabled_ = enabled;
                continue;
            }
            const FieldInfo* field = info.field(key);
            if (!field) {
                ctx.error(info.static_field(key) ? "is a static and cannot be set by a scene"
                                                  : "unknown field");
                continue;
            }
            field->load(p.component, value, ctx);
        }
    }
    components_.clear();
}

void SceneBuilder::fill_controls(const PendingControls& p) {
    LoadContext ctx = context_for(*p.object);
    GameObject& o = *p.object;
    if (const auto it = p.def->find("slider"); it != p.def->end()) {
        LoadContext::Scope step(ctx, "slider");
        UiSlider& s = *o.slider();
        float value = 0.0f;
        for_each_key(*it, {"value", "min", "max", "whole_numbers", "on_value_changed"}, ctx,
                     [&](const std::string& k, const json& x) {
                         if (k == "value") Codec<float>::load(x, value, ctx);
                         if (k == "min") Codec<float>::load(x, s.min_value, ctx);
                         if (k == "max") Codec<float>::load(x, s.max_value, ctx);
                         if (k == "whole_numbers") Codec<bool>::load(x, s.whole_numbers, ctx);
                         if (k == "on_value_changed") read_calls(x, s.on_value_changed, ctx);
                     });
        s.set_value(value);
    }
    if (const auto it = p.def->find("scrollbar"); it != p.def->end()) {
        LoadContext::Scope step(ctx, "scrollbar");
        UiScrollbar& s = *o.scrollbar();
        float value = 0.0f;
        for_each_key(*it, {"value", "size", "on_value_changed"}, ctx,
                     [&](const std::string& k, const json& x) {
                         if (k == "value") Codec<float>::load(x, value, ctx);
                         if (k == "size") Codec<float>::load(x, s.size, ctx);
                         if (k == "on_value_changed") read_calls(x, s.on_value_changed, ctx);
                     });
        s.set_value(value);
    }
    if (const auto it = p.def->find("button"); it != p.def->end()) {
        LoadContext::Scope step(ctx, "button");
        UiButton& b = *o.button();
        for_each_key(*it, {"interactable", "on_click"}, ctx, [&](const std::string& k, const json& x) {
            if (k == "interactable") Codec<bool>::load(x, b.interactable, ctx);
            if (k == "on_click") read_calls(x, b.on_click, ctx);
        });
    }
}

void SceneBuilder::read_calls(const json& list, UiEvent& event, LoadContext& ctx) {
    if (!list.is_array()) return ctx.error("expected a list of calls, found " + json_kind(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope step(ctx, i);
        const json& def = list[i];
        if (!expect_object(def, ctx)) continue;
        UiCall call;
        for_each_key(def, {"target", "component", "op", "arg"}, ctx,
                     [&](const std::string& k, const json& x) {
                         if (k == "target") call.target = load_object_path(x, ctx);
                         if (k == "component") Codec<std::string>::load(x, call.component, ctx);
                         if (k == "op") Codec<std::string>::load(x, call.op, ctx);
                         if (k == "arg") call.arg = arg_from_json(x, ctx);
                     });
        GameObject* target = call.target.get();
        if (!target) {
            if (!def.contains("target")) ctx.error("a call needs a \"target\" object path");
            continue;
        }
        const ClassInfo* type = TypeRegistry::global().find(call.component);
        if (!type || type->kind != ClassInfo::Kind::Component) {
            ctx.error("unknown component type \"" + call.component + "\"");
            continue;
        }
        const bool has_component =
            std::any_of(target->components().begin(), target->components().end(),
                        [&](const auto& c) { return std::type_index(typeid(*c)) == type->type; });
        if (!has_component) {
            ctx.error("object \"" + target->path() + "\" has no " + call.component + " component");
            continue;
        }
        if (!type->operation(call.op, kind_of(call.arg))) {
            ctx.error(call.component + " has no operation \"" + call.op + "\" taking " +
                      arg_kind_name(kind_of(call.arg)));
            continue;
        }
        event.calls.push_back(std::move(call));
    }
}

}  // namespace vandor
