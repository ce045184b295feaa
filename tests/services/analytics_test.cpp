/*
 * Checks the static senders of FireBaseCustomAnalytics and CustomAnalytics by what they leave in
 * two shared records: the events accepted by EventLog::global() and the lines of the test's
 * in-memory log. The table tests clear the event log and note the length of the line log before
 * each send, so a row sees its own output alone. Failure tests first reconfigure the singleton
 * back ends, which the fixture puts back to defaults around each test. The closing tests cover the
 * consent value, a static field in front of the stored preference that outlives a single call.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/reflection.hpp"
#include "services/custom_analytics.hpp"
#include "services/fire_base_custom_analytics.hpp"
#include "services_fixture.hpp"

namespace vandor::testing {
namespace {

using FB = FireBaseCustomAnalytics;

class AnalyticsTest : public ServicesTest {
  protected:
    // The base constructor resets the service before this body runs, so collection has to be
    // switched on here, after that reset.
    AnalyticsTest() { AnalyticsService::instance().set_analytics_collection_enabled(true); }
};

struct ServiceCase {
    const char* call;
    std::function<void()> send;
    std::string event;
    std::vector<std::string> lines;  // everything logged by the call, in order
};

// Blanks are replaced in some calls only: "Level 3" stays as it is in logLevelStarted but becomes
// Level_3 in logLevelFailed. Each blank gives one underscore, so " 7 " turns into
// level_completed__7_, the first underscore being the prefix's own. In the three-argument
// completion "Mid Town" is changed while "4 b" is not.
TEST_F(AnalyticsTest, ServiceEventNamesAndLogLines) {
    const std::vector<ServiceCase> cases = {
        {"logLevelStarted keeps blanks and logs without the trailing _",
         [] { FB::logLevelStarted("Level 3"); },
         "level_started_Level 3",
         {"level  Level 3", "Analytics: level_startedLevel 3",
          "Analytics: logLevelStarted:Level 3"}},
        {"logLevelSelection",
         [] { FB::logLevelSelection("12"); },
         "level_selection_12",
         {"level  12", "Analytics: level_selection12", "Analytics: logLevelSelection:12"}},
        {"logGunSelection",
         [] { FB::logGunSelection("3"); },
         "Gun_Selected_3",
         {"level  3", "Analytics: Gun_Selected3", "Analytics: logGunSelected:3"}},
        {"logNotificationOpened",
         [] { FB::logNotificationOpened("a b"); },
         "Open_a b",
         {"level  a b", "Analytics: Open_a b"}},
        {"logLevelFailed replaces blanks",
         [] { FB::logLevelFailed("Level 3"); },
         "level_failed_Level_3",
         {"Analytics: level_failed_Level_3"}},
        {"an empty level gives the bare prefix, with a capital P",
         [] { FB::logLevelPaused(""); },
         "level_Paused_",
         {"Analytics: level_Paused_"}},
        {"logLevelCompleted",
         [] { FB::logLevelCompleted(" 7 "); },
         "level_completed__7_",
         {"Analytics: level_completed__7_"}},
        {"three-argument start ignores world",
         [] { FB::logLevelStarted("W", "Mid Town", "4"); },
         "level_started_Mid_Town_4",
         {"Analytics: level_startedMid_Town_4"}},
        {"three-argument failure names world in its second line",
         [] { FB::logLevelFailed("W", "Mid Town", "4"); },
         "level_failed_Mid_Town_4",
         {"Analytics: level_failed_Mid_Town_4", "Analytics: logLevelFailed:W:Mid_Town:4"}},
        {"three-argument completion keeps the blanks of levelNo",
         [] { FB::logLevelCompleted("W", "Mid Town", "4 b"); },
         "level_completed_Mid_Town_4 b",
         {"Analytics: level_completed_Mid_Town_4 b"}},
        {"logDesignEvent",
         [] { FB::logDesignEvent("boss down"); },
         "boss_down",
         {"Analytics: boss_down"}},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.call);
        EventLog::global().clear();
        // The line log keeps growing through the test, so a mark is taken instead of clearing it.
        const std::size_t mark = memory->size();
        c.send();
        // Comparing whole vectors also fails a row that sends no event, or a second one.
        EXPECT_EQ(events(AnalyticsBackend::Service), std::vector<std::string>{c.event});
        EXPECT_EQ(lines_since(mark), c.lines);
    }
}

TEST_F(AnalyticsTest, EngineEventNamesCarryTheNumberAndNoParameterSet) {
    // Numbers follow the prefix with no separator, so -1 gives Selected_Level-1. Text passes
    // unchanged: "boss down" keeps its blank here, while logDesignEvent sends boss_down. The last
    // row writes the lowest 32-bit value as a subtraction because 2147483648 does not fit an int.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { CustomAnalytics::CustomEventModified("boss down"); }, "boss down"},
        {[] { CustomAnalytics::MainMenu("MainMenu"); }, "MainMenu"},
        {[] { CustomAnalytics::GunSelection(3); }, "Selected_Gun3"},
        {[] { CustomAnalytics::ModeSelection(2); }, "Selected_Mode2"},
        {[] { CustomAnalytics::LevelSelection(-1); }, "Selected_Level-1"},
        {[] { CustomAnalytics::LevelStarted(0); }, "Started_Level0"},
        {[] { CustomAnalytics::LevelPause(19); }, "Paused_Level19"},
        {[] { CustomAnalytics::LevelResume(4); }, "Resumed_Level4"},
        {[] { CustomAnalytics::LevelFail(10); }, "Failed_Level10"},
        {[] { CustomAnalytics::LevelComplete(9); }, "Completed_Level9"},
        {[] { CustomAnalytics::Restart(5); }, "Restarted_Level5"},
        {[] { CustomAnalytics::NextLevel(-2147483647 - 1); }, "Next_Level-2147483648"},
    };
    for (const auto& [send, name] : cases) {
        SCOPED_TRACE(name);
        EventLog::global().clear();
        const std::size_t mark = memory->size();
        send();
        // Taken without filtering by back end, so a stray event sent to the service would raise
        // the count to two.
        const auto accepted = EventLog::global().events();
        // Must stop the test on a wrong count, since the lines below index the first element.
        ASSERT_EQ(accepted.size(), 1u);
        EXPECT_EQ(accepted[0].backend, AnalyticsBackend::Engine);
        EXPECT_EQ(accepted[0].name, name);
        EXPECT_FALSE(accepted[0].with_parameters);
        EXPECT_EQ(lines_since(mark), std::vector<std::string>{"Analytics Work"});
    }
}

// Shows where the error cuts each call short. "level  4" is written before the send and stays,
// while the error line takes the place of the two lines that normally follow. The three-argument
// failure writes nothing before its send, so the error is its only line. Neither call lets the
// error out to the caller.
TEST_F(AnalyticsTest, AFailingServiceIsLoggedAndTheRestOfTheLinesDropped) {
    AnalyticsService::instance().configure({.failing = true});
    const std::size_t mark = memory->size();
    FB::logLevelStarted("4");
    FB::logLevelFailed("W", "x", "1");
    EXPECT_EQ(
        lines_since(mark),
        (std::vector<std::string>{
            "level  4", "Analytics: Error in Analytics: the analytics service cannot be reached",
            "Analytics: Error in Analytics: the analytics service cannot be reached"}));
    EXPECT_TRUE(events(AnalyticsBackend::Service).empty());
}

// The first send throws and the repeat gets the configured answer. The log then holds the name of
// that answer instead of "Analytics Work". A repeat that returns TooManyRequests has not thrown,
// yet no event is accepted.
TEST_F(AnalyticsTest, AFailedEngineSendIsRepeatedOnceAndItsResultNamed) {
    struct Case {
        AnalyticsResult answer;
        const char* logged;
        std::size_t accepted;
    };
    for (const Case& c : {Case{AnalyticsResult::Ok, "Ok", 1},
                          Case{AnalyticsResult::TooManyRequests, "TooManyRequests", 0}}) {
        SCOPED_TRACE(c.logged);
        EventLog::global().clear();
        // Set again in each row because the row before has used up its one throw.
        EngineAnalytics::instance().configure({.sends_that_throw = 1, .answer = c.answer});
        const std::size_t mark = memory->size();
        CustomAnalytics::LevelPause(3);
        EXPECT_EQ(lines_since(mark), std::vector<std::string>{c.logged});
        EXPECT_EQ(events(AnalyticsBackend::Engine).size(), c.accepted);
    }
}

// Only the unguarded repeat can fail the caller; the engine's guard logs it and play goes on.
TEST_F(AnalyticsTest, AnErrorOfTheRepeatReachesTheFrameGuardNotTheGame) {
    launch({{"Menu",
             R"({"objects": [{"name": "Hud", "components": [{"type": "CustomAnalytics"}]}]})"}},
           nlohmann::json::object());
    frames(1);
    Component& hud = *engine->find_path("Hud")->components().front();
    // Operations are found by name and argument kind together, so the kind has to match the text
    // passed in the call below.
    const OperationInfo* op = TypeRegistry::global()
                                  .find("CustomAnalytics")
                                  ->operation("CustomEventModified", ArgKind::Text);
    ASSERT_NE(op, nullptr);

    // Two throws are needed: the first send takes one and its repeat the other. With a single
    // throw the repeat would succeed and nothing would reach the guard.
    EngineAnalytics::instance().configure({.sends_that_throw = 2});
    EXPECT_NO_THROW(engine->call(hud, *op, Arg{std::string("boss down")}));
    EXPECT_TRUE(logged(
        "Exception in Hud CustomAnalytics.CustomEventModified: the engine's analytics events broke "
        "down sending \"boss down\""));
    EXPECT_TRUE(events(AnalyticsBackend::Engine).empty());

    // Both throws are spent by now, so the same call on the same component sends normally, which
    // shows that the logged error has not disabled it.
    frames(1);
    engine->call(hud, *op, Arg{std::string("boss down")});
    EXPECT_EQ(events(AnalyticsBackend::Engine), std::vector<std::string>{"boss down"});
}

// A value below two is read from the store again on the next call, so 1 is followed by 9. From two
// upwards the first answer stays: with 2 read and 9 stored later, the second call still gives 2.
TEST_F(AnalyticsTest, ConsentValueIsCachedOnceItIsTwoOrMore) {
    struct Case {
        std::optional<std::int32_t> stored;
        std::int32_t first;
        std::int32_t second;  // after the store changed to 9
    };
    // The absent key comes first: nothing has written it yet.
    for (const Case& c :
         {Case{std::nullopt, 0, 9}, Case{1, 1, 9}, Case{-3, -3, 9}, Case{2, 2, 2}, Case{5, 5, 5}}) {
        SCOPED_TRACE(c.first);
        // Puts the static field back to its unread state. Without this the 9 cached at the end of
        // the first row would be returned in the second, where 1 is expected.
        FB::ConsentValue = -1;
        if (c.stored) prefs->set_int("ConsentValue", *c.stored);
        EXPECT_EQ(FB::getConsentValue(), c.first);
        prefs->set_int("ConsentValue", 9);
        EXPECT_EQ(FB::getConsentValue(), c.second);
        EXPECT_EQ(FB::ConsentValue, c.second);
    }
}

TEST_F(AnalyticsTest, AnApplicationStartForgetsTheCachedConsent) {
    prefs->set_int("ConsentValue", 5);
    launch_empty(nlohmann::json::object());
    EXPECT_EQ(FB::getConsentValue(), 5);
    prefs->set_int("ConsentValue", 6);
    // The store already holds 6, so a 5 here can only come from the cache.
    EXPECT_EQ(FB::getConsentValue(), 5);
    // Launches the same build again without touching the store, so the -1 below comes from the
    // launch itself and the 6 after it from a fresh read.
    ASSERT_TRUE(engine->launch(0));
    EXPECT_EQ(FB::ConsentValue, -1);
    EXPECT_EQ(FB::getConsentValue(), 6);
}

}  // namespace
}  // namespace vandor::testing
