/*
 * Gathers the registration of the platform's component types behind one call. It registers nothing
 * itself: each line hands over to a function declared in a header included above, so a module
 * whose function is not reached from here stays unknown to scenes and scripts.
 */
#include "platform/platform_types.hpp"

#include "platform/active_switch.hpp"
#include "platform/audio.hpp"
#include "platform/controls_page.hpp"
#include "platform/desktop_settings_controls.hpp"
#include "platform/key_shortcut.hpp"
#include "platform/particles/particle_emitter.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/render/render_types.hpp"
#include "platform/scale_tween.hpp"
#include "platform/scroll_view.hpp"
#include "platform/spin.hpp"
#include "platform/tween.hpp"

namespace vandor {

void register_platform_types() {
    register_audio_types();
    register_render_types();
    register_key_shortcut();
    register_particle_emitter();
    register_physics_types();
    register_desktop_settings_controls();
    register_controls_page();
    register_scale_tween();
    register_spin();
    register_move_tween();
    register_active_switch();
    register_scroll_view();
}

}  // namespace vandor
