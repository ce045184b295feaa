/*
 * Switches scene objects and plays sounds for components whose references may be unset or already
 * gone, turning such a gap into a logged scene problem or a quiet no-op instead of a null access.
 */
#include "platform/scene_switches.hpp"

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

void set_required_active(const Component& owner, std::string_view field, const ObjectRef& object,
                         bool active) {
    if (GameObject* o = object.get())
        o->set_active(active);
    else
        report_scene_problem(owner, field,
                             object.assigned() ? "the object is gone" : "no object is set");
}

void set_optional_active(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->set_active(active);
}

void play_once(const Component& owner, std::string_view field, const AudioClipRef& clip) {
    // Comes before the source lookup, so an owner with neither a clip nor an AudioSource logs
    // nothing.
    if (!clip) return;
    if (auto* source = owner.game_object().get_component<AudioSource>())
        source->play_one_shot(clip);
    else
        report_scene_problem(owner, field, "the object has no AudioSource to play it on");
}

}  // namespace vandor
