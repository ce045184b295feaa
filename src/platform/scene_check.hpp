#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vandor {

class GameObject;

// A scene as `vandor check` builds it, for the rules a game sets about its content: the scene's
// root objects and one instance of each of its templates, every field filled and every path
// resolved, none of them alive. Problems are listed in the loader's style.
class CheckedScene {
  public:
    struct Template {
        std::string name;
        GameObject* root;
    };

    // `added_objects`: objects that a file added to the scene made or gave components, with that
    // file's name; their problems, and those of the objects below them, name that file.
    CheckedScene(std::string file, std::string scene_name, std::vector<GameObject*> roots,
                 std::vector<Template> templates, std::vector<std::string>& problems,
                 std::unordered_map<const GameObject*, std::string> added_objects = {})
        : file_(std::move(file)),
          scene_name_(std::move(scene_name)),
          roots_(std::move(roots)),
          templates_(std::move(templates)),
          problems_(problems),
          added_objects_(std::move(added_objects)) {}

    const std::string& file() const { return file_; }
    // The file that defines `object`: an added file or the scene's own.
    const std::string& file_of(const GameObject& object) const;
    // The scene's name in the build order.
    const std::string& scene_name() const { return scene_name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<Template>& templates() const { return templates_; }
    // The instance of the template of that name, or null.
    GameObject* template_root(std::string_view name) const;

    // Lists a problem with a field of a component on `object` (a scene object or part of a
    // template instance), or of the object itself when `component` is empty.
    void problem(const GameObject& object, std::string_view component, std::string_view field,
                 std::string_view text) const;

  private:
    std::string file_;
    std::string scene_name_;
    std::vector<GameObject*> roots_;
    std::vector<Template> templates_;
    std::vector<std::string>& problems_;
    std::unordered_map<const GameObject*, std::string> added_objects_;
};

// A content rule: looks at a checked scene and lists what breaks it.
using SceneRule = std::function<void(const CheckedScene&)>;

// What a scene check holds against a scene besides what stops it from loading.
struct SceneCheckRules {
    // A component's value problems are listed (`vandor check`); otherwise they are only logged,
    // as a game that loads the scene plays on with the defaults.
    bool value_problems = true;
    std::vector<SceneRule> content;
    // A scene with a source is built once with each addition the source makes; without, once as
    // its own file has it (a game's start: each addition is checked when the scene loads with it).
    bool with_additions = true;
};

}  // namespace vandor
