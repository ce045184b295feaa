/*
 * Runs the change from cutscene to play. `start` finds the tagged objects and schedules the skip
 * control, and `update` keeps the play-time overlay hidden frame after frame. The ending goes
 * through `skipall`, called on contact with the "End" object or as a registered op, and `delay`
 * then finishes the job by placing the character. The names passed to `invoke` match ops
 * registered at the bottom, so rename them together.
 */
#include "mission/storyend.hpp"

#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics/contact.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "platform/scene_switches.hpp"
#include "session/game_dialog.hpp"

namespace vandor {

void storyend::start() {
    // The lookups replace whatever the scene assigned to `controls` and `hud`.
    controls = engine().find_with_tag("controls");
    set_required_active(*this, "controls", controls, false);
    hud = engine().find_with_tag("hud");
    invoke("Skipdelay", kSkipDelaySeconds);
}

void storyend::update() {
    // Anything that shows them while the story plays (the session controller's wait for the play
    // control, say) is undone on the next frame.
    if (Game_Dialog* dialogs = Game_Dialog::instance.get()) {
        set_optional_active(dialogs->RccCanvas, false);
        set_optional_active(dialogs->PauseBtn, false);
    }
    set_optional_active(hud, false);
}

void storyend::Skipdelay() {
    // The call is never cancelled: a story that ended in its first second offers no skip.
    if (ended_) return;
    Game_Dialog& dialogs = *Game_Dialog::instance;
    set_required_active(dialogs, "skipbtn", dialogs.skipbtn, true);
}

void storyend::on_trigger_enter(GameObject& other) {
    touched(other);
}

void storyend::on_collision_enter(const Collision& collision) {
    touched(collision.other);
}

// Trigger and solid contacts both come here, so the "End" object may have either kind of collider.
void storyend::touched(const GameObject& other) {
    engine().log().line("Collision is" + other.name());
    if (other.tag() == "End") skipall();
}

void storyend::skipall() {
    ended_ = true;
    set_required_active(*this, "player", player, true);
    // Switching the story off also stops this component's `update`, which would otherwise hide the
    // overlay, pause button and HUD again on the next frame.
    set_required_active(*this, "story", story, false);
    Game_Dialog& dialogs = *Game_Dialog::instance;
    set_required_active(dialogs, "RccCanvas", dialogs.RccCanvas, true);
    dialogs.offer_pause();
    set_required_active(*this, "controls", controls, true);
    set_optional_active(hud, true);
    set_required_active(*this, "gameplay", gameplay, true);
    set_required_active(dialogs, "skipbtn", dialogs.skipbtn, false);
    // `delay` falls due after the story has gone inactive, so the placement relies on the pending
    // call outlasting that.
    if (fpschar.get()) {
        engine().log().line("delay in skip button");
        invoke("delay", kPlaceCharacterSeconds);
    }
}

void storyend::delay() {
    GameObject* character = fpschar.get();
    if (!character) return;
    GameObject* root = player.get();
    GameObject* stand = standpos.get();
    if (!root || !stand) {
        // With both objects unset, the report names `player` alone.
        report_scene_problem(*this, root ? "standpos" : "player",
                             "no object is set; the story's character stays where it is");
        return;
    }
    // Reparented first, so that the stand's position and rotation are the last thing written to
    // the transform.
    character->set_parent(root);
    character->transform().set_position(stand->transform().position());
    character->transform().set_rotation(stand->transform().rotation());
}

void register_storyend() {
    TypeRegistry::global()
        .component<storyend>("storyend")
        .field("story", &storyend::story)
        .field("gameplay", &storyend::gameplay)
        .field("player", &storyend::player)
        .field("fpschar", &storyend::fpschar)
        .field("standpos", &storyend::standpos)
        .field("controls", &storyend::controls)
        .field("hud", &storyend::hud)
        .op("Skipdelay", &storyend::Skipdelay)
        .op("skipall", &storyend::skipall)
        .op("delay", &storyend::delay);
}

}  // namespace vandor
