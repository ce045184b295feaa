#pragma once

#include <string_view>

#include "platform/audio_clip.hpp"
#include "platform/handles.hpp"

namespace vandor {

class Component;

// Shows or hides the scene object that a required field of `owner` names. One that is not set,
// or gone, is logged with the scene, the owner's object and component and the field, and the
// caller goes on with its other steps.
void set_required_active(const Component& owner, std::string_view field, const ObjectRef& object,
                         bool active);

// The same for a field the scene may leave unassigned: without an object nothing happens.
void set_optional_active(const ObjectRef& object, bool active);

// Plays `clip` once on the audio source of the owner's own object. An empty clip plays nothing;
// an owner without an audio source is logged naming the field of the clip.
void play_once(const Component& owner, std::string_view field, const AudioClipRef& clip);

}  // namespace vandor
