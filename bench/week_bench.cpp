// Slot 15 beside the C library: the ISO week number of the same dates, as kloc's
// kloc_week_number under 'V' and as gmtime_r + strftime_l "%V" in the "C" locale.
// Case "week/iso_week"; goal: kloc faster (ratio below 1). "host/week/iso_week" times
// the two host operations that slot 15 makes, alone: the host's share of its time.
#include <array>
#include <cstdint>
#include <ctime>

#include "bench/bench_support.h"
#include "frame/host_bridge.h"
#include "frame/slot_functions.h"
#include "host/calendar.h"

namespace {

using namespace kloc::bench;

constexpr const char* CASE_NAME = "week/iso_week";

// 1024 dates, one every 37 days from 1 January 1970 (within time_t and the host's calendar).
constexpr std::size_t DATE_COUNT = 1024;

std::array<double, DATE_COUNT> sample_dates() {
    std::array<double, DATE_COUNT> dates{};
    const std::int64_t first = kloc::refhost::host_date_from_civil(1970, 1, 1);
    for (std::size_t i = 0; i < DATE_COUNT; ++i) {
        dates[i] = static_cast<double>(first + 37 * static_cast<std::int64_t>(i));
    }
    return dates;
}

void kloc_week_number_v(benchmark::State& state) {
    shared_host();
    const auto dates = sample_dates();
    std::size_t i = 0;
    for (auto _ : state) {
        double week = 0;
        kloc_week_number(&week, nullptr, "V", 1, dates[i]);
        benchmark::DoNotOptimize(week);
        i = (i + 1) % DATE_COUNT;
    }
    state.SetLabel("slot 15 'V'");
    set_goal_ratio(state, 1.0);
}

void libc_week_number(benchmark::State& state) {
    const locale_t locale = c_locale();
    const auto dates = sample_dates();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::int64_t days_from_1970 = static_cast<std::int64_t>(dates[i]) + kloc::refhost::EPOCH_1960_FROM_1970;
        const auto seconds = static_cast<std::time_t>(days_from_1970 * 86400);
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        char text[8];
        benchmark::DoNotOptimize(strftime_l(text, sizeof text, "%V", &tm, locale));
        benchmark::DoNotOptimize(text);
        i = (i + 1) % DATE_COUNT;
    }
    state.SetLabel("gmtime_r + strftime_l '%V', C");
}

void host_week_calls(benchmark::State& state) {
    shared_host();
    const auto dates = sample_dates();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kloc::host_date_to_julian(dates[i]));
        benchmark::DoNotOptimize(kloc::host_weekday(dates[i]));
        i = (i + 1) % DATE_COUNT;
    }
    state.SetLabel("the host's two calls of slot 15 (Julian form, weekday)");
}

const bool REGISTERED = [] {
    benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, CASE_NAME).c_str(), kloc_week_number_v);
    benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, CASE_NAME).c_str(), libc_week_number);
    benchmark::RegisterBenchmark(bench_name(HOST_SIDE, CASE_NAME).c_str(), host_week_calls);
    return true;
}();

}  // namespace
