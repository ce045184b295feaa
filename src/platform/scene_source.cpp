/*
 * Keeps one process-wide table of sources by name: adding a name again replaces its source, and
 * finding an unknown name gives null.
 */
#include "platform/scene_source.hpp"

namespace vandor {

SceneSources& SceneSources::global() {
    static SceneSources sources;
    return sources;
}

void SceneSources::add(std::string name, std::shared_ptr<SceneSource> source) {
    sources_.insert_or_assign(std::move(name), std::move(source));
}

SceneSource* SceneSources::find(std::string_view name) const {
    const auto it = sources_.find(name);
    return it == sources_.end() ? nullptr : it->second.get();
}

}  // namespace vandor
