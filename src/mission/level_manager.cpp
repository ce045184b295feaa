/*
 * Keeps the kill count against a target taken from the sequencer, and pays coins for kills. Waking
 * activates one scenery root, starting loads the coins and publishes the instance, and the next
 * update copies a first target. When play starts, a listener calls levelStart(), which copies the
 * target again and shows it. Each reported kill then updates the display, asks the session for
 * success once the target is met, and pays the reward.
 */
#include "mission/level_manager.hpp"

#include "game-state/coin_protocol.hpp"
#include "mission/levels_handler.hpp"
#include "mission/storyend.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "platform/scene_switches.hpp"
#include "session/game_manager.hpp"
#include "session/play_start_listener.hpp"

namespace vandor {

void Level_Manager::awake() {
    totalcheck = true;
    // An empty list fails this test even for remainder 0. The sign is tested before the cast to an
    // unsigned type.
    if (remainder < 0 || static_cast<std::size_t>(remainder) >= ActiveLevels.size()) {
        engine().log().line(engine().scenes().active_name() + ": object \"" + game_object().path() +
                            "\", component Level_Manager, field ActiveLevels[" +
                            std::to_string(remainder) + "]: no such entry (the list has " +
                            std::to_string(ActiveLevels.size()) + "); no scenery is activated");
        return;
    }
    // An entry that exists but refers to no object is passed over without a message.
    if (GameObject* scenery = ActiveLevels[static_cast<std::size_t>(remainder)].get())
        scenery->set_active(true);
}

void Level_Manager::start() {
    // Loaded before the label is refreshed, so that it shows the stored balance.
    load_coins(engine().prefs());
    refresh_coin_label();
    totalcheck = true;
    // The result of the tag search replaces whatever the scene assigned to cutsceneobj.
    cutsceneobj = engine().find_with_tag("cutscene");
    // Published on starting, not on waking, so code that uses the instance must run after this.
    instance = this;
    engine().log().line("Level is " + std::to_string(remainder));
}

void Level_Manager::update() {
    if (!totalcheck) return;
    // Cleared first, so that a scene without a sequencer reports it once, not every frame.
    totalcheck = false;
    // One copy per request: enemies the sequencer counts later do not alter this target until
    // levelStart() or another totalcheck.
    totalenemies = LevelsHandler::instance->Enemies;
}

void Level_Manager::levelStart() {
    // Replaces the provisional target; kills counted before play started are kept and shown
    // against the new one.
    totalenemies = LevelsHandler::instance->Enemies;
    show_kills();
}

void Level_Manager::countKillEnemies() {
    // Saturating, so the count stops at the type's limit instead of overflowing.
    killEnemies = saturating_add(killEnemies, 1);
    show_kills();
    // With a target of 5, the fifth kill shows "5 / 5" and asks for success. A sixth makes the
    // count 6, shows "6 / 5", is set back to 5 and asks again.
    if (killEnemies >= totalenemies) {
        // The display keeps the count just shown until the next kill.
        killEnemies = totalenemies;
        if (Game_Manager* session = Game_Manager::instance.get())
            session->OnSuccessAfter(kSuccessDelaySeconds);
        else
            report_scene_problem(*this, "", "Game_Manager.instance is not set; no success dialog");
    }
    // Paid for every kill, including those past the target and those where no session was found.
    earn_coins(engine().prefs(), kKillReward);
    refresh_coin_label();
}

void Level_Manager::skipall() {
    GameObject* cutscene = cutsceneobj.get();
    // A missing object and an object without a storyend both end as null here; the report below
    // tells them apart by testing `cutscene` again.
    storyend* story = cutscene ? cutscene->get_component<storyend>() : nullptr;
    if (!story) {
        report_scene_problem(*this, "cutsceneobj",
                             cutscene ? "the object tagged \"cutscene\" has no storyend"
                                      : "no object tagged \"cutscene\"; there is nothing to skip");
        return;
    }
    story->skipall();
}

void Level_Manager::playSound() {
    play_once(*this, "clip", clip);
}

void Level_Manager::showStatement(std::int32_t currentLevel) {
    // Stays null for a level outside the three ranges, which then returns before the text is
    // looked up, so no missing-text problem is reported. Level 7 fails the first test and takes
    // the second statement.
    const char* statement = nullptr;
    if (currentLevel >= 0 && currentLevel <= 4)
        statement = kStatementLevels0To4;
    else if (currentLevel >= 5 && currentLevel <= 9)
        statement = kStatementLevels5To9;
    else if (currentLevel >= 10 && currentLevel <= 14)
        statement = kStatementLevels10To14;
    if (!statement) return;
    if (UiText* text = textStatement.get())
        text->text = statement;
    else
        report_scene_problem(*this, "textStatment", "no text is set; the statement is not shown");
}

// An unassigned label is skipped silently, as in show_kills(): the tally and payment work without
// a display.
void Level_Manager::refresh_coin_label() {
    if (UiText* label = coinsCount.get()) show_coins(*label);
}

void Level_Manager::show_kills() {
    if (UiText* label = texttarget.get())
        label->text = std::to_string(killEnemies) + " / " + std::to_string(totalenemies);
}

namespace {

// Play starts: the tally of the loaded scene fixes its target.
class TargetOnPlayStart final : public PlayStartListener {
  public:
    // Uses the instance that start() sets, so the tally must have started before play does.
    void play_started() override { Level_Manager::instance->levelStart(); }
};

}  // namespace

void register_level_manager() {
    // Static, so that the listener still exists when play starts, long after this function has
    // returned.
    static TargetOnPlayStart on_play_start;
    InstalledPlayStartListener::install(on_play_start);
    // The names "Inatance", "textStatment" and "showStatment" differ from the members they reach.
    // Scenes and calls by name depend on these spellings, so they must be kept.
    TypeRegistry::global()
        .component<Level_Manager>("Level_Manager")
        .static_field("Inatance", &Level_Manager::instance)
        .reset([] { Level_Manager::instance.reset(); })
        .field("ActiveLevels", &Level_Manager::ActiveLevels)
        .field("textStatment", &Level_Manager::textStatement)
        .field("texttarget", &Level_Manager::texttarget)
        .field("coinsCount", &Level_Manager::coinsCount)
        .field("clip", &Level_Manager::clip)
        .field("cutsceneobj", &Level_Manager::cutsceneobj)
        .field("remainder", &Level_Manager::remainder)
        .field("totalenemies", &Level_Manager::totalenemies)
        .field("killEnemies", &Level_Manager::killEnemies)
        .field("totalcheck", &Level_Manager::totalcheck)
        .op("levelStart", &Level_Manager::levelStart)
        .op("countKillEnemies", &Level_Manager::countKillEnemies)
        .op("skipall", &Level_Manager::skipall)
        .op("playSound", &Level_Manager::playSound)
        .op("showStatment", &Level_Manager::showStatement);
}

}  // namespace vandor
