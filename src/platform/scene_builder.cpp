/*
 * Turns parsed scene JSON into live game objects in two passes. The first creates the objects with
 * their plain parts and queues their components and controls; the second, fill_pending(), loads
 * the queued data, so a reference can reach an object written later in the file. Errors collect in
 * one shared list, and comparing its length before and after a build decides whether the result is
 * kept or discarded. While an instance of a template is filled, template_root_ turns path lookup
 * towards that instance, and current_file_ decides which file a message names.
 */
#include "platform/scene_builder.hpp"

#include <unordered_set>

#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/field_codec.hpp"
#include "platform/log.hpp"
#include "platform/reflection.hpp"
#include "platform/scene_check.hpp"
#include "platform/value_check.hpp"

namespace vandor {

using nlohmann::json;

namespace {

// Reads the keys of a JSON object in the order of `known` (an object's components before its
// children, so that creation order is file order), reporting every key that `known` lacks.
template <class F>
void for_each_key(const json& obj, std::initializer_list<std::string_view> known, LoadContext& ctx,
                  F&& read) {
    // A walk of its own, because the loop below looks up known names only and would pass over a
    // misspelt key in silence.
    for (const auto& [key, value] : obj.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            ctx.error("unknown key " + quote_value(key));
    for (const std::string_view name : known) {
        const auto it = obj.find(name);
        // An absent key is skipped without a call to `read`, so whatever the target held before
        // stays in place.
        if (it == obj.end()) continue;
        const std::string key(name);
        LoadContext::Scope step(ctx, key);
        read(key, *it);
    }
}

// On false the error is already recorded, so callers just leave the item out and add no message of
// their own.
bool expect_object(const json& v, LoadContext& ctx) {
    if (v.is_object()) return true;
    ctx.error("expected an object, found " + json_kind(v));
    return false;
}

// Compares the text exactly, case included, and leaves `out` untouched when nothing fits. The
// names gathered on the way serve the error alone, which then lists the choices, such as "left,
// center, right".
template <class E, std::size_t N>
void read_choice(const json& v, const std::pair<const char*, E> (&choices)[N], E& out,
                 LoadContext& ctx) {
    std::string names;
    for (const auto& [name, value] : choices) {
        // The type test has to come first: get_ref throws on a JSON value that is not a string.
        if (v.is_string() && v.get_ref<const std::string&>() == name) {
            out = value;
            return;
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    ctx.error("expected one of " + names + ", found " + json_kind(v));
}

// The texts a scene may use; read_choice lists them in this order when none fits.
constexpr std::pair<const char*, FillMethod> kFillMethods[] = {
    {"none", FillMethod::None},
    {"horizontal", FillMethod::Horizontal},
    {"vertical", FillMethod::Vertical},
    {"radial", FillMethod::Radial}};
constexpr std::pair<const char*, TextAlign> kAligns[] = {
    {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};

// Every control call names these; "arg" is optional.
constexpr const char* kCallKeys[] = {"target", "component", "op"};

// Whether the call's target carries its component, with an operation for its argument; reports
// why not.
bool call_fits(const UiCall& call, LoadContext& ctx) {
    const GameObject& target = *call.target;
    const ClassInfo* type = TypeRegistry::global().find(call.component);
    // A name can be registered for something other than a component, so the kind is tested along
    // with it.
    if (!type || type->kind != ClassInfo::Kind::Component) {
        // Each refusal opens a scope on the key at fault, so the error points at "component",
        // "target" or "op" and not at the call as a whole.
        LoadContext::Scope step(ctx, "component");
        ctx.error("unknown component type " + quote_value(call.component));
        return false;
    }
    // The dynamic types must be equal: a component derived from the named type does not count.
    const bool has_component =
        std::any_of(target.components().begin(), target.components().end(),
                    [&](const auto& c) { return std::type_index(typeid(*c)) == type->type; });
    if (!has_component) {
        LoadContext::Scope step(ctx, "target");
        ctx.error("object \"" + target.path() + "\" has no " + call.component + " component");
        return false;
    }
    // The lookup takes the name and the argument kind together. When it fails, has_operation tells
    // a wrong name from a wrong argument, and a call that gives no argument gets a message of its
    // own.
    const ArgKind kind = kind_of(call.arg);
    if (type->operation(call.op, kind)) return true;
    LoadContext::Scope step(ctx, "op");
    const std::string op = call.component + "." + call.op;
    if (!type->has_operation(call.op))
        ctx.error(call.component + " has no operation " + quote_value(call.op));
    else if (kind == ArgKind::None)
        ctx.error(op + " needs an \"arg\"");
    else
        ctx.error(op + " does not take " + arg_kind_name(kind));
    return false;
}

// The JSON type alone picks the kind of argument that call_fits later matches: 3 gives an integer,
// 3.0 a float, "3" a text, and null an empty argument. Nothing is converted to suit the operation.
Arg arg_from_json(const json& v, LoadContext& ctx) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    // Must stand before the is_number test, which is true for integers as well; the other way
    // round, 3 would arrive as a float and miss an operation that takes an integer.
    if (v.is_number_integer()) {
        std::int32_t n = 0;
        Codec<std::int32_t>::load(v, n, ctx);
        return n;
    }
    if (v.is_number()) {
        float f = 0.0f;
        Codec<float>::load(v, f, ctx);
        return f;
    }
    if (v.is_string()) return v.get<std::string>();
    ctx.error("an argument must be a number, a flag or a text, found " + json_kind(v));
    return {};
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, const SceneFile& file, std::vector<std::string>& errors,
                           const SceneAddition* addition)
    : engine_(engine), file_(file), errors_(errors), addition_(addition), current_file_(&file) {}

// All or nothing: a single error removes every object of the batch. The empty list returned then
// looks the same as that of a scene without objects, so the error list is what tells them apart.
std::vector<GameObject*> SceneBuilder::build_scene() {
    const std::size_t error_count = errors_.size();
    build_scene_objects();
    if (failed_since(error_count)) {
        discard(batch_roots_);
        return {};
    }
    return batch_roots_;
}

// Returns the filled instance, or nullptr once a build that added errors has been removed again.
// Errors already in the list before the call do not count.
GameObject* SceneBuilder::build_template(const TemplateRef& templ, GameObject* parent) {
    const std::size_t error_count = errors_.size();
    // Set before the build, because a path starting with "/" is looked up among these roots while
    // the fields load.
    scene_roots_ = &engine_.roots();
    GameObject* root = build_instance(*templ.def, templ.name, parent);
    if (failed_since(error_count)) {
        // A definition refused before its object was created leaves no root to remove.
        if (root) discard({root});
        return nullptr;
    }
    return root;
}

// Builds the scene and one instance of each template as a trial, lets the content rules read them,
// and removes them all whatever the outcome. The rules must run before the discards, since they
// are handed pointers to the live objects.
bool SceneBuilder::check_file(std::string_view scene_name, const SceneCheckRules& rules) {
    const std::size_t error_count = errors_.size();
    const std::size_t value_problem_count = value_problems_;
    checking_ = rules.value_problems;
    build_scene_objects();
    // Here "/" paths in templates lead to the objects just built, not to the engine's roots. The
    // list must be complete before the first instance, as the index made from it is not refreshed.
    scene_roots_ = &batch_roots_;
    std::vector<CheckedScene::Template> instances;
    if (const auto templates = file_.doc.find("templates"); templates != file_.doc.end()) {
        for (const json& def : *templates) {
            const std::string& name = def.at("name").get_ref<const std::string&>();
            if (GameObject* root = build_instance(def, name, nullptr))
                instances.push_back({name, root});
        }
    }
    // The content rules read a scene that loads, whatever its values; what does not load is
    // listed already.
    const bool loads = errors_.size() - error_count == value_problems_ - value_problem_count;
    // If the build added five errors and all five are value problems, the two counts agree and the
    // rules run; a sixth error of another kind sets them apart and the rules are skipped.
    if (!rules.content.empty() && loads) {
        const CheckedScene scene(file_.name, std::string(scene_name), batch_roots_, instances,
                                 errors_, added_objects_);
        for (const SceneRule& rule : rules.content) rule(scene);
    }
    for (const CheckedScene::Template& t : instances) discard({t.root});
    discard(batch_roots_);
    // The objects are gone, so the list must not keep pointers to them.
    batch_roots_.clear();
    // Counts from the start of the check, so value problems and lines added by the content rules
    // fail the file too.
    return !failed_since(error_count);
}

// The scene's own objects come first, so that the added files find them by name and can merge into
// them. Those files are taken in list order, and a later one can merge into what an earlier one
// made.
void SceneBuilder::build_scene_objects() {
    const std::size_t error_count = errors_.size();
    for (const json& def : file_.doc.at("objects"))
        if (GameObject* o = build_object(def, nullptr, 1)) batch_roots_.push_back(o);
    if (addition_) {
        for (const auto& added : addition_->files) {
            // Queued components and controls remember this file, so an error found in the second
            // pass still names the file that wrote the data.
            current_file_ = added.get();
            if (added->doc.contains("templates"))
                errors_.push_back(added->name +
                                  ": a file added to a scene cannot define templates; they "
                                  "belong in the scene's own file");
            for (const json& def : added->doc.at("objects")) merge_added_object(def, nullptr, 1);
        }
        // Templates built after this come from the scene's own file, and their messages must name
        // it.
        current_file_ = &file_;
    }
    // Filled once for the whole batch, after the last added file, so that references can cross
    // from one file to another in either direction.
    fill_pending();
    // The prepare step sees only a batch without errors. Since it can report errors itself,
    // build_scene compares the counts after this call and may still discard the scene.
    if (!failed_since(error_count)) prepare_addition();
}

// Lays the definition over the first sibling of the same name, or builds a new object if there is
// none. If the scene has Hud with a child Score, and an added Hud lists Score and Lives, then Hud
// and Score are updated and only Lives is created.
void SceneBuilder::merge_added_object(const json& def, GameObject* parent, int depth) {
    const auto name = def.is_object() ? def.find("name") : def.end();
    GameObject* existing = nullptr;
    // A definition without a usable name matches nothing and falls through to build_object, which
    // reports it.
    if (name != def.end() && name->is_string()) {
        const std::string& wanted = name->get_ref<const std::string&>();
        const auto& siblings = parent ? parent->children() : batch_roots_;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const GameObject* o) { return o->name() == wanted; });
        if (it != siblings.end()) existing = *it;
    }
    if (!existing) {
        GameObject* made = build_object(def, parent, depth);
        if (!made) return;
        // A new root must be listed here, so that later definitions can merge into it and a failed
        // batch can remove it.
        if (!parent) batch_roots_.push_back(made);
        added_objects_.emplace(made, current_file_->name);
        return;
    }
    LoadContext ctx;
    ctx.file = current_file_->name;
    ctx.errors = &errors_;
    ctx.object_path = existing->path();
    // An existing object is noted as added to only when the file gives it components; one named
    // just to reach its children is not.
    if (def.contains("components")) added_objects_.emplace(existing, current_file_->name);
    read_object_data(*existing, def, depth, ctx, true);
}

void SceneBuilder::prepare_addition() {
    if (!addition_ || !addition_->prepare) return;
    // Two ways to report: a line sent to the first callback makes the load fail, while one sent to
    // the second is only logged in a running game and counts as a value problem during a check.
    addition_->prepare(PreparedScene{batch_roots_,
                                     [this](const std::string& line) { errors_.push_back(line); },
                                     [this](const std::string& line) {
                                         if (!checking_) return engine_.log().line(line);
                                         errors_.push_back(line);
                                         ++value_problems_;
                                     }});
}

// The queues must be empty on entry: anything left over from the scene would be resolved against
// this instance's root. The root is assigned before fill_pending(), so relative paths in its
// fields start there.
GameObject* SceneBuilder::build_instance(const json& def, const std::string& name,
                                         GameObject* parent) {
    template_name_ = name;
    template_root_ = build_object(def, parent, 1);
    fill_pending();
    template_name_.clear();
    // Hands back the root and clears the member in one step, so that later lookups go to the scene
    // again.
    return std::exchange(template_root_, nullptr);
}

// Emptying both queues matters as much as filling: their entries point at objects and JSON that
// may no longer exist when the builder is next used.
void SceneBuilder::fill_pending() {
    fill_components();
    for (const PendingControls& p : controls_) fill_controls(p);
    controls_.clear();
}

void SceneBuilder::discard(const std::vector<GameObject*>& roots) {
    // A template instance may have been built under a parent; the rest are roots, removed in one
    // pass.
    for (GameObject* o : roots)
        if (o->parent()) engine_.destroy_now(*o);
    // An instance destroyed through its parent above stays in this set, but only its address is
    // compared, never its contents.
    const std::unordered_set<const GameObject*> doomed(roots.begin(), roots.end());
    engine_.destroy_roots_now([&](const GameObject& root) { return doomed.contains(&root); });
    engine_.sweep_components();
}

// Makes the context of the second pass, with the object and template lookups that the contexts of
// the first pass lack. The lookups capture this builder, so a context must not outlive it.
LoadContext SceneBuilder::context_for(const GameObject& o, const SceneFile& written_in) {
    LoadContext ctx;
    ctx.file = written_in.name;
    ctx.template_name = template_name_;
    ctx.object_path = o.path();
    ctx.errors = &errors_;
    ctx.find_object = [this](std::string_view path) { return resolve(path); };
    // The reference carries the file's shared_from_this(), so the file must already be held by a
    // shared_ptr when a template field loads. An unknown name gives an empty reference.
    ctx.find_template = [this](std::string_view name) {
        const auto it = file_.templates.find(name);
        if (it == file_.templates.end()) return TemplateRef{};
        return TemplateRef{file_.shared_from_this(), it->second, std::string(name)};
    };
    return ctx;
}

// Outside a template, "Hud/Score" and "/Hud/Score" mean the same: "Hud" is looked up among the
// roots, then "Score" below it. Inside one, "Score" starts at the instance's root, and only
// "/Hud/Score" reaches the scene. A path that leads nowhere gives nullptr without a message.
GameObject* SceneBuilder::resolve(std::string_view path) {
    // Inside a template, paths are relative to the template's root; "/" leads to the scene.
    if (template_root_ && !path.starts_with('/'))
        return path.empty() || path == "." ? template_root_ : template_root_->find_child(path);
    if (path.starts_with('/')) path.remove_prefix(1);
    const auto slash = path.find('/');
    // Without a slash the position is npos, and substr then takes the whole path as the root's
    // name.
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const RootIndex& index = template_root_ ? template_scene_index() : scene_index();
    const auto candidates = index.find(first);
    if (candidates == index.end()) return nullptr;
    // Roots may share a name, so one that lacks the rest of the path does not end the search; the
    // next of that name is tried.
    for (GameObject* root : candidates->second) {
        // The index is built once, so it may list a root that was destroyed afterwards.
        if (root->destroyed()) continue;
        if (GameObject* found = rest.empty() ? root : root->find_child(rest)) return found;
    }
    return nullptr;
}

namespace {
// The keys are views of the roots' own names, not copies, so an index is valid only while those
// objects live and keep their names. Roots of equal name are listed in the order given.
void index_roots(const std::vector<GameObject*>& roots, bool survivors_only,
                 std::unordered_map<std::string_view, std::vector<GameObject*>>& index) {
    for (GameObject* root : roots)
        if (!survivors_only || root->survives_loads()) index[root->name()].push_back(root);
}
}  // namespace

const SceneBuilder::RootIndex& SceneBuilder::scene_index() {
    // A scene reaches its own objects and those that survived the previous scene. Built once the
    // batch is complete, so that each path costs a lookup rather than a walk over every root.
    if (!scene_index_) {
        scene_index_.emplace();
        // The batch goes in ahead of the survivors, so for equal names resolve() tries the scene's
        // own root first.
        index_roots(batch_roots_, false, *scene_index_);
        index_roots(engine_.roots(), true, *scene_index_);
    }
    return *scene_index_;
}

// Made at the first "/" path from whatever scene_roots_ points to, so that pointer must be set
// before an instance is built. Here every root counts, whether or not it survives loads.
const SceneBuilder::RootIndex& SceneBuilder::template_scene_index() {
    if (!template_scene_index_) {
        template_scene_index_.emplace();
        index_roots(*scene_roots_, false, *template_scene_index_);
    }
    return *template_scene_index_;
}

// Shape and name are checked before anything is created, so a refused definition leaves nothing in
// the engine. Once created, the object is returned even if its data had errors; the error count of
// the whole build decides its fate.
GameObject* SceneBuilder::build_object(const json& def, GameObject* parent, int depth) {
    LoadContext ctx;
    ctx.file = current_file_->name;
    ctx.template_name = template_name_;
    ctx.errors = &errors_;
    // The name is not known yet, so "?" stands in for it: a nameless child of Hud is reported as
    // "Hud/?".
    ctx.object_path = parent ? parent->path() + "/?" : "?";
    if (!expect_object(def, ctx)) return nullptr;
    const auto name = def.find("name");
    if (name == def.end() || !name->is_string() || name->get<std::string>().empty()) {
        ctx.error("every object needs a \"name\" text");
        return nullptr;
    }
    if (name->get<std::string>().find('/') != std::string::npos) {
        // A path could never reach it.
        ctx.error("the object name " + quote_value(name->get_ref<const std::string&>()) +
                  " contains \"/\"");
        return nullptr;
    }
    GameObject& o = engine_.new_object(name->get<std::string>(), parent, false);
    ctx.object_path = o.path();
    read_object_data(o, def, depth, ctx);
    return &o;
}

// Serves new objects and, with `merging` set, existing ones, where keys absent from `def` leave
// the object as it was. The queued entries keep pointers into `def`, so the JSON must stay alive
// and unmoved until the second pass is done.
void SceneBuilder::read_object_data(GameObject& o, const json& def, int depth, LoadContext& ctx,
                                    bool merging) {
    for_each_key(def,
                 {"name", "tag", "active", "survives_loads", "transform", "rect", "text", "image",
                  "slider", "scrollbar", "button", "components", "children"},
                 ctx, [&](const std::string& key, const json& v) {
                     // Already used by the caller to create or find the object; it is in the key
                     // list just so that it is not reported as unknown.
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
                         // The flag is still set after the error, which makes no difference, as
                         // the error discards the whole build.
                         if (survive && o.parent())
                             ctx.error("only root objects can survive loads");
                         o.set_survives_loads(survive);
                     } else if (key == "transform") {
                         if (!expect_object(v, ctx)) return;
                         for_each_key(v, {"position", "rotation", "scale"}, ctx,
                                      [&](const std::string& k, const json& x) {
                                          Vec3 value{};
                                          Codec<Vec3>::load(x, value, ctx);
                                          // Position and scale go through the range check before
                                          // they are set; angles are passed on as written.
                                          if (k != "rotation") hold_transform(value, ctx);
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
                         for_each_key(v, {"anchor_min", "anchor_max", "pivot", "size", "position"},
                                      ctx, [&](const std::string& k, const json& x) {
                                          // for_each_key passes on just the five names listed, so
                                          // the last branch can only mean "position".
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
                                          if (k == "font_size")
                                              Codec<float>::load(x, t.font_size, ctx);
                                          if (k == "color") Codec<Color>::load(x, t.color, ctx);
                                          if (k == "align") read_choice(x, kAligns, t.align, ctx);
                                      });
                     } else if (key == "image") {
                         if (!expect_object(v, ctx)) return;
                         UiImage& img = o.add_image();
                         for_each_key(v, {"color", "fill_amount", "fill_method", "sprite"}, ctx,
                                      [&](const std::string& k, const json& x) {
                                          if (k == "color") Codec<Color>::load(x, img.color, ctx);
                                          if (k == "sprite")
                                              Codec<std::string>::load(x, img.sprite, ctx);
                                          if (k == "fill_method")
                                              read_choice(x, kFillMethods, img.fill_method, ctx);
                                          if (k == "fill_amount") {
                                              // Read into a local because this value goes through
                                              // a setter, while the fields beside it are loaded in
                                              // place.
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
                         if (!v.is_array())
                             return ctx.error("expected a list, found " + json_kind(v));
                         // A bad entry is skipped rather than ending the loop, so a single load
                         // reports the faults of all entries.
                         for (std::size_t i = 0; i < v.size(); ++i) {
                             LoadContext::Scope step(ctx, i);
                             const json& c = v[i];
                             if (!expect_object(c, ctx)) continue;
                             const auto type = c.find("type");
                             if (type == c.end() || !type->is_string()) {
                                 ctx.error("every component needs a \"type\" text");
                                 continue;
                             }
                             const ClassInfo* info =
                                 TypeRegistry::global().find(type->get<std::string>());
                             if (!info || info->kind != ClassInfo::Kind::Component) {
                                 ctx.error("unknown component type " +
                                           quote_value(type->get_ref<const std::string&>()));
                                 continue;
                             }
                             Component& added = o.attach(info->create());
                             // The file is stored with the entry because, after a merge, the
                             // object may come from one file and this component from another.
                             components_.push_back(PendingComponent{&added, &c, &o, current_file_});
                         }
                     } else if (key == "children") {
                         if (!v.is_array())
                             return ctx.error("expected a list, found " + json_kind(v));
                         // Top-level objects have depth 1, so children listed at the maximum depth
                         // would be one level too deep. An empty list is accepted there. This
                         // check also bounds the recursion.
                         if (depth == kMaxObjectDepth && !v.empty())
                             return ctx.error("objects nest deeper than " +
                                              std::to_string(kMaxObjectDepth) + " levels");
                         for (const json& child : v) {
                             if (merging)
                                 merge_added_object(child, &o, depth + 1);
                             else
                                 build_object(child, &o, depth + 1);
                         }
                     }
                 });
    // Queued once per definition, after all keys are read. A merged definition may find a control
    // that was there before and not mention it; fill_controls then finds no key for it and leaves
    // it alone.
    if (o.slider() || o.scrollbar() || o.button())
        controls_.push_back(PendingControls{&o, &def, current_file_});
}

void SceneBuilder::fill_components() {
    for (const PendingComponent& p : components_) {
        LoadContext ctx = context_for(*p.object, *p.file);
        const ClassInfo& info = p.component->class_info();
        ctx.component = info.name;
        // Fields load in the JSON container's key order, not in the order the type registered
        // them, so the value checks wait until the loop is over.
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
            // A static belongs to the type and not to one component, so its key gets a message
            // that says so.
            if (!field) {
                ctx.error(info.static_field(key) ? "is a static and cannot be set by a scene"
                                                 : "unknown field");
                continue;
            }
            field->load(p.component, value, ctx);
        }
        check_values(*p.component, *p.def, ctx);
    }
    components_.clear();
}

// The range check works on `value` itself, and the caller then sets what is left in it. Each entry
// in `held` gives one report, so a vector can yield several.
void SceneBuilder::hold_transform(Vec3& value, const LoadContext& ctx) {
    // Far enough for any level, near enough that physics and the camera keep their precision.
    constexpr ValueRange kPlaces{-100000, 100000};
    std::vector<HeldValue> held;
    hold_in_range(value, kPlaces, held);
    for (const HeldValue& h : held) value_problem(ctx, h.where, h.problem(kPlaces));
}

void SceneBuilder::value_problem(const LoadContext& ctx, std::string_view field,
                                 std::string_view problem) {
    // A copy takes the extra field steps, so the caller's context keeps its own location for the
    // next problem.
    LoadContext where = ctx;
    where.add_field_steps(field);
    const std::string line = where.location() + ": " + std::string(problem);
    // Only the check tool fails on them: a running game plays on with the defaults.
    if (checking_) {
        // The list and the counter must grow together: check_file subtracts one from the other to
        // tell value problems from errors that stop a load.
        errors_.push_back(line);
        ++value_problems_;
    } else
        engine_.log().line(line);
}

void SceneBuilder::check_values(Component& component, const json& def, LoadContext& ctx) {
    // The component's own rules and the ranges below report through this one callback, so both are
    // logged or counted alike.
    const ValueCheck check(def, [&](std::string_view field, std::string_view problem) {
        value_problem(ctx, field, problem);
    });
    // The component's own rules first: a missing or negative value takes its default, which
    // plays; the ranges then hold what is left.
    const ClassInfo& info = component.class_info();
    if (info.check_values) info.check_values(component, check);
    for (const FieldInfo& field : info.fields) {
        // A field with `hold` must have a `range` as well, since the range is dereferenced for
        // each value held.
        if (!field.hold) continue;
        for (const HeldValue& held : field.hold(&component))
            check.problem(field.name + held.where, held.problem(*field.range));
    }
}

// Reads the same definition a second time, now that all objects of the build exist and the calls
// can find their targets.
void SceneBuilder::fill_controls(const PendingControls& p) {
    LoadContext ctx = context_for(*p.object, *p.file);
    GameObject& o = *p.object;
    // A part whose definition was not an object was reported and never added.
    if (const auto it = p.def->find("slider"); it != p.def->end() && o.slider()) {
        LoadContext::Scope step(ctx, "slider");
        UiSlider& s = *o.slider();
        // Kept aside until the loop ends: "value" is read before "min", "max" and "whole_numbers",
        // and set_value must see those loaded. Without the key, 0 is passed. The event's calls are
        // in place by then too.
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
    if (const auto it = p.def->find("scrollbar"); it != p.def->end() && o.scrollbar()) {
        LoadContext::Scope step(ctx, "scrollbar");
        UiScrollbar& s = *o.scrollbar();
        // Set after the loop for the same reason as the slider's: "size" is read later than
        // "value".
        float value = 0.0f;
        for_each_key(*it, {"value", "size", "on_value_changed"}, ctx,
                     [&](const std::string& k, const json& x) {
                         if (k == "value") Codec<float>::load(x, value, ctx);
                         if (k == "size") Codec<float>::load(x, s.size, ctx);
                         if (k == "on_value_changed") read_calls(x, s.on_value_changed, ctx);
                     });
        s.set_value(value);
    }
    if (const auto it = p.def->find("button"); it != p.def->end() && o.button()) {
        LoadContext::Scope step(ctx, "button");
        UiButton& b = *o.button();
        for_each_key(*it, {"interactable", "on_click"}, ctx,
                     [&](const std::string& k, const json& x) {
                         if (k == "interactable") Codec<bool>::load(x, b.interactable, ctx);
                         if (k == "on_click") read_calls(x, b.on_click, ctx);
                     });
    }
}

// Appends the calls that fit, in list order, to those the event already has. A faulty call is
// reported and left out, and the loop goes on so that faults in later calls show up as well.
void SceneBuilder::read_calls(const json& list, UiEvent& event, LoadContext& ctx) {
    if (!list.is_array()) return ctx.error("expected a list of calls, found " + json_kind(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope step(ctx, i);
        const json& def = list[i];
        if (!expect_object(def, ctx)) continue;
        UiCall call;
        // Taken anew for each call, so that an error in one does not keep the next from being
        // checked.
        const std::size_t error_count = errors_.size();
        for_each_key(def, {"target", "component", "op", "arg"}, ctx,
                     [&](const std::string& k, const json& x) {
                         if (k == "target") call.target = load_object_path(x, ctx);
                         if (k == "component") Codec<std::string>::load(x, call.component, ctx);
                         if (k == "op") Codec<std::string>::load(x, call.op, ctx);
                         if (k == "arg") call.arg = arg_from_json(x, ctx);
                     });
        // A null counts as missing, just like an absent key. The search stops at the first gap, so
        // a call that gives only "op" is told that it needs "target", and nothing yet about
        // "component".
        const auto missing =
            std::find_if(std::begin(kCallKeys), std::end(kCallKeys), [&](const char* key) {
                const auto it = def.find(key);
                return it == def.end() || it->is_null();
            });
        if (missing != std::end(kCallKeys))
            ctx.error(std::string("a call needs \"") + *missing + "\"");
        // The order matters: call_fits dereferences the target, so it must not run on a call whose
        // keys are missing or failed to load.
        if (failed_since(error_count) || !call_fits(call, ctx)) continue;
        event.calls.push_back(std::move(call));
    }
}

}  // namespace vandor
