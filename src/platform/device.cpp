/*
 * Answers questions about the machine: network, date, random numbers, pointers held and quality
 * level. Reachability and the date come from an override when one is set and from the system
 * otherwise. Web addresses are recorded and, with launching enabled, handed to a child process;
 * finished children are collected without waiting, at the next launch and in the destructor, so a
 * child's failure is logged only then.
 */
#include "platform/device.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace vandor {

namespace {

constexpr const char* kRouteTable = "/proc/net/route";
constexpr const char* kUrlOpener = "xdg-open";
constexpr unsigned kRouteUp = 0x1;  // RTF_UP

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, because it indexes the table; the callers check or clamp it first.
int days_in_month(int year, int month) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// The digits are checked first because from_chars stops at the first other character and would
// read "1x" as 1. An empty text passes the check and gives 0.
std::optional<int> parse_digits(std::string_view text) {
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A wait status packs the exit code and the signal together, so it has to be taken apart with the
// macros before it means anything to a reader.
std::string describe_exit(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

// The level can be worked out from the names because members are initialised in the order the
// class declares them, and the names come earlier. Three names give level 2.
Device::Device(Log& log)
    : log_(log),
      random_(std::random_device{}()),
      quality_level_(static_cast<int>(quality_names_.size()) - 1) {}

Device::~Device() {
    reap_launched();
}

Reachability Device::reachability() const {
    if (reachability_override_) return *reachability_override_;
    std::ifstream routes(kRouteTable);
    if (!routes) return Reachability::NotReachable;
    std::stringstream text;
    text << routes.rdbuf();
    return reachability_from_route_table(text.str());
}

void Device::set_reachability_override(std::optional<Reachability> reachability) {
    reachability_override_ = reachability;
}

Reachability Device::reachability_from_route_table(std::string_view table) {
    std::istringstream lines{std::string(table)};
    std::string line;
    std::getline(lines, line);  // column headings
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string interface, destination, gateway, flags, refcnt, use, metric, mask;
        if (!(fields >> interface >> destination >> gateway >> flags >> refcnt >> use >> metric >>
              mask)) {
            continue;
        }
        unsigned flag_bits = 0;
        std::from_chars(flags.data(), flags.data() + flags.size(), flag_bits, 16);
        // A destination and mask of all zeros match any address, which makes the route the default
        // one. The flags are hexadecimal: "0003" has the lowest bit set and counts as up.
        if (destination == "00000000" && mask == "00000000" && (flag_bits & kRouteUp) != 0) {
            return Reachability::LocalNetwork;
        }
    }
    return Reachability::NotReachable;
}

Device::Date Device::local_date() const {
    if (date_override_) return *date_override_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Device::day_of_year() const {
    const Date date = local_date();
    // Clamped so that a hand-made override with a bad month cannot read past the month table.
    const int last_whole_month = std::clamp(date.month, 1, 13) - 1;
    // Adds the whole months before the date's own: 1 March 2024 gives 1 + 31 + 29 = 61.
    int day = date.day;
    for (int month = 1; month <= last_whole_month; ++month) {
        day += days_in_month(date.year, month);
    }
    return day;
}

void Device::set_date_override(std::optional<Date> date) {
    date_override_ = date;
}

std::optional<Device::Date> Device::parse_date(std::string_view yyyy_mm_dd) {
    if (yyyy_mm_dd.size() != 10 || yyyy_mm_dd[4] != '-' || yyyy_mm_dd[7] != '-') {
        return std::nullopt;
    }
    const auto year = parse_digits(yyyy_mm_dd.substr(0, 4));
    const auto month = parse_digits(yyyy_mm_dd.substr(5, 2));
    const auto day = parse_digits(yyyy_mm_dd.substr(8, 2));
    // The month is tested before the day, so days_in_month is not reached with a month outside its
    // table.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > days_in_month(*year, *month)) {
        return std::nullopt;
    }
    return Date{*year, *month, *day};
}

void Device::open_url(const std::string& address) {
    opened_urls_.push_back(address);
    if (!url_launching_) return;
    reap_launched();
    // An address starting with '-' would reach xdg-open as an option.
    if (address.empty() || address.front() == '-') {
        log_.line("Not opening the web address \"" + address +
                  "\": it is empty or starts with '-'.");
        return;
    }
    // The argument list takes pointers to writable characters, so both strings are copied into
    // locals that last until the call returns.
    std::string program = kUrlOpener;
    std::string argument = address;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, kUrlOpener, nullptr, nullptr, argv, environ);
    if (error != 0) {
        log_.line("Could not start " + program + " to open \"" + address +
                  "\": " + std::strerror(error) + ".");
        return;
    }
    launched_.emplace_back(pid, address);
}

void Device::reap_launched() {
    std::erase_if(launched_, [this](const auto& launched) {
        int status = 0;
        const pid_t result = waitpid(launched.first, &status, WNOHANG);
        // 0 means the child is still running, so its entry stays for a later call. A failed wait
        // falls through and drops the entry.
        if (result == 0) return false;
        if (result == launched.first && status != 0) {
            log_.line(std::string(kUrlOpener) + " could not open \"" + launched.second + "\" (" +
                      describe_exit(status) + ").");
        }
        return true;
    });
}

int Device::random_range(int min, int max_exclusive) {
    if (min >= max_exclusive) return min;
    // The distribution includes both its ends, hence the - 1: a range of 0 to 3 yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max_exclusive - 1)(random_);
}

float Device::random_range(float min, float max_inclusive) {
    // Put as a negated test so that a NaN bound also returns here instead of reaching the
    // distribution.
    if (!(min < max_inclusive)) return min;
    // The span in double cannot overflow; the fraction's bound is widened by one step so that
    // max_inclusive itself can come out.
    const double span = static_cast<double>(max_inclusive) - static_cast<double>(min);
    const double fraction =
        std::uniform_real_distribution<double>(0.0, std::nextafter(1.0, 2.0))(random_);
    const auto value = static_cast<float>(static_cast<double>(min) + span * fraction);
    // Rounding to float can land just outside the range, so the result is held to it.
    return std::clamp(value, min, max_inclusive);
}

void Device::set_touch_count(int count) {
    pointer_count_ = std::max(count, 0);
}

void Device::set_quality_level(int level) {
    quality_level_ = std::clamp(level, 0, static_cast<int>(quality_names_.size()) - 1);
}

}  // namespace vandor
