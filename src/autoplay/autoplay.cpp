/*
 * Plays a range of levels by alternating one decision of the bot with one frame of the host. In
 * the gameplay scene a LevelPilot made on arrival decides; in any other scene the MenuPilot works
 * towards wanted_, the level due next. A finished level is recorded and printed, then wanted_
 * moves on and a button is tapped to leave. From that tap until the next arrival, leaving_ keeps
 * the bot still. The run ends when the range is done, a level is locked or lost too often, a
 * screen stalls or the game quits.
 */
#include "autoplay/autoplay.hpp"

#include <chrono>
#include <memory>
#include <ostream>

#include "autoplay/knowing_senses.hpp"
#include "autoplay/level_pilot.hpp"
#include "autoplay/menu_pilot.hpp"
#include "autoplay/play_record.hpp"
#include "autoplay/player_senses.hpp"
#include "game-state/global_script.hpp"
#include "mission/level_manager.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "script/script_host.hpp"

namespace vandor {

namespace {

constexpr const char* kGameplayScene = "Vandor_Scene";
// Tries of one level before the run gives up on it.
constexpr int kTries = 3;
// A screen on which nothing moves on for this long (simulated real time) stops the run.
constexpr double kStallSeconds = 900.0;
constexpr double kProgressEverySeconds = 0.2;

using WallClock = std::chrono::steady_clock;

double seconds_since(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// An index without a level slot matches no mode, not even that of another such index.
bool same_mode(int a, int b) {
    return level_slot(a) && level_slot(b) && level_slot(a)->mode == level_slot(b)->mode;
}

// One run of the bot: the screens it goes through and what it keeps of each level.
class Run {
  public:
    Run(ScriptHost& host, const AutoplayOptions& options, std::ostream& out)
        : host_(host), options_(options), out_(out), menus_(host.engine()) {
        wanted_ = options.from;
        // The range is half open and cut at the last level: with 20 levels, from 18 and levels 5
        // give end_ 20, so 2 levels are asked.
        end_ = std::min(options.from + options.levels, static_cast<int>(kLevelCount));
        summary_.asked = end_ - wanted_;
    }

    int play();

  private:
    bool new_screen();
    // One frame's look and act; false when the run is over.
    bool act();
    bool in_level();
    void arrive_in_level();
    // The bot's senses for a try of level `index`; the human bot's draws differ by level and try.
    std::unique_ptr<BotSenses> make_senses(int index) const;
    void finish_level(LevelRecord::Result result);
    void stop(const std::string& why);
    void show_progress();
    void clear_progress();

    // The host outlives the run. The engine is fetched from it again where it is needed, while
    // menus_ is tied to the one present at construction.
    ScriptHost& host_;
    AutoplayOptions options_;
    std::ostream& out_;
    MenuPilot menus_;
    std::unique_ptr<LevelPilot> level_;
    // The level due next; it moves on only when that level is won, and the run is complete when it
    // reaches end_.
    int wanted_ = 0;
    int end_ = 0;
    RunSummary summary_;
    // The screen: an object of the current scene, gone once the scene is replaced.
    ObjectRef screen_marker_;
    // In the engine's real time, like next_progress_, whereas level_started_game_ is in game time
    // and level_wall_start_ in the computer's own time.
    double screen_since_ = 0.0;
    // The level under way.
    LevelRecord record_;
    double level_started_game_ = 0.0;
    int coins_at_start_ = 0;
    WallClock::time_point level_wall_start_;
    // Set once a tap that leaves the level has landed. The old scene may stay for some frames
    // after it, and acting on its outcome again would count the level twice.
    bool leaving_ = false;
    bool progress_shown_ = false;
    double next_progress_ = 0.0;
    std::optional<std::string> stopped_;
};

int Run::play() {
    const auto start = WallClock::now();
    if (!host_.launch(std::nullopt)) {
        out_ << "autoplay: the game did not start\n";
        return 2;
    }
    DesktopSettings settings(host_.engine().prefs());
    // Read before the override, so that the player's own choice can be put back after the loop.
    const int chosen_difficulty = settings.stored(DesktopSetting::Difficulty);
    if (options_.difficulty) settings.set(DesktopSetting::Difficulty, *options_.difficulty);
    while (wanted_ < end_ && !stopped_) {
        // The bot decides before the frame runs, so its input is there for that frame. A false
        // answer ends the run without another frame.
        if (!act()) break;
        host_.frame();
        if (host_.device().quit_requested()) stop("the game quit");
        if (options_.progress) show_progress();
    }
    clear_progress();
    summary_.game_seconds = host_.engine().clock().time();
    summary_.wall_seconds = seconds_since(start);
    summary_.reward_coins = menus_.reward_coins();
    summary_.bought_weapon = menus_.bought_weapon();
    // The ways out of the loop all come through here, so a stopped run restores the difficulty
    // too.
    if (options_.difficulty) settings.set(DesktopSetting::Difficulty, chosen_difficulty);
    if (stopped_) out_ << "autoplay stopped: " << *stopped_ << "\n";
    out_ << format_summary(summary_) << "\n";
    host_.quit();
    return summary_.all_won() ? 0 : 1;
}

// True once per scene: the marker is a root that a scene load destroys, so the reference turns
// empty when the scene is replaced. Roots that survive loads are passed over, since they would
// hide the change. The stall time starts again here.
bool Run::new_screen() {
    if (screen_marker_) return false;
    for (GameObject* root : host_.engine().roots())
        if (!root->survives_loads()) {
            screen_marker_ = root;
            break;
        }
    screen_since_ = host_.engine().clock().real_time();
    return true;
}

bool Run::act() {
    Engine& engine = host_.engine();
    const bool arrived = new_screen();
    // Counts from the arrival on this screen, whatever the bot does there, so a single try of a
    // level has to end within 900 seconds too.
    if (engine.clock().real_time() - screen_since_ > kStallSeconds) {
        stop("nothing moved on in " + engine.scenes().active_name() + " for " +
             std::to_string(static_cast<int>(kStallSeconds)) + " s");
        return false;
    }
    if (engine.scenes().active_name() == kGameplayScene) {
        if (arrived) arrive_in_level();
        return in_level();
    }
    if (arrived) menus_.new_visit();
    // A returned text is a reason why the wanted level cannot be reached. The level is then
    // recorded as locked with no tries, and the run stops there, as later levels are played in
    // order.
    if (auto problem = menus_.step(wanted_)) {
        record_ = LevelRecord{};
        record_.index = wanted_;
        record_.result = LevelRecord::Result::Locked;
        record_.tries = 0;
        finish_level(LevelRecord::Result::Locked);
        stop(*problem);
        return false;
    }
    return true;
}

void Run::arrive_in_level() {
    Engine& engine = host_.engine();
    const int index = Global_Script::CurrLevelIndex;
    // The same level reached through the restart tap goes on with its record and its wall clock.
    // The game time and coins below start afresh for each try, so a level won on its second try
    // reports wall seconds for both tries but game seconds and coins for the second alone.
    const bool retry = record_.index == index && record_.tries > 0 && leaving_;
    if (!retry) {
        record_ = LevelRecord{};
        record_.index = index;
        level_wall_start_ = WallClock::now();
    }
    leaving_ = false;
    level_started_game_ = engine.clock().time();
    coins_at_start_ = engine.prefs().get_int("Coins");
    // Odd levels let their story play; even ones skip it.
    level_ = std::make_unique<LevelPilot>(engine, index % 2 == 1, make_senses(index));
}

std::unique_ptr<BotSenses> Run::make_senses(int index) const {
    Engine& engine = host_.engine();
    if (options_.bot == BotKind::Knowing) return std::make_unique<KnowingSenses>(engine);
    // Gives each level and try a number of its own while tries stays within 0 to kTries: level 2,
    // try 1 is 2 * 4 + 1 = 9, and level 3, try 1 is 13. The factor on the seed is far larger than
    // these numbers, so neighbouring seeds do not share draws. The same options therefore repeat
    // the same seeds.
    const auto level_try = static_cast<std::uint64_t>(index * (kTries + 1) + record_.tries);
    return std::make_unique<PlayerSenses>(engine, options_.seed * 1000003ULL + level_try);
}

bool Run::in_level() {
    if (leaving_ || !level_) return true;
    const LevelPilot::Outcome outcome = level_->step();
    if (outcome == LevelPilot::Outcome::Playing) return true;
    if (record_.index != wanted_) {
        // Not the level the bot is after (a next that went further): back to the menus.
        leaving_ = Finger(host_.engine()).tap("Game_Manager", "OnTapMain");
        return true;
    }
    Finger finger(host_.engine());
    if (outcome == LevelPilot::Outcome::Lost && record_.tries < kTries) {
        // The try is counted only when the tap lands; until then the lost outcome brings the bot
        // back here each frame.
        if (finger.tap("Game_Manager", "OnTapRestart")) {
            ++record_.tries;
            leaving_ = true;
        }
        return true;
    }
    const bool won = outcome == LevelPilot::Outcome::Won;
    finish_level(won ? LevelRecord::Result::Won : LevelRecord::Result::Lost);
    if (!won) {
        stop("level " + std::to_string(record_.index) + " was lost " + std::to_string(kTries) +
             " times");
        return false;
    }
    // Moved on before the tap below: should that tap fail, record_.index no longer equals wanted_,
    // so the next frame goes to the menus instead of recording this level again.
    ++wanted_;
    if (wanted_ >= end_) return false;
    // Next plays the following level of the same mode; another mode starts from the menus.
    const bool next = same_mode(wanted_, record_.index) && wanted_ == record_.index + 1;
    leaving_ = finger.tap("Game_Manager", next ? "OnTapNext" : "OnTapMain");
    return true;
}

void Run::finish_level(LevelRecord::Result result) {
    Engine& engine = host_.engine();
    record_.result = result;
    // A locked level was never entered, so there is nothing to measure, and the start values may
    // belong to an earlier level.
    if (result != LevelRecord::Result::Locked) {
        if (const Level_Manager* tally = Level_Manager::instance.get())
            record_.kills = tally->killEnemies;
        // The change in the stored balance since this try began: 120 at the start and 170 now give
        // 50. Coins spent meanwhile would lower it.
        record_.coins = engine.prefs().get_int("Coins") - coins_at_start_;
        record_.game_seconds = engine.clock().time() - level_started_game_;
        record_.wall_seconds = seconds_since(level_wall_start_);
        record_.watched_cutscene = level_ && level_->watched();
    }
    summary_.levels.push_back(record_);
    // The progress line has no line end, so it is wiped first; otherwise the level's line would be
    // written onto it.
    clear_progress();
    out_ << format_level_line(record_) << std::endl;
}

void Run::stop(const std::string& why) {
    // The first reason is kept, as a later one may only follow from it.
    if (!stopped_) stopped_ = why;
}

void Run::show_progress() {
    const Engine& engine = host_.engine();
    const double now = engine.clock().real_time();
    if (now < next_progress_) return;
    next_progress_ = now + kProgressEverySeconds;
    // Starting from level 5 with 5 levels asked, wanted_ 7 reads "level 7 (3 of 5)".
    std::string line = "level " + std::to_string(wanted_) + " (" +
                       std::to_string(wanted_ - options_.from + 1) + " of " +
                       std::to_string(summary_.asked) + "): " + engine.scenes().active_name();
    if (const Level_Manager* tally = Level_Manager::instance.get();
        tally && engine.scenes().active_name() == kGameplayScene)
        line += ", kills " + std::to_string(tally->killEnemies) + " / " +
                std::to_string(tally->totalenemies);
    // Goes back to the start of the terminal line and erases it, so a shorter text leaves no
    // remains of a longer one.
    out_ << "\r\033[K" << line << std::flush;
    progress_shown_ = true;
}

void Run::clear_progress() {
    if (!progress_shown_) return;
    out_ << "\r\033[K" << std::flush;
    progress_shown_ = false;
}

}  // namespace

int run_autoplay(ScriptHost& host, const AutoplayOptions& options, std::ostream& out) {
    Run run(host, options, out);
    return run.play();
}

}  // namespace vandor
