/*
 * Builds one log line from a component's place and a problem text. The scene named is the one
 * active at the time of the call, and an empty field name drops that part.
 */
#include "platform/scene_problem.hpp"

#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace vandor {

void report_scene_problem(const Component& component, std::string_view field,
                          std::string_view problem) {
    Engine& engine = component.engine();
    std::string line = engine.scenes().active_name() + ": object \"" +
                       component.game_object().path() + "\", component " +
                       std::string(component.type_name());
    if (!field.empty()) line += ", field " + std::string(field);
    line += ": " + std::string(problem);
    engine.log().line(line);
}

}  // namespace vandor
