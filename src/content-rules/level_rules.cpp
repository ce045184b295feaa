/*
 * Checks that the levels of a scene can be played to their end, and that objective zones can be
 * entered. check_levels runs one LevelCheck for each level with objectives; that object builds a
 * LevelReach and weighs its zones and enemies against the level's objectives. run first finds the
 * furthest objective that play can reach, and the beat and kill target checks build on that
 * position. Problems are listed on the scene through LevelSource, and a rule that finds nothing
 * wrong stays silent.
 */
#include "content-rules/level_rules.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "content-rules/level_reach.hpp"
#include "content-rules/scene_walk.hpp"
#include "mission/level_definition.hpp"
#include "mission/levels_handler.hpp"
#include "mission/objective_trigger.hpp"
#include "platform/physics/collider.hpp"
#include "platform/reflection.hpp"

namespace vandor {

namespace {

bool calls_progressed(const UiEvent& event) {
    return std::any_of(event.calls.begin(), event.calls.end(), [](const UiCall& call) {
        return call.component == "LevelsHandler" && call.op == "Progressed";
    });
}

// A button, slider or scroll bar anywhere in the scene that completes the current objective.
bool progressed_by_a_control(const CheckedScene& scene) {
    bool found = false;
    for (GameObject* root : scene.roots())
        for_each_object(*root, [&](GameObject& o) {
            if (o.button() && calls_progressed(o.button()->on_click)) found = true;
            if (o.slider() && calls_progressed(o.slider()->on_value_changed)) found = true;
            if (o.scrollbar() && calls_progressed(o.scrollbar()->on_value_changed)) found = true;
        });
    return found;
}

// A beat with ThenProgress stands in for a zone only at the objective whose position equals its
// Progress: Progress 2 covers All[2].
bool beat_completes(const Level& level, std::size_t objective) {
    return std::any_of(level.Beats.begin(), level.Beats.end(), [&](const ScriptedBeat& beat) {
        return beat.ThenProgress && beat.Progress == static_cast<std::int32_t>(objective);
    });
}

// Where a level's problems are listed: on the LevelDefinition of the level file the scene was
// built with, or on the scene's own table of levels.
struct LevelSource {
    const GameObject& object;
    std::string component;
    std::string field;
};

// The type's name as scenes write it.
std::string type_name(ObjectiveTypes type) {
    if (const EnumInfo* names = TypeRegistry::global().find_enum(typeid(ObjectiveTypes)))
        for (const auto& [name, value] : names->values)
            if (value == static_cast<int>(type)) return name;
    // Reached when the enum is not registered or has no name for the value; the message then shows
    // the number.
    return std::to_string(static_cast<int>(type));
}

class LevelCheck {
  public:
    // Keeps references to the scene and to the sequencer's level, so both must outlive it. The
    // level is used as an index and its slot read without a test, so check_levels bounds it first.
    LevelCheck(const CheckedScene& scene, const LevelsHandler& sequencer, std::int32_t level,
               LevelSource source, bool control_progresses)
        : scene_(scene),
          source_(std::move(source)),
          level_(level),
          data_(sequencer.AllObjectives[static_cast<std::size_t>(level)]),
          mode_(level_slot(level)->mode),
          reach_(scene, sequencer, level),
          control_progresses_(control_progresses) {}

    void run() {
        const std::size_t furthest = furthest_objective();
        check_beats(furthest);
        check_kill_target(furthest);
        check_alive_at_once();
    }

  private:
    // Gives a path such as AllObjectives[2].All[1], or Level.All[1] for a scene with a
    // LevelDefinition.
    std::string field(std::size_t objective) const {
        return source_.field + ".All[" + std::to_string(objective) + "]";
    }
    void problem(const std::string& at, const std::string& text) const {
        scene_.problem(source_.object, source_.component, at, text);
    }

    bool completes_by_kills(std::size_t j) const {
        const Objective& objective = data_.All[j];
        if (objective.type != ObjectiveTypes::Kill) return false;
        // In mode 1 every ragdoll death restarts the first objective; only a single enemy's
        // death completes it first.
        return mode_ == GameMode::Second || (j == 0 && objective.AssociatedObjects.size() == 1);
    }

    // The position of the first objective that can never complete (the objective count when
    // all can), listing it.
    std::size_t furthest_objective() const {
        const std::vector<int>& zones = reach_.trigger_stages();
        std::vector<bool> used(zones.size(), false);
        // Any zone live by objective j serves every later one too, so which one it takes does
        // not matter.
        const auto take_zone = [&](std::size_t j) {
            // Each zone is spent once. With zones at stages -1 and 2 and no other help, objective
            // 0 takes the first, objective 1 finds the second not yet live, and the search ends at
            // 1 with 2 needed.
            for (std::size_t z = 0; z < zones.size(); ++z) {
                if (used[z] || zones[z] > static_cast<int>(j)) continue;
                used[z] = true;
                return true;
            }
            return false;
        };
        std::size_t needed = 0;
        for (std::size_t j = 0; j < data_.All.size(); ++j) {
            // Objectives that complete without a zone must be passed over before take_zone, or
            // they would use up zones the later ones need.
            if (completes_by_kills(j) || beat_completes(data_, j) || control_progresses_) continue;
            ++needed;
            if (take_zone(j)) continue;
            report_blocked(j, needed);
            return j;
        }
        return data_.All.size();
    }

    // Called only for an objective that no kill, beat or control completes, which is why the
    // message can say there are no such controls.
    void report_blocked(std::size_t j, std::size_t needed) const {
        const auto live =
            std::count_if(reach_.trigger_stages().begin(), reach_.trigger_stages().end(),
                          [&](int stage) { return stage <= static_cast<int>(j); });
        const std::string events =
            "each ObjectiveTrigger zone completes one objective, and the objectives up to it "
            "need " +
            std::to_string(needed) +
            (mode_ == GameMode::First
                 ? " (in mode 1 every objective, the first Kill one too, completes only by a "
                   "scene event)"
                 : "") +
            "; zones live in level " + std::to_string(level_) +
            " by then: " + std::to_string(live) +
            ", controls calling LevelsHandler.Progressed: none";
        const Objective& objective = data_.All[j];
        // A blocked Kill objective is shown at the one after it, which play never gets to; as the
        // last objective it gets no problem of its own here.
        if (objective.type != ObjectiveTypes::Kill)
            problem(field(j) + ".type", "this " + type_name(objective.type) +
                                            " objective can never complete: " + events);
        else if (j + 1 < data_.All.size())
            problem(field(j + 1), "never reached: objective " + std::to_string(j) +
                                      " never completes: " + events);
    }

    void check_beats(std::size_t furthest) const {
        // The set folds beats at the same Progress into one problem.
        std::set<std::int32_t> progresses;
        for (const ScriptedBeat& beat : data_.Beats)
            progresses.insert(beat.Progress == ScriptedBeat::kEveryStep ? 1 : beat.Progress);
        for (const std::int32_t p : progresses) {
            // With 4 objectives and the block at 1, beats at 0 and 1 pass, those at 2 to 4 are
            // reported and one at 5 is left out. A negative Progress turns into a huge number here
            // and is left out too.
            const auto progress = static_cast<std::size_t>(p);
            // A beat past the objective count is the level table's own problem.
            if (progress <= furthest || progress > data_.All.size()) continue;
            problem(source_.field + ".All", "the scripted beat at Progress " + std::to_string(p) +
                                                " never acts: objective " +
                                                std::to_string(furthest) + " can never complete");
        }
    }

    // Enemies whose kills count that the objectives up to `furthest` can bring.
    std::int64_t offered(std::size_t furthest) const {
        std::int64_t offered = 0;
        // kStart is tested first because -1 as an unsigned number would be far above furthest and
        // drop the enemies there from the start.
        for (const LevelReach::CountedEnemies& enemies : reach_.counted_enemies())
            if (enemies.stage == LevelReach::kStart ||
                static_cast<std::size_t>(enemies.stage) <= furthest)
                offered += enemies.count;
        return offered;
    }

    void check_alive_at_once() const {
        // The objective count lies above every objective's position, so enemies of all stages are
        // added, reached or not.
        const std::int64_t most = offered(data_.All.size());
        if (most <= LevelCounts::kAliveAtOnce) return;
        problem(source_.field + ".All",
                "up to " + std::to_string(most) +
                    " enemies whose kills count can be alive at "
                    "once in level " +
                    std::to_string(level_) +
                    " (from its objectives, spawners and the scene's own enemies); a level plays "
                    "with at most " +
                    std::to_string(LevelCounts::kAliveAtOnce) +
                    ", and its spawners wait while as many are alive");
    }

    void check_kill_target(std::size_t furthest) const {
        // front needs at least one objective; check_levels skips levels without any.
        const Objective& first = data_.All.front();
        if (first.type != ObjectiveTypes::Kill) return;
        // The number of associated objects is the kill target, and enemies that come only after a
        // blocked objective do not help to meet it. With 5 objects and 4 enemies in reach the
        // problem is listed; with 5 enemies it is not.
        const auto target = static_cast<std::int64_t>(first.AssociatedObjects.size());
        const std::int64_t offered = this->offered(furthest);
        if (offered >= target) return;
        problem(field(0) + ".AsociatedObjects",
                "the kill target is " + std::to_string(target) + ", but at most " +
                    std::to_string(offered) + " enemies whose kills count can appear in level " +
                    std::to_string(level_) +
                    " (from the objectives it reaches, spawners and the scene's own enemies), "
                    "so it cannot be won by kills");
    }

    const CheckedScene& scene_;
    LevelSource source_;
    std::int32_t level_;
    const Level& data_;
    GameMode mode_;
    LevelReach reach_;
    bool control_progresses_;
};

}  // namespace

// A missing Collider and one that is not a trigger give the same problem. LevelReach leaves such a
// zone out of its list, so it can also show up as a blocked objective in check_levels.
void check_zones(const CheckedScene& scene) {
    for_each_checked_object(scene, [&](GameObject& o) {
        if (!o.get_component<ObjectiveTrigger>()) return;
        if (const Collider* zone = o.get_component<Collider>(); !zone || !zone->is_trigger)
            scene.problem(o, "Collider", "is_trigger",
                          "the objective zone needs a trigger Collider on its object, or the "
                          "player can never enter it");
    });
}

void check_levels(const CheckedScene& scene) {
    const LevelsHandler* sequencer = find_in_scene<LevelsHandler>(scene);
    if (!sequencer) return;
    // Looked up once, since the scene's controls are the same for every level.
    const bool control_progresses = progressed_by_a_control(scene);
    const LevelDefinition* definition = find_in_scene<LevelDefinition>(scene);
    // Kept within both AllObjectives and kLevelCount, as LevelCheck tests neither the index nor
    // the slot.
    const std::size_t levels =
        std::min(sequencer->AllObjectives.size(), static_cast<std::size_t>(kLevelCount));
    for (std::size_t level = 0; level < levels; ++level) {
        if (sequencer->AllObjectives[level].All.empty()) continue;
        LevelSource source =
            definition ? LevelSource{definition->game_object(), "LevelDefinition", "Level"}
                       : LevelSource{sequencer->game_object(), "LevelsHandler",
                                     "AllObjectives[" + std::to_string(level) + "]"};
        LevelCheck(scene, *sequencer, static_cast<std::int32_t>(level), std::move(source),
                   control_progresses)
            .run();
    }
}

}  // namespace vandor
