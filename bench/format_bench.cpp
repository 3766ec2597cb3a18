// Slot 2 through the loader on the reference host, beside the C library's gmtime_r +
// strftime_l in the "C" locale: same patterns, same instants.
// Cases "format/<pattern>"; goal: kloc faster (ratio below 1).
#include <cstdint>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

using namespace kloc::bench;

// Ten years with three leap days (1960, 1964 and 1968) make 3650 + 3 = 3653 days, or 315619200
// seconds.
constexpr std::int64_t UNIX_EPOCH_ON_HOST_SCALE = 3653LL * 86400;  // 1970-01-01 in seconds from 1960

struct pattern_case {
    const char* label;
    const char* pattern;
};

constexpr pattern_case PATTERNS[] = {
    {"year", "%Y"},
    {"iso", "%Y-%m-%d %H:%M:%S"},
    {"ctime", "%a %b %d %H:%M:%S %Y"},
    {"long_date", "%A %d %B %Y"},
    {"rfc_like", "%a, %d %b %Y %H:%M:%S"},
};

// Instants from 1970 to 2100, whole seconds, the same for both sides.
constexpr std::size_t INSTANT_COUNT = 1024;
// The fixed seed repeats the same sequence in every run, and drawing the values once keeps the
// random generator out of the timed loops. The upper bound, 4102444800, is 2100-01-01 00:00:00
// UTC.
const std::vector<std::int64_t>& instants() {
    static const std::vector<std::int64_t> values = [] {
        std::mt19937_64 random(20160627);
        std::uniform_int_distribution<std::int64_t> pick(0, 4102444800LL);
        std::vector<std::int64_t> v(INSTANT_COUNT);
        for (auto& x : v) x = pick(random);
        return v;
    }();
    return values;
}

// The slot, locale and pattern length are fetched before the loop, so the timing covers the slot
// call and the small cost of preparing its value.
void kloc_format_datetime(benchmark::State& state, const char* pattern) {
    const auto slot = loaded_module().format_datetime();
    void* locale = shared_host().default_locale();
    const auto length = static_cast<std::int32_t>(std::char_traits<char>::length(pattern));
    const auto& values = instants();
    char field[64];
    std::size_t i = 0;
    for (auto _ : state) {
        // Reset in each round, because the slot uses `width` for both the capacity and the length
        // written; otherwise the next call would see the previous text's length as its room.
        std::int32_t width = sizeof field;
        // The index wraps after 1024 values. Unix second 0 goes in as 315619200.0, and whole
        // seconds of this size are exact in a double.
        const double datetime = static_cast<double>(values[i++ % INSTANT_COUNT] + UNIX_EPOCH_ON_HOST_SCALE);
        benchmark::DoNotOptimize(slot(locale, field, &width, pattern, length, datetime));
        benchmark::DoNotOptimize(field);
    }
    state.SetLabel(std::string("slot 2 '") + pattern + "'");
    set_goal_ratio(state, 1.0);
}

void libc_strftime(benchmark::State& state, const char* pattern) {
    const locale_t locale = c_locale();
    const auto& values = instants();
    char field[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const auto t = static_cast<std::time_t>(values[i++ % INSTANT_COUNT]);
        std::tm parts{};
        // Splitting the instant into calendar fields belongs inside the loop, since the slot
        // starts from a plain number and has to do that work too.
        gmtime_r(&t, &parts);
        benchmark::DoNotOptimize(strftime_l(field, sizeof field, pattern, &parts, locale));
        benchmark::DoNotOptimize(field);
    }
    state.SetLabel(std::string("gmtime_r + strftime_l '") + pattern + "', C");
}

// Runs during static initialisation, so the cases are registered before main starts. Both sides
// get the same case name, which is what pairs them in the results.
const bool REGISTERED = [] {
    for (const pattern_case& p : PATTERNS) {
        const std::string case_name = std::string("format/") + p.label;
        benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, case_name).c_str(), kloc_format_datetime, p.pattern);
        benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, case_name).c_str(), libc_strftime, p.pattern);
    }
    return true;
}();

}  // namespace
