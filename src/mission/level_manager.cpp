#include "mission/level_manager.hpp"

#include "game-state/coin_protocol.hpp"
#include "mission/levels_handler.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void Level_Manager::awake() {
    totalcheck = true;
    if (remainder < 0 || static_cast<std::size_t>(remainder) >= ActiveLevels.size()) {
        engine().log().line(engine().scenes().active_name() + ": object \"" + game_object().path() +
                            "\", component Level_Manager, field ActiveLevels[" +
                            std::to_string(remainder) + "]: no such entry (the list has " +
                            std::to_string(ActiveLevels.size()) + "); no scenery is activated");
        return;
    }
    if (GameObject* scenery = ActiveLevels[static_cast<std::size_t>(remainder)].get())
        scenery->set_active(true);
}

void Level_Manager::start() {
    load_coins(engine().prefs());
    refresh_coin_label();
    totalcheck = true;
    cutsceneobj = engine().find_with_tag("cutscene");
    Inatance = this;
    engine().log().line("Level is " + std::to_string(remainder));
}

void Level_Manager::update() {
    if (!totalcheck) return;
    // Cleared first, so that a scene without a sequencer reports it once, not every frame.
    totalcheck = false;
    totalenemies = LevelsHandler::instance->Enemies;
}

void Level_Manager::levelStart() {
    totalenemies = LevelsHandler::instance->Enemies;
    show_kills();
}

void Level_Manager::countKillEnemies() {
    // Counting, paying and the success request need the session controller and arrive with it;
    // until then a ragdoll kill reaches the tally and changes nothing.
}

void Level_Manager::refresh_coin_label() {
    if (UiText* label = coinsCount.get()) show_coins(*label);
}

void Level_Manager::show_kills() {
    if (UiText* label = texttarget.get())
        label->text = std::to_string(killEnemies) + " / " + std::to_string(totalenemies);
}

void register_level_manager() {
    TypeRegistry::global()
        .component<Level_Manager>("Level_Manager")
        .static_field("Inatance", &Level_Manager::Inatance)
        .reset([] { Level_Manager::Inatance.reset(); })
        .field("ActiveLevels", &Level_Manager::ActiveLevels)
        .field("textStatment", &Level_Manager::textStatment)
        .field("texttarget", &Level_Manager::texttarget)
        .field("coinsCount", &Level_Manager::coinsCount)
        .field("clip", &Level_Manager::clip)
        .field("cutsceneobj", &Level_Manager::cutsceneobj)
        .field("remainder", &Level_Manager::remainder)
        .field("totalenemies", &Level_Manager::totalenemies)
        .field("killEnemies", &Level_Manager::killEnemies)
        .field("totalcheck", &Level_Manager::totalcheck)
        .op("levelStart", &Level_Manager::levelStart)
        .op("countKillEnemies", &Level_Manager::countKillEnemies);
}

}  // namespace vandor
