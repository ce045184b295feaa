#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene_check.hpp"
#include "platform/scene_file.hpp"
#include "platform/scene_source.hpp"

namespace vandor {

class Engine;

// The scenes in build order and the build settings, from `build.json` of a scenes folder.
struct BuildSettings {
    struct Scene {
        std::string name;
        std::filesystem::path file;
        // The registered SceneSource that adds to the scene when it is built; empty for none.
        std::string source;
    };
    std::filesystem::path folder;
    std::vector<Scene> scenes;
    nlohmann::json settings = nlohmann::json::object();

    // Reads `folder/build.json`; problems are appended to `errors` with the file and field.
    static std::optional<BuildSettings> read(const std::filesystem::path& folder,
                                             std::vector<std::string>& errors);
    int index_of(std::string_view name) const;  // -1 when absent
    std::optional<std::string> setting_text(std::string_view key) const;
    std::optional<long long> setting_int(std::string_view key) const;
    std::optional<bool> setting_flag(std::string_view key) const;
};

// A scene loading in the background. Progress climbs to 0.9 and holds there until activation
// is allowed; the switch then happens at the start of the next frame and the load is done.
class AsyncSceneLoad {
  public:
    explicit AsyncSceneLoad(int build_index) : build_index_(build_index) {}
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    // Done without switching: the scene could not be built.
    bool failed() const { return failed_; }
    bool allow_scene_activation() const { return allow_activation_; }
    void set_allow_scene_activation(bool allow) { allow_activation_ = allow; }
    int build_index() const { return build_index_; }

  private:
    friend class SceneManager;
    int build_index_;
    float progress_ = 0.0f;
    bool allow_activation_ = true;
    bool done_ = false;
    bool failed_ = false;
};

// Loads scenes by name or build position. Every load takes effect at the start of the next frame
// (background loads once they are ready and allowed), after the current frame has finished.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Reads build.json and parses every scene file; false with `errors` filled when any fails.
    bool open(const std::filesystem::path& folder, std::vector<std::string>& errors);
    const BuildSettings& build() const { return build_; }

    void load(std::string_view name);
    void load(int build_index);
    std::shared_ptr<AsyncSceneLoad> load_async(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> load_async(int build_index);

    const std::string& active_name() const { return active_name_; }
    int active_index() const { return active_index_; }
    const SceneFile* active_file() const { return active_file_.get(); }
    // A template of the active scene by name; empty when there is none.
    TemplateRef find_template(std::string_view name) const;
    // Builds the scene and each of its templates without bringing them to life, holds them to
    // `rules`, and removes them again: true when all of it builds and passes.
    bool validate(int build_index, std::vector<std::string>& errors,
                  const SceneCheckRules& rules = {});

    bool switch_pending() const { return pending_index_ >= 0; }
    // The source the scene at `build_index` names in build.json, or null.
    SceneSource* source(int build_index) const;
    std::shared_ptr<const SceneFile> file(int build_index) const;

  private:
    friend class Engine;
    // Builds a scene now, replacing the current one. False (with the problems logged) when the
    // scene cannot be built; the current scene then stays. Only at frame boundaries.
    bool switch_now(int build_index);
    // Frame step 1: applies a pending switch and moves background loads on.
    void step();
    void request(int build_index);
    int index_for(std::string_view name) const;

    Engine& engine_;
    BuildSettings build_;
    std::vector<std::shared_ptr<const SceneFile>> files_;
    std::shared_ptr<const SceneFile> active_file_;
    std::string active_name_;
    int active_index_ = -1;
    int pending_index_ = -1;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_loads_;
};

}  // namespace vandor
