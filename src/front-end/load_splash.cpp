/*
 * Decides from a stored flag whether the consent notice stays open or is skipped, then leads to
 * the main menu. Both the skipped notice and the button go through MainMenu, so the delay applies
 * either way.
 */
#include "front-end/load_splash.hpp"

#include "front-end/menu_effects.hpp"
#include "game-state/pref_keys.hpp"
#include "game-state/scene_table.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void LoadSplash::start() {
    engine().clock().set_time_scale(1.0f);
    if (engine().prefs().get_int(pref_keys::kConsent) == 1) return MainMenu();
    engine().prefs().set_int(pref_keys::kConsent, 1);
}

void LoadSplash::MainMenu() {
    if (GameObject* panel = consent.get()) panel->set_active(false);
    // The string has to match the operation name registered below, so rename both together.
    invoke("NextScene", kMainMenuDelay);
}

void LoadSplash::PrivacyPolicy() {
    open_build_address(engine(), "privacyPolicyAddress");
}

void LoadSplash::NextScene() {
    engine().scenes().load(scene_table::kMainMenuPosition);
}

void register_load_splash() {
    TypeRegistry::global()
        .component<LoadSplash>("LoadSplash")
        .field("consent", &LoadSplash::consent)
        .op("MainMenu", &LoadSplash::MainMenu)
        .op("PrivacyPolicy", &LoadSplash::PrivacyPolicy)
        .op("NextScene", &LoadSplash::NextScene);
}

}  // namespace vandor
