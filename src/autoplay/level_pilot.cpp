#include "autoplay/level_pilot.hpp"

#include "autoplay/screen.hpp"
#include "mission/level_manager.hpp"
#include "session/game_dialog.hpp"

namespace vandor {

namespace {

// The level's story is under way: the object the tally found tagged "cutscene" is still live.
bool cutscene_playing() {
    const Level_Manager* tally = Level_Manager::instance.get();
    const GameObject* story = tally ? tally->cutsceneobj.get() : nullptr;
    return story && story->active_in_hierarchy();
}

}  // namespace

LevelPilot::Outcome LevelPilot::step() {
    if (finger_.close_advert()) return Outcome::Playing;
    const Game_Dialog* dialogs = Game_Dialog::instance.get();
    if (!dialogs) return Outcome::Playing;
    if (shows(dialogs->successPanel)) return Outcome::Won;
    if (shows(dialogs->failedPanel)) return Outcome::Lost;
    if (shows(dialogs->pausedPanel)) {
        finger_.tap("Game_Manager", "OnTapResume");
        return Outcome::Playing;
    }
    if (finger_.tap("Game_Manager", "closeCAdds")) return Outcome::Playing;

    const double now = engine_.clock().time();
    // A level without a story is played at once: there is nothing to watch or skip.
    if (cutscene_playing() && finger_.find("Level_Manager", "skipall")) {
        if (!skip_seen_at_) skip_seen_at_ = now;
        if (!watch_ || now - *skip_seen_at_ >= kWatchSeconds) {
            skipped_ = finger_.tap("Level_Manager", "skipall");
            return Outcome::Playing;
        }
    } else if (skip_seen_at_ && !skipped_) {
        // The skip control went away untouched: the story reached its end.
        watched_ = true;
    }
    if (finger_.tap("Game_Manager", "StartGame")) {
        play_tapped_ = true;
        return Outcome::Playing;
    }
    // Like a player, it does nothing in the moment before the play control shows, even where
    // the player's body is already live.
    if (play_tapped_) gunner_.step();
    return Outcome::Playing;
}

}  // namespace vandor
