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
#include "platform/scene_source.hpp"
#include "platform/ui.hpp"

namespace vandor {

class Component;
class Engine;
class GameObject;

// Turns the object definitions of a scene file into objects, in two passes: first every object and
// component (not yet alive), then every field and control call, so that references may point
// anywhere in the batch. Nothing wakes here; the caller brings the batch to life. On any error
// the batch is removed again and the errors say what and where. A scene's source may add files
// whose objects join the scene, and prepare the built scene before the caller brings it to life.
class SceneBuilder {
  public:
    // How deep objects may nest in a file, a root object being level 1. Object trees are walked
    // recursively in places (paths, world poses), so a limit keeps a bad file from exhausting the
    // stack.
    static constexpr int kMaxObjectDepth = 100;

    SceneBuilder(Engine& engine, const SceneFile& file, std::vector<std::string>& errors,
                 const SceneAddition* addition = nullptr);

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
        const SceneFile* file;  // where the definition was written
    };
    struct PendingControls {
        GameObject* object;
        const nlohmann::json* def;
        const SceneFile* file;
    };

    void build_scene_objects();
    // The objects of an added file: each fills the object of its name under `parent` (a root
    // when null), or is added there.
    void merge_added_object(const nlohmann::json& def, GameObject* parent, int depth);
    void prepare_addition();
    GameObject* build_instance(const nlohmann::json& def, const std::string& name,
                               GameObject* parent);
    void fill_pending();
    GameObject* build_object(const nlohmann::json& def, GameObject* parent, int depth);
    // `merging`: children fill existing children of their name, as an added file's objects do.
    void read_object_data(GameObject& o, const nlohmann::json& def, int depth, LoadContext& ctx,
                          bool merging = false);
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
    LoadContext context_for(const GameObject& o, const SceneFile& written_in);
    bool failed_since(std::size_t error_count) const { return errors_.size() > error_count; }
    void discard(const std::vector<GameObject*>& roots);

    Engine& engine_;
    const SceneFile& file_;
    std::vector<std::string>& errors_;
    const SceneAddition* addition_;
    const SceneFile* current_file_;  // the file whose objects are being built
    // Objects an added file made or gave components, with that file's name, for the content rules.
    std::unordered_map<const GameObject*, std::string> added_objects_;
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
