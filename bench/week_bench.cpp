// Slot 15 beside the C library: the ISO week number of the same dates, as kloc's
// kloc_week_number under 'V' and as gmtime_r + strftime_l "%V" in the "C" locale.
#include <benchmark/benchmark.h>
#include <locale.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "frame/host_bridge.h"
#include "frame/slots.h"
#include "host/calendar.h"
#include "host/reference_host.h"

namespace {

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

void BM_week_number_slot15(benchmark::State& state) {
    kloc::refhost::reference_host host;
    mcn_main(host.handle(), host.token());
    const auto dates = sample_dates();
    std::size_t i = 0;
    for (auto _ : state) {
        double week = 0;
        kloc_week_number(&week, nullptr, "V", 1, dates[i]);
        benchmark::DoNotOptimize(week);
        i = (i + 1) % DATE_COUNT;
    }
}
BENCHMARK(BM_week_number_slot15);

void BM_week_number_gmtime_strftime(benchmark::State& state) {
    locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const auto dates = sample_dates();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::int64_t days_from_1970 = static_cast<std::int64_t>(dates[i]) + kloc::refhost::EPOCH_1960_FROM_1970;
        const auto seconds = static_cast<std::time_t>(days_from_1970 * 86400);
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        char text[8];
        benchmark::DoNotOptimize(strftime_l(text, sizeof text, "%V", &tm, c_locale));
        benchmark::DoNotOptimize(text);
        i = (i + 1) % DATE_COUNT;
    }
    freelocale(c_locale);
}
BENCHMARK(BM_week_number_gmtime_strftime);

// The two host operations that slot 15 makes (the Julian form and the weekday), alone:
// the part of slot 15's time that belongs to the host.
void BM_week_number_host_calls(benchmark::State& state) {
    kloc::refhost::reference_host host;
    mcn_main(host.handle(), host.token());
    const auto dates = sample_dates();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kloc::host_date_to_julian(dates[i]));
        benchmark::DoNotOptimize(kloc::host_weekday(dates[i]));
        i = (i + 1) % DATE_COUNT;
    }
}
BENCHMARK(BM_week_number_host_calls);

// Console output, then kloc's time over the C library's.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void print_ratio() const {
        const auto kloc = times_.find("BM_week_number_slot15");
        const auto libc = times_.find("BM_week_number_gmtime_strftime");
        const auto host = times_.find("BM_week_number_host_calls");
        if (kloc == times_.end() || libc == times_.end()) return;
        std::printf("\nISO week number: slot 15 %.1f ns, gmtime_r + strftime_l %.1f ns, ratio %.2f\n", kloc->second,
                    libc->second, kloc->second / libc->second);
        if (host != times_.end()) std::printf("of slot 15's time, the host's two calls take %.1f ns\n", host->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

// Weak, so that a benchmark file with its own entry point takes precedence in the one
// benchmark binary.
__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio();
    benchmark::Shutdown();
    return 0;
}
