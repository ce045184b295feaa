#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_file.hpp"

namespace vandor {

class GameObject;

// A built scene handed to its source before anything in it wakes.
struct PreparedScene {
    const std::vector<GameObject*>& roots;
    // A problem that stops the scene from loading.
    std::function<void(const std::string& line)> error;
    // A problem with the scene's values: a check lists it, a game logs it and plays on.
    std::function<void(const std::string& line)> value_problem;
};

// What a source adds to one build of its scene.
struct SceneAddition {
    // Files in the scene format whose objects join the scene. A root object named like a root of
    // the scene fills that object, and so on down by child names; any other object is added.
    // Problems with what a file gives name that file.
    std::vector<std::shared_ptr<const SceneFile>> files;
    // Runs once the scene is built (files included) and before anything wakes; may be empty.
    std::function<void(const PreparedScene&)> prepare;
};

// A game's say in how a scene of its build is put together. A scene of build.json that names a
// source ("source": "levels") is built with what the source adds at that moment; the engine knows
// nothing more of it.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    // The addition for a load now, from the scenes folder `folder`. Null, with the problems
    // appended, when it cannot be put together: the scene is then not loaded.
    virtual std::optional<SceneAddition> for_load(const std::filesystem::path& folder,
                                                  std::vector<std::string>& problems) = 0;
    // Every addition a check builds the scene with, one build each; what cannot be put together
    // is appended to `problems`.
    virtual std::vector<SceneAddition> for_check(const std::filesystem::path& folder,
                                                 std::vector<std::string>& problems) = 0;
};

// The sources a game registers by the names build.json uses, before any scenes are opened.
class SceneSources {
  public:
    static SceneSources& global();
    void add(std::string name, std::shared_ptr<SceneSource> source);
    SceneSource* find(std::string_view name) const;

  private:
    std::map<std::string, std::shared_ptr<SceneSource>, std::less<>> sources_;
};

}  // namespace vandor
