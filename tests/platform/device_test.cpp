/*
 * Tests Device one concern at a time: calendar dates, random ranges, network reachability, opening
 * addresses and quality levels. Date parsing and route-table reading are static and take plain
 * text, while the other checks build a fresh Device on its own log. Overrides for the date and
 * reachability, and a fixed seed for the random draws, keep results independent of the machine and
 * the day.
 */
#include "platform/device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace vandor {
namespace {

using Date = Device::Date;

TEST(DeviceDate, ParsesOnlyRealCalendarDates) {
    // The shape is strict: four, two and two digits joined by dashes. The cases with a plus sign
    // or a space have the right length, but a lenient number parser would let them through.
    const std::vector<std::pair<std::string, std::optional<Date>>> cases{
        {"2024-02-29", Date{2024, 2, 29}},
        {"2000-02-29", Date{2000, 2, 29}},
        {"2023-12-31", Date{2023, 12, 31}},
        {"0001-01-01", Date{1, 1, 1}},
        {"2023-02-29", std::nullopt},  // not a leap year
        {"1900-02-29", std::nullopt},  // century, not a leap year
        {"2024-04-31", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-01-00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2024-4-01", std::nullopt},
        {"2024/04/01", std::nullopt},
        {"2024-04-01x", std::nullopt},
        {"+024-04-01", std::nullopt},
        {"2024-04- 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Device::parse_date(text), expected) << '"' << text << '"';
    }
}

TEST(DeviceDate, DayOfYearCountsFromFirstOfJanuary) {
    // The first of March tells leap years apart: 31 + 28 + 1 = 60 in 2023, but 31 + 29 + 1 = 61 in
    // 2024.
    const std::vector<std::pair<Date, int>> cases{
        {{2023, 1, 1}, 1},  {{2023, 2, 28}, 59},   {{2023, 3, 1}, 60},
        {{2024, 3, 1}, 61}, {{2023, 12, 31}, 365}, {{2024, 12, 31}, 366},
    };
    Log log;
    Device device(log);
    for (const auto& [date, expected] : cases) {
        device.set_date_override(date);
        EXPECT_EQ(device.local_date(), date);
        EXPECT_EQ(device.day_of_year(), expected)
            << date.year << '-' << date.month << '-' << date.day;
    }
}

TEST(DeviceRandom, IntegerRangeExcludesUpperBoundAndSeedReplays) {
    Log log;
    Device device(log);
    device.seed(42);
    std::vector<int> first;
    for (int i = 0; i < 3000; ++i) first.push_back(device.random_range(-1, 2));
    // The set must hold exactly -1, 0 and 1: the lower bound is drawn, the upper bound 2 is not.
    // With 3000 draws over three values, missing one by chance is practically impossible.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{-1, 0, 1}));

    // Seeding again with the same number must restart the sequence, so each draw is compared with
    // its counterpart by position.
    device.seed(42);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(device.random_range(-1, 2), first[i]) << "draw " << i;

    // An empty or reversed range gives back the first argument.
    EXPECT_EQ(device.random_range(5, 5), 5);
    EXPECT_EQ(device.random_range(5, 2), 5);
}

TEST(DeviceRandom, FloatRangeStaysWithinBothBounds) {
    Log log;
    Device device(log);
    device.seed(7);
    for (int i = 0; i < 3000; ++i) {
        // The float arguments select the other overload, where the upper bound itself is allowed,
        // hence the check with ASSERT_LE.
        const float value = device.random_range(1.5f, 2.0f);
        ASSERT_GE(value, 1.5f);
        ASSERT_LE(value, 2.0f);
    }
    EXPECT_EQ(device.random_range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(device.random_range(3.0f, 2.0f), 3.0f);
}

TEST(DeviceReachability, DefaultRouteMeansLocalNetworkAndOverrideWins) {
    // The columns follow Linux's /proc/net/route, where addresses and flags are hexadecimal. A
    // default route has destination and mask 00000000; the lowest flag bit marks a route as up, so
    // 0003 counts and 0002 does not.
    const std::string heading =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string subnet = "eth0\t0011A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string default_route =
        "eth0\t00000000\t0111A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string default_route_down =
        "eth0\t00000000\t0111A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    EXPECT_EQ(Device::reachability_from_route_table(heading + subnet + default_route),
              Reachability::LocalNetwork);
    EXPECT_EQ(Device::reachability_from_route_table(heading + subnet), Reachability::NotReachable);
    EXPECT_EQ(Device::reachability_from_route_table(heading + default_route_down),
              Reachability::NotReachable);
    // Text without even a heading line must count as no route.
    EXPECT_EQ(Device::reachability_from_route_table(""), Reachability::NotReachable);

    Log log;
    Device device(log);
    for (Reachability forced :
         {Reachability::NotReachable, Reachability::Carrier, Reachability::LocalNetwork}) {
        device.set_reachability_override(forced);
        EXPECT_EQ(device.reachability(), forced);
    }
}

TEST(DeviceUrl, FailedLaunchIsLoggedAndTheAddressRecorded) {
    Log log;
    auto memory = std::make_shared<MemorySink>();
    log.add_sink(memory);
    Device device(log);

    // Launching has not been switched on yet, so the address is recorded and nothing is logged.
    device.open_url("https://example.org/privacy");
    EXPECT_TRUE(memory->lines().empty());

    // With no xdg-open on the search path the launch fails.
    const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent-folder", 1);
    device.set_url_launching(true);
    device.open_url("https://example.org/feedback");
    // The search path is restored before the checks, since a failing ASSERT leaves the test at
    // once and would leak the changed path into later tests.
    setenv("PATH", saved_path.c_str(), 1);

    EXPECT_EQ(device.opened_urls(), (std::vector<std::string>{"https://example.org/privacy",
                                                              "https://example.org/feedback"}));
    const auto lines = memory->lines();
    // Stops here on a wrong count, because the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://example.org/feedback"), std::string::npos) << lines[0];
}

TEST(DeviceQuality, LevelIsClampedToTheNamedLevels) {
    Log log;
    Device device(log);
    ASSERT_EQ(device.quality_names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(device.quality_level(), 2);
    // A level is an index into the three names, so 9 is held to 2 and -3 to 0.
    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{1, 1}, {9, 2}, {-3, 0}}) {
        device.set_quality_level(asked);
        EXPECT_EQ(device.quality_level(), kept) << asked;
    }
}

}  // namespace
}  // namespace vandor
