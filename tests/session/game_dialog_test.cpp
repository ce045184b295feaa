#include <gtest/gtest.h>

#include "services/backends/engine_analytics.hpp"
#include "session/game_dialog.hpp"
#include "session_fixture.hpp"

namespace vandor::testing {
namespace {

// A required scene object left out is logged naming the scene, object, component and field;
// the dialog's other steps still run, so the level does not hang half-way into its result.
TEST_F(SessionTest, AMissingSceneObjectIsReportedAndTheDialogStillOpens) {
    play(3, [](json& scene) { component(scene, "Dialogs", "Game_Dialog").erase("PauseBtn"); });
    prefs->set_int("Tank1", 4);
    Game_Dialog::instance->Dia_Success();
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Dialogs\", component Game_Dialog, field PauseBtn: "
               "no object is set"));
    EXPECT_TRUE(active("Canvas/Dialogs/Success"));
    EXPECT_EQ(prefs->get_int("Tank1"), 5);
    EXPECT_FLOAT_EQ(engine->clock().time_scale(), Game_Dialog::kDialogTimeScale);
}

// A build without adverts has no advert facade: the advert calls are logged as failed and the
// level still settles behind the play control, and the failure dialog still opens.
TEST_F(SessionTest, AdvertsThatCannotBeShownDoNotStopTheLevel) {
    play(4, {}, false);
    run_game_seconds(0.5);
    EXPECT_EQ(engine->clock().time_scale(), 0.0f);
    EXPECT_TRUE(active("Canvas/PlayButton"));
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Session\", component Game_Manager: the advert "
               "calls failed: CorvelAdsManager.Instance is not set"));
    Game_Dialog::instance->Dia_Failed();
    EXPECT_TRUE(active("Canvas/Dialogs/Failed"));
    EXPECT_EQ(prefs->get_int("onfail"), 1);
}

// An error of the engine's analytics events that the facade passes on (its one repeat failed
// too) is logged; the failure dialog opens and counts all the same.
TEST_F(SessionTest, AnAnalyticsErrorDoesNotKeepTheFailureDialogShut) {
    play(4);
    EngineAnalytics::instance().configure({EngineAnalytics::kEverySend, AnalyticsResult::Ok});
    Game_Dialog::instance->Dia_Failed();
    EngineAnalytics::instance().configure({});
    const auto lines = memory->lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with(
            "Vandor_Scene: object \"Dialogs\", component Game_Dialog: an "
            "analytics event failed: ");
    }));
    EXPECT_TRUE(active("Canvas/Dialogs/Failed"));
    EXPECT_EQ(prefs->get_int("onfail"), 1);
}

}  // namespace
}  // namespace vandor::testing
