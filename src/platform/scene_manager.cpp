/*
 * Reads build.json, parses its scenes and replaces the running scene with another. A build
 * position indexes both the scenes of the build settings and the parsed files, so the two lists
 * must stay in step. Load requests are only noted; step() carries them out through switch_now,
 * which builds the new scene before it removes the old one. validate() builds scenes the same way
 * but only to collect their problems.
 */
#include "platform/scene_manager.hpp"

#include <unordered_set>

#include "platform/engine.hpp"
#include "platform/field_codec.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/scene_builder.hpp"

namespace vandor {

using nlohmann::json;

namespace {
// Background loads climb in equal steps per frame up to the 0.9 hold.
constexpr float kAsyncProgressStep = 0.15f;
constexpr float kActivationHold = 0.9f;

// Whether a relative path names something inside the folder it is relative to, going by its
// words alone: not absolute, not empty, and never climbing above the folder with "..".
bool stays_inside(const std::filesystem::path& relative) {
    // A rooted path is refused because joining it to the folder with "/" could replace the folder
    // instead of extending it.
    if (relative.empty() || relative.has_root_path()) return false;
    // Normalizing first lets "a/../b.json" pass as "b.json", while "a/../../b.json" becomes
    // "../b.json" and "a/.." becomes ".", which are both refused.
    const std::filesystem::path normal = relative.lexically_normal();
    return !normal.empty() && *normal.begin() != ".." && normal != ".";
}
}  // namespace

std::optional<BuildSettings> BuildSettings::read(const std::filesystem::path& folder,
                                                 std::vector<std::string>& errors) {
    const std::filesystem::path file = folder / "build.json";
    const std::string name = file.string();
    auto doc = read_json_file(file, errors);
    if (!doc) return std::nullopt;
    const std::size_t error_count = errors.size();
    BuildSettings build;
    build.folder = folder;
    if (!doc->is_object() || !doc->contains("scenes") || !doc->at("scenes").is_array()) {
        errors.push_back(name + ": needs a \"scenes\" list in build order");
        return std::nullopt;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "scenes" && key != "settings")
            errors.push_back(name + ": unknown key " + quote_value(key));
    const json& scenes = doc->at("scenes");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const json& s = scenes[i];
        const std::string where = name + ": scenes[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string()) {
            errors.push_back(where + " needs a \"name\" and a \"file\" text");
            // Leaving an entry out shifts the positions of later scenes, but no caller sees that,
            // since the recorded error makes the whole read return nothing.
            continue;
        }
        for (const auto& [key, value] : s.items())
            if (key != "name" && key != "file" && key != "source")
                errors.push_back(where + ": unknown key " + quote_value(key));
        std::string source;
        if (const auto it = s.find("source"); it != s.end()) {
            if (!it->is_string())
                errors.push_back(where + ": source: expected a text, found " + json_kind(*it));
            else
                source = it->get<std::string>();
        }
        const std::string scene_name = s["name"].get<std::string>();
        // Must run before this scene is added, or it would find itself; of two equal names the
        // second is the one reported.
        if (build.index_of(scene_name) >= 0)
            errors.push_back(where + ": two scenes are named " + quote_value(scene_name));
        const std::filesystem::path scene_file = s["file"].get<std::string>();
        if (!stays_inside(scene_file))
            errors.push_back(where + ": the file " + quote_value(scene_file.string()) +
                             " is not inside the scenes folder");
        build.scenes.push_back(Scene{scene_name, folder / scene_file, std::move(source)});
    }
    if (scenes.empty()) errors.push_back(name + ": the build has no scenes");
    if (const auto it = doc->find("settings"); it != doc->end()) {
        if (!it->is_object())
            errors.push_back(name + ": \"settings\" must be an object");
        else
            build.settings = std::move(*it);  // a copy would recurse as deep as the value nests
    }
    if (errors.size() > error_count) return std::nullopt;
    return build;
}

int BuildSettings::index_of(std::string_view name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> BuildSettings::setting_text(std::string_view key) const {
    // A missing key and a value of another type give the same empty result, so a caller's fallback
    // covers both. The lookup relies on the settings being an object, which they are by default
    // and which read() requires.
    const auto it = settings.find(key);
    if (it == settings.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<long long> BuildSettings::setting_int(std::string_view key) const {
    const auto it = settings.find(key);
    // 5 is accepted, but 5.0 is stored as a floating-point number and gives nothing.
    if (it == settings.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<long long>();
}

std::optional<bool> BuildSettings::setting_flag(std::string_view key) const {
    const auto it = settings.find(key);
    if (it == settings.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

bool SceneManager::open(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    const std::size_t error_count = errors.size();
    auto build = BuildSettings::read(folder, errors);
    if (!build) return false;
    // From here the previous build is gone, even if a scene file fails below; a failure in
    // build.json itself leaves it in place.
    build_ = std::move(*build);
    files_.clear();
    for (std::size_t i = 0; i < build_.scenes.size(); ++i) {
        const BuildSettings::Scene& scene = build_.scenes[i];
        if (!scene.source.empty() && !SceneSources::global().find(scene.source))
            errors.push_back((folder / "build.json").string() + ": scenes[" + std::to_string(i) +
                             "]: source " + quote_value(scene.source) +
                             " is not a scene source of this game");
        // A file that fails to parse is kept as a null entry, so that later files still sit at
        // their build positions.
        files_.push_back(SceneFile::read(scene.file, errors));
    }
    return errors.size() == error_count;
}

// Null stands for a position out of range as well as for a file that did not parse, so callers
// need only one test.
std::shared_ptr<const SceneFile> SceneManager::file(int build_index) const {
    if (build_index < 0 || build_index >= static_cast<int>(files_.size())) return nullptr;
    return files_[static_cast<std::size_t>(build_index)];
}

int SceneManager::index_for(std::string_view name) const {
    const int index = build_.index_of(name);
    if (index < 0)
        engine_.log().line("Scene \"" + std::string(name) + "\" is not in the build; not loaded");
    return index;
}

void SceneManager::request(int build_index) {
    if (build_index < 0 || build_index >= static_cast<int>(files_.size())) {
        engine_.log().line("No scene at build position " + std::to_string(build_index) +
                           "; not loaded");
        return;
    }
    // Only one request is held: a second one before the next step replaces the first.
    pending_index_ = build_index;
}

void SceneManager::load(std::string_view name) {
    if (const int index = index_for(name); index >= 0) request(index);
}

void SceneManager::load(int build_index) {
    request(build_index);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::load_async(std::string_view name) {
    const int index = index_for(name);
    if (index >= 0) return load_async(index);
    // Already logged: a load of an unknown scene is done at once and failed.
    auto load = std::make_shared<AsyncSceneLoad>(index);
    load->failed_ = true;
    load->done_ = true;
    return load;
}

// The caller gets a load object even on failure, so it can poll is_done() without a null test.
// Unlike plain requests, background loads queue up and do not replace each other.
std::shared_ptr<AsyncSceneLoad> SceneManager::load_async(int build_index) {
    auto load = std::make_shared<AsyncSceneLoad>(build_index);
    if (!file(build_index)) {
        engine_.log().line("No scene at build position " + std::to_string(build_index) +
                           "; not loaded");
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    async_loads_.push_back(load);
    return load;
}

TemplateRef SceneManager::find_template(std::string_view name) const {
    if (!active_file_) return {};
    const auto it = active_file_->templates.find(name);
    if (it == active_file_->templates.end()) return {};
    // The reference shares ownership of the file because the definition points into its JSON; it
    // therefore stays usable after a switch to another scene.
    return TemplateRef{active_file_, it->second, std::string(name)};
}

bool SceneManager::switch_now(int build_index) {
    const auto scene_file = file(build_index);
    if (!scene_file) {
        engine_.log().line("No scene at build position " + std::to_string(build_index));
        return false;
    }
    // Build the new scene before the old one goes, so that a scene that fails to build leaves
    // the player where they are.
    std::vector<std::string> errors;
    // Lives outside the if because the builder is given its address.
    std::optional<SceneAddition> addition;
    if (SceneSource* added_by = source(build_index))
        addition = added_by->for_load(build_.folder, errors);
    std::vector<GameObject*> fresh;
    // Skipped when the source reported a problem, so a scene is not built without the addition it
    // asked for.
    if (errors.empty())
        fresh = SceneBuilder(engine_, *scene_file, errors, addition ? &*addition : nullptr)
                    .build_scene();
    if (!errors.empty()) {
        for (const std::string& e : errors) engine_.log().line(e);
        engine_.post_notice(build_.scenes[static_cast<std::size_t>(build_index)].name +
                            " cannot be loaded: " + errors.front());
        return false;
    }
    // The new roots must be told apart from the old ones, or the removal below would take them
    // along with the scene being left.
    const std::unordered_set<const GameObject*> built(fresh.begin(), fresh.end());
    engine_.particles().clear();
    engine_.destroy_roots_now(
        [&](const GameObject& root) { return !root.survives_loads() && !built.contains(&root); });
    engine_.sweep_components();
    // Set before the new objects come to life, so that code they run finds the new scene's name
    // and templates.
    active_file_ = scene_file;
    active_index_ = build_index;
    active_name_ = build_.scenes[static_cast<std::size_t>(build_index)].name;
    engine_.bring_to_life(fresh);
    return true;
}

void SceneManager::step() {
    // The index is cleared before the switch runs, so a load requested by an object waking in the
    // new scene is kept for the next step.
    if (pending_index_ >= 0) switch_now(std::exchange(pending_index_, -1));
    // A background load that was ready and allowed last frame switches now; others move on.
    for (auto it = async_loads_.begin(); it != async_loads_.end();) {
        AsyncSceneLoad& load = **it;
        // Tested before progress is raised, so a load that reaches the hold in this step switches
        // in the next one at the earliest. If several are ready, they switch in turn and the last
        // to succeed stays.
        if (load.progress_ >= kActivationHold && load.allow_activation_) {
            // Keeps the load alive after its list entry is erased, as the caller may have dropped
            // its own pointer and the lines below still write to it.
            const auto owned = *it;
            it = async_loads_.erase(it);
            load.failed_ = !switch_now(load.build_index_);
            load.progress_ = 1.0f;
            load.done_ = true;
            continue;
        }
        // Progress goes 0.15, 0.30, 0.45 and so on; the cap makes it land exactly on the hold
        // despite rounding, which the test above depends on.
        load.progress_ = std::min(kActivationHold, load.progress_ + kAsyncProgressStep);
        ++it;
    }
}

bool SceneManager::validate(int build_index, std::vector<std::string>& errors,
                            const SceneCheckRules& rules) {
    const auto scene_file = file(build_index);
    // Nothing is added to the errors here; for a file that did not parse, open() has already
    // listed the reason.
    if (!scene_file) return false;
    const std::string& name = build_.scenes[static_cast<std::size_t>(build_index)].name;
    SceneSource* added_by = rules.with_additions ? source(build_index) : nullptr;
    if (!added_by) return SceneBuilder(engine_, *scene_file, errors).check_file(name, rules);
    // One build per addition; what the shared part of the scene breaks is listed once.
    std::vector<std::string> found;
    std::vector<SceneAddition> additions = added_by->for_check(build_.folder, found);
    // A source that offers no additions still gets its scene checked, as the file has it.
    if (additions.empty()) SceneBuilder(engine_, *scene_file, found).check_file(name, rules);
    for (const SceneAddition& addition : additions)
        SceneBuilder(engine_, *scene_file, found, &addition).check_file(name, rules);
    std::unordered_set<std::string> listed;
    // With three additions, a fault in the scene's own file can turn up three times with the same
    // text; the first is passed on and the order of finding is kept. The set holds its own copy,
    // so the text can be moved afterwards.
    for (std::string& problem : found)
        if (listed.insert(problem).second) errors.push_back(std::move(problem));
    return listed.empty();
}

// No source is also the answer for a position out of range, and validate() then checks the plain
// scene.
SceneSource* SceneManager::source(int build_index) const {
    if (build_index < 0 || static_cast<std::size_t>(build_index) >= build_.scenes.size())
        return nullptr;
    const std::string& name = build_.scenes[static_cast<std::size_t>(build_index)].source;
    return name.empty() ? nullptr : SceneSources::global().find(name);
}

}  // namespace vandor
