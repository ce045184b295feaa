/*
 * Small helpers shared by the menu scripts, without state of their own. open_build_address builds
 * on the other two engine helpers: the reachability test comes first, then the setting lookup,
 * then the device call.
 */
#include "front-end/menu_effects.hpp"

#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace vandor {

bool network_reachable(const Engine& engine) {
    return engine.device().reachability() != Reachability::NotReachable;
}

void play_once(const Component& owner, const AudioClipRef& clip) {
    if (auto* source = owner.game_object().get_component<AudioSource>())
        source->play_one_shot(clip);
}

std::string build_setting_text(const Engine& engine, std::string_view setting) {
    const BuildSettings& build = engine.scenes().build();
    // Moves the string out of the optional. Only an absent setting reaches the log line below.
    if (auto text = build.setting_text(setting)) return *std::move(text);
    engine.log().line((build.folder / "build.json").string() + ": settings has no text \"" +
                      std::string(setting) + "\"");
    return "";
}

void open_build_address(Engine& engine, std::string_view setting) {
    // Tested before the lookup, so a tap while offline does not log a missing setting either.
    if (!network_reachable(engine)) return;
    const std::string address = build_setting_text(engine, setting);
    if (!address.empty()) engine.device().open_url(address);
}

}  // namespace vandor
