#include "platform/platform_types.hpp"

#include "platform/audio.hpp"
#include "platform/desktop_settings_controls.hpp"
#include "platform/key_shortcut.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/render_types.hpp"

namespace vandor {

void register_platform_types() {
    register_audio_types();
    register_render_types();
    register_key_shortcut();
    register_rigidbody();
    register_desktop_settings_controls();
}

}  // namespace vandor
