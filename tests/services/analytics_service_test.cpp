/*
 * Checks when analytics events reach their back end: while collection is off they wait in a
 * bounded queue, and switching it on delivers them in order. Collection is switched on directly or
 * by a dependency check that completes on another thread, so tests finish the check before reading
 * its result. The last test follows accepted events into the log file.
 */
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "services_fixture.hpp"

namespace vandor::testing {
namespace {

class AnalyticsServiceTest : public ServicesTest {
  protected:
    // The instance shared by the whole process, not one made for each test.
    AnalyticsService& service = AnalyticsService::instance();
};

// The facade starts the dependency check and returns; collection goes on when the check completes
// on its own thread, and the events sent meanwhile arrive then, in order.
TEST_F(AnalyticsServiceTest, EventsWaitForCollectionThenArriveInOrder) {
    // Set before the launch, which starts the check. Holding it keeps collection off while the
    // next lines look at the waiting events; otherwise they would race with the check's thread.
    service.configure({.hold_check = true});
    launch_empty();
    ASSERT_TRUE(service.dependency_check_requested());
    EXPECT_FALSE(service.collection_enabled());

    service.log_event("first");
    service.log_event("second");
    EXPECT_EQ(service.waiting_events(), 2u);
    EXPECT_TRUE(events(AnalyticsBackend::Service).empty());
    EXPECT_TRUE(
        logged("Analytics service: data collection is off; events wait until it is switched on"));

    // The held check is let go first and then finished; after both calls collection is on.
    service.release_check();
    service.finish_dependency_check();
    EXPECT_TRUE(service.collection_enabled());
    service.log_event("third");
    EXPECT_EQ(events(AnalyticsBackend::Service),
              (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(service.waiting_events(), 0u);
}

TEST_F(AnalyticsServiceTest, CollectionGoesOnWhateverTheCheckFinds) {
    service.configure({.check_result = DependencyStatus::Unavailable});
    launch_empty();
    service.finish_dependency_check();
    EXPECT_TRUE(service.collection_enabled());
}

TEST_F(AnalyticsServiceTest, TheCheckCompletesOnAnotherThread) {
    std::promise<std::thread::id> completed_on;
    // The lambda holds the local promise by reference, so the check has to be over before the test
    // returns.
    service.check_and_fix_dependencies_async(
        [&](DependencyStatus) { completed_on.set_value(std::this_thread::get_id()); });
    EXPECT_NE(completed_on.get_future().get(), std::this_thread::get_id());
    service.finish_dependency_check();
}

TEST_F(AnalyticsServiceTest, AnAppStartDropsWaitingEventsAndStopsCollection) {
    launch_empty(nlohmann::json::object());  // no adverts: nothing switches collection on
    EXPECT_FALSE(service.dependency_check_requested());
    // Logs e0 up to two more events than the queue holds, so e0 and e1 are the ones dropped.
    for (std::size_t i = 0; i < AnalyticsService::kMaxWaiting + 2; ++i)
        service.log_event("e" + std::to_string(i));
    EXPECT_EQ(service.waiting_events(), AnalyticsService::kMaxWaiting);

    service.set_analytics_collection_enabled(true);
    const auto delivered = events(AnalyticsBackend::Service);
    ASSERT_EQ(delivered.size(), AnalyticsService::kMaxWaiting);
    EXPECT_EQ(delivered.front(), "e2");  // the oldest two made room

    // Delivered at once, as collection is on. `lost` is logged with collection off and waits; had
    // it survived the launch, it would be the last event delivered below.
    service.log_event("held");
    service.set_analytics_collection_enabled(false);
    service.log_event("lost");
    ASSERT_TRUE(engine->launch(0));
    EXPECT_FALSE(service.collection_enabled());
    EXPECT_EQ(service.waiting_events(), 0u);
    service.set_analytics_collection_enabled(true);
    EXPECT_EQ(events(AnalyticsBackend::Service).back(), "held");
}

TEST_F(AnalyticsServiceTest, EveryAcceptedEventIsALineOfTheEventLogFile) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("vandor-events-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(file);
    EventLog::global().open_file(file, log);
    // Switched on first, so that the service's event is accepted now and does not wait.
    service.set_analytics_collection_enabled(true);
    service.log_event("level_started_4");
    EngineAnalytics::instance().custom_event("two\nlines", nullptr);
    EngineAnalytics::instance().custom_event("", nullptr);  // refused: no name
    EventLog::global().open_file("/nonexistent-folder/events.log", log);
    service.log_event("after");  // memory only now

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two lines from three calls: the event without a name adds none, and the line break in the
    // other is written as \x0a, which keeps one event on one line.
    ASSERT_EQ(lines.size(), 2u);
    // "YYYY-MM-DD HH:MM:SS.mmm " then the back end and the name.
    EXPECT_EQ(lines[0].substr(23), " service level_started_4");
    // The time stamp takes 23 characters, 10 for the date, a blank and 12 for the time, so the
    // rest starts at the blank after it.
    EXPECT_EQ(lines[1].substr(23), " engine two\\x0alines");
    EXPECT_TRUE(
        logged("Analytics events are kept in memory only. Cannot open the log file "
               "/nonexistent-folder/events.log for writing (No such file or directory)."));
    EXPECT_TRUE(EventLog::global().contains(AnalyticsBackend::Service, "after"));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace vandor::testing
