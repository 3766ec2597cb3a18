// Slot 2 through the loader on the reference host, beside the C library's gmtime_r +
// strftime_l in the "C" locale: same patterns, same instants. After the runs a table
// gives kloc's time per call over the C library's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <locale.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/loader.h"
#include "host/reference_host.h"

namespace {

constexpr std::int64_t UNIX_EPOCH_ON_HOST_SCALE = 3653LL * 86400;  // 1970-01-01 in seconds from 1960

struct pattern_case {
    const char* label;
    const char* pattern;
};

constexpr pattern_case kPatterns[] = {
    {"year", "%Y"},
    {"iso", "%Y-%m-%d %H:%M:%S"},
    {"ctime", "%a %b %d %H:%M:%S %Y"},
    {"long_date", "%A %d %B %Y"},
    {"rfc_like", "%a, %d %b %Y %H:%M:%S"},
};

// Instants from 1970 to 2100, whole seconds, the same for both sides.
const std::vector<std::int64_t>& instants() {
    static const std::vector<std::int64_t> values = [] {
        std::mt19937_64 random(20160627);
        std::uniform_int_distribution<std::int64_t> pick(0, 4102444800LL);
        std::vector<std::int64_t> v(1024);
        for (auto& x : v) x = pick(random);
        return v;
    }();
    return values;
}

struct kloc_side {
    kloc::refhost::reference_host host;
    std::unique_ptr<kloc::refhost::loaded_module> module;
    void* locale = nullptr;
};

kloc_side& side() {
    static kloc_side* s = [] {
        auto* k = new kloc_side;
        std::string error;
        k->module = kloc::refhost::loaded_module::load(kloc::refhost::default_module_path(), k->host, &error);
        if (!k->module) {
            std::fprintf(stderr, "cannot load the module: %s\n", error.c_str());
            std::exit(1);
        }
        k->locale = k->host.default_locale();
        return k;
    }();
    return *s;
}

void BM_kloc_slot2(benchmark::State& state, const char* pattern) {
    kloc_side& k = side();
    const auto slot = k.module->format_datetime();
    const auto length = static_cast<std::int32_t>(std::char_traits<char>::length(pattern));
    const auto& values = instants();
    char field[64];
    std::size_t i = 0;
    for (auto _ : state) {
        std::int32_t width = sizeof field;
        const double datetime = static_cast<double>(values[i++ & 1023] + UNIX_EPOCH_ON_HOST_SCALE);
        benchmark::DoNotOptimize(slot(k.locale, field, &width, pattern, length, datetime));
        benchmark::DoNotOptimize(field);
    }
}

void BM_libc_strftime_l(benchmark::State& state, const char* pattern) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const auto& values = instants();
    char field[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::time_t t = static_cast<std::time_t>(values[i++ & 1023]);
        std::tm parts{};
        gmtime_r(&t, &parts);
        benchmark::DoNotOptimize(strftime_l(field, sizeof field, pattern, &parts, c_locale));
        benchmark::DoNotOptimize(field);
    }
}

// Collects the time per iteration of every run, to print the ratios afterwards.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void print_ratios() const {
        std::printf("\n%-12s %-26s %10s %10s %8s\n", "pattern", "", "kloc cpu ns", "libc cpu ns", "ratio");
        for (const pattern_case& p : kPatterns) {
            const auto k = times_.find(std::string("kloc_slot2/") + p.label);
            const auto c = times_.find(std::string("libc_strftime_l/") + p.label);
            if (k == times_.end() || c == times_.end()) continue;
            std::printf("%-12s %-26s %10.1f %10.1f %8.2f\n", p.label, p.pattern, k->second, c->second,
                        k->second / c->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const pattern_case& p : kPatterns) {
        benchmark::RegisterBenchmark((std::string("kloc_slot2/") + p.label).c_str(), BM_kloc_slot2, p.pattern);
        benchmark::RegisterBenchmark((std::string("libc_strftime_l/") + p.label).c_str(), BM_libc_strftime_l,
                                     p.pattern);
    }
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
