#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/load_context.hpp"
#include "platform/scene_check.hpp"
#include "platform/scene_file.hpp"
#include "platform/ui.hpp"

namespace vandor {

class Component;
class Engine;
class GameObject;

// Turns the object definitions of a scene file into objects, in two passes: first every object and
// component (not yet alive), then every field and control call, so that references may point
// anywhere in the batch. Nothing wakes here; the caller brings the batch to life. On any error
// the batch is removed again and the errors say what and where.
class SceneBuilder {
  public:
    // How deep objects may nest in a file, a root object being level 1. Object trees are walked
    // recursively in places (paths, world poses), so a limit keeps a bad file from exhausting the
    // stack.
    static constexpr int kMaxObjectDepth = 100;

    SceneBuilder(Engine& engine, const SceneFile& file, std::vector<std::string>& errors);

    // The scene's root objects in file order; empty when there were errors.
    std::vector<GameObject*> build_scene();
    // One instance of a template under `parent`; null when there were errors. Paths inside it are
    // relative to its root; "/Path" reaches the live scene.
    GameObject* build_template(const TemplateRef& templ, GameObject* parent);
    // Builds the scene, then one instance of each template with "/Path" reaching that scene, runs
    // the content rules on them when all of it loads, and removes everything again: true when the
    // whole file builds and, as `rules` asks, every component's values pass its value check and
    // no content rule finds a problem.
    bool check_file(std::string_view scene_name = {}, const SceneCheckRules& rules = {});

  private:
    struct PendingComponent {
        Component* component;
        const nlohmann::json* def;
        GameObject* object;
    };
    struct PendingControls {
        GameObject* object;
        const nlohmann::json* def;
    };

    void build_scene_objects();
    GameObject* build_instance(const nlohmann::json& def, const std::string& name,
                               GameObject* parent);
    void fill_pending();
    GameObject* build_object(const nlohmann::json& def, GameObject* parent, int depth);
    void read_object_data(GameObject& o, const nlohmann::json& def, int depth, LoadContext& ctx);
    void fill_components();
    // Runs a component's own check of its values (ClassInfo::check_values), then holds them to
    // their registered ranges.
    void check_values(Component& component, const nlohmann::json& def, LoadContext& ctx);
    // Holds a transform's position or scale to the places a level can use.
    void hold_transform(Vec3& value, const LoadContext& ctx);
    // A value that loads but does not play: a problem for the check tool, a log line in a running
    // game, which plays on with the value as the caller has put it right.
    void value_problem(const LoadContext& ctx, std::string_view field, std::string_view problem);
    void fill_controls(const PendingControls& p);
    void read_calls(const nlohmann::json& list, UiEvent& event, LoadContext& ctx);
    // Root objects by name, each name's in the order a path search tries them.
    using RootIndex = std::unordered_map<std::string_view, std::vector<GameObject*>>;
    GameObject* resolve(std::string_view path);
    const RootIndex& scene_index();
    const RootIndex& template_scene_index();
    LoadContext context_for(const GameObject& o);
    bool failed_since(std::size_t error_count) const { return errors_.size() > error_count; }
    void discard(const std::vector<GameObject*>& roots);

    Engine& engine_;
    const SceneFile& file_;
    std::vector<std::string>& errors_;
    std::vector<GameObject*> batch_roots_;  // the scene's roots
    GameObject* template_root_ = nullptr;   // set while a template instance is built
    std::string template_name_;
    // Where "/Path" leads from inside a template: the live scene, or the scene being checked.
    const std::vector<GameObject*>* scene_roots_ = nullptr;
    std::optional<RootIndex> scene_index_;           // what scene paths reach
    std::optional<RootIndex> template_scene_index_;  // what "/Path" reaches from a template
    std::vector<PendingComponent> components_;
    std::vector<PendingControls> controls_;
    // Value problems are errors, not log lines (a check that lists them).
    bool checking_ = false;
    std::size_t value_problems_ = 0;  // listed so far
};

}  // namespace vandor
