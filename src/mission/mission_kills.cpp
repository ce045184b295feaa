/*
 * Passes the kit's kill reports on to the mission: one listener without fields of its own turns
 * each report into calls on the target finder, the tallies, the sequencer and the coin store.
 * Receivers are looked up at the moment of the report, so a scene lacking one loses that part and
 * the rest still runs. Progress through an objective's enemies lives in the static counters of
 * LevelsHandler, which outlast a single report.
 */
#include "mission/mission_kills.hpp"

#include <string>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/kill_listener.hpp"
#include "game-state/coin_protocol.hpp"
#include "game-state/level_index.hpp"
#include "mission/enemies_finder.hpp"
#include "mission/level_figures.hpp"
#include "mission/level_manager.hpp"
#include "mission/levels_handler.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace vandor {

namespace {

class MissionKills final : public KillListener {
  public:
    void enemy_appeared(EnemyDamage& enemy) override {
        if (EnemiesFinder* finder = EnemiesFinder::Instance())
            finder->AddEnemy(enemy.game_object());
    }

    void kill_counted(const Kill& kill) override {
        if (LevelFigures* figures = LevelFigures::instance.get()) figures->count_kill();
        if (Level_Manager* tally = Level_Manager::instance.get())
            tally->countKillEnemies();
        else
            kill.victim.report("Level_Manager.Inatance is not set; the kill is not counted");
    }

    void enemy_killed(const Kill& kill) override {
        if (LevelsHandler* sequencer = LevelsHandler::instance.get())
            sequencer->EnemyKilled();
        else
            kill.victim.report(
                "LevelsHandler.instance is not set; the objectives do not hear of the death");
        if (EnemiesFinder* finder = EnemiesFinder::Instance())
            finder->RemoveThisEnemy(kill.victim.game_object());
    }

    void ragdoll_settled(EnemyDamage& enemy) override {
        // Tested before the counter goes up below: with countEnemies at 3 it first holds when
        // enemiesCheck is 2, on the third ragdoll.
        if (LevelsHandler::enemiesCheck >= LevelsHandler::countEnemies - 1)
            enemy.start_kill_camera();
        Engine& engine = enemy.engine();
        if (!mode_chosen(engine.prefs(), GameMode::First)) return;
        LevelsHandler::enemiesCheck += 1;
        if (LevelsHandler* sequencer = LevelsHandler::instance.get())
            sequencer->InitObjectiveMech();
        else
            enemy.report("LevelsHandler.instance is not set; no next enemy is placed");
        engine.log().line(std::to_string(LevelsHandler::enemiesCheck));
        engine.log().line(std::to_string(LevelsHandler::countEnemies));
    }

    void head_shot(EnemyDamage& enemy, const Hit&) override {
        if (LevelFigures* figures = LevelFigures::instance.get()) figures->count_head_shot();
        // Paid whether or not a Level_Manager exists, and before the label is refreshed.
        earn_coins(enemy.engine().prefs(), kHeadShotReward);
        if (Level_Manager* tally = Level_Manager::instance.get()) tally->refresh_coin_label();
    }
};

}  // namespace

void install_mission_kills() {
    // Static, so the listener outlives this call, and a repeated call installs the same object.
    static MissionKills kills;
    InstalledKillListener::install(kills);
}

}  // namespace vandor
