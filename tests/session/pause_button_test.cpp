/*
 * Drives a freshly loaded gameplay scene through short scripted sequences of pauses, deaths,
 * dialogs and kill cameras, and checks whether the pause button and the pause dialog end up
 * active. Small lambdas wrap the manager and dialog calls, so a table row is just a list of steps
 * and the expected outcome. The loop reloads the scene for each row, starts play, runs the steps
 * in order and compares only the final state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fps-kit/player_damage.hpp"
#include "session/game_dialog.hpp"
#include "session/game_manager.hpp"
#include "session_fixture.hpp"

namespace vandor::testing {
namespace {

// The pause button (and with it its Escape shortcut, which reaches only a shown button) is
// offered while play runs, and never over a result dialog or once the level's end is under way:
// a pause there would open over the result, and its resume would bring the button back under it.
TEST_F(SessionTest, ThePauseButtonShowsOnlyWhilePlayRuns) {
    using Step = std::function<void()>;
    // Looked up at each call rather than kept, because every row loads the scene again and a
    // pointer from an earlier row could be stale.
    const auto manager = [] { return Game_Manager::instance.get(); };
    const auto dialogs = [] { return Game_Dialog::instance.get(); };
    const Step pause = [&] { manager()->OnTapPause(); };
    const Step resume = [&] { manager()->OnTapResume(); };
    const Step player_dies = [&] { component_at<PlayerDamage>("Player").take_damage(1000.0f); };
    // Waits in game time, since the failure dialog follows the death by a delay; the helper gives
    // up after 100000 frames if the clock does not get there.
    const Step failure_opens = [&] { run_game_seconds(PlayerDamage::kFailureDialogDelaySeconds); };
    const Step failure = [&] { dialogs()->Dia_Failed(); };
    const Step success = [&] { dialogs()->Dia_Success(); };
    const Step time_up = [&] { dialogs()->Dia_TimesUp(); };
    const Step commercial_break = [&] { dialogs()->Dia_CommercialBreak(); };
    const Step break_closes = [&] { manager()->closeCAdds(); };
    const Step kill_camera_on = [&] { dialogs()->hold_pause(true); };
    const Step kill_camera_off = [&] { dialogs()->hold_pause(false); };
    // For example, {pause, failure, resume} expects false, false: the resume must not bring the
    // button back under the failure dialog.
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool pause_button;
        bool pause_dialog;
    } cases[] = {
        {"a pause and its resume in play", {pause, resume}, true, false},
        {"the pause dialog open", {pause}, false, true},
        {"the player dies", {player_dies}, false, false},
        {"the failure opens over a pause", {pause, player_dies, failure_opens}, false, false},
        {"resumed under the failure dialog", {pause, failure, resume}, false, false},
        {"a scheduled success opens over a pause", {pause, success, resume}, false, false},
        {"the time-up dialog, then the Resume button's bookkeeping",
         {time_up, [&] { dialogs()->Btn_Resume(); }},
         false,
         false},
        {"a commercial break closed in play", {commercial_break, break_closes}, true, false},
        {"a commercial break closed over the failure",
         {commercial_break, failure, break_closes},
         false,
         false},
        {"the time runs out", {[&] { manager()->OnFailAfter(5.0f); }}, false, false},
        {"a success requested", {[&] { manager()->OnSuccessAfter(3.0f); }}, false, false},
        {"a kill camera runs", {kill_camera_on}, false, false},
        {"a kill camera ends and play goes on", {kill_camera_on, kill_camera_off}, true, false},
        {"a kill camera ends over the success",
         {kill_camera_on, [&] { manager()->OnSuccessAfter(3.0f); }, kill_camera_off},
         false,
         false},
        {"a second release changes nothing",
         {kill_camera_on, kill_camera_off, pause, kill_camera_off},
         false,
         true},
    };
    for (const auto& c : cases) {
        // All rows share the same checks, so the trace is what names the failing one.
        SCOPED_TRACE(c.name);
        play(4, [](json& scene) {
            for (json& object : scene["objects"])
                if (object["name"] == "Story") object["active"] = false;  // no cutscene
        });
        run_game_seconds(Game_Manager::kSettleSeconds);
        manager()->StartGame();
        frames(1);
        // Without this, rows that expect a hidden button would pass even if it had never been
        // shown.
        ASSERT_TRUE(active("Canvas/PauseButton")) << "in play";
        for (const Step& step : c.steps) {
            step();
            // Gives the scene a frame to react, so that no two steps fall in the same frame.
            frames(1);
        }
        // A missing object throws in the lookup instead of passing as hidden.
        EXPECT_EQ(active("Canvas/PauseButton"), c.pause_button);
        EXPECT_EQ(active("Canvas/Dialogs/Paused"), c.pause_dialog);
    }
}

}  // namespace
}  // namespace vandor::testing
