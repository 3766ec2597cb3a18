// The C++ front door (kloc::locale) with its threads: one value a call against whole
// columns, and column calls on 1, 2, 4 and 8 threads; scalar calls from 1 to 8 threads at
// once. Wall time (several threads work for one call); items per second per case.
//
//   build-bench/bench/kloc_front_door_bench --benchmark_filter=column
#include <benchmark/benchmark.h>
#include <locale.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kloc/kloc.hpp"

namespace {

// Passed to the column calls as the mark of a missing day. Neither day column below contains it,
// so every element is a real date.
constexpr std::int64_t NAT = std::numeric_limits<std::int64_t>::min();
constexpr std::size_t COLUMN = 1'000'000;
constexpr const char* PATTERN = "%d.%m.%Y";

// One locale shared by the benchmarks. A function-local static is initialized once even when
// several benchmark threads arrive together.
const kloc::locale& de() {
    static const kloc::locale loc("de_DE");
    return loc;
}

// Every day different, from 1700 on: each element goes through the module.
const std::vector<std::int64_t>& distinct_days() {
    static const std::vector<std::int64_t> days = [] {
        std::vector<std::int64_t> v(COLUMN);
        // 7919 shares no factor with 1,000,000, so the remainders run through 0 to 999,999 once
        // each and no day repeats. Neighbours lie far apart: the column starts -98000, -90081,
        // -82162. A new COLUMN must keep the two numbers without a common factor.
        for (std::size_t i = 0; i < COLUMN; ++i) v[i] = -98'000 + static_cast<std::int64_t>((i * 7919) % COLUMN);
        return v;
    }();
    return days;
}

// Random days of 1970 to 2049, as a column of real dates has them (values repeat).
const std::vector<std::int64_t>& repeating_days() {
    static const std::vector<std::int64_t> days = [] {
        // The fixed seed gives the same column in every run, so that results can be compared.
        std::mt19937_64 random(20260314);
        // Both ends are included, which makes 29,201 possible days for a million elements: each
        // comes up about 34 times on average.
        std::uniform_int_distribution<std::int64_t> pick(0, 80 * 365);
        std::vector<std::int64_t> v(COLUMN);
        for (auto& d : v) d = pick(random);
        return v;
    }();
    return days;
}

// Formats a day column once and keeps the texts for later benchmarks. The column is told by its
// address, not its contents, so anything but the distinct_days vector shares the repeating cache;
// a third column would need a cache of its own.
const std::vector<std::string>& texts_of(const std::vector<std::int64_t>& days) {
    static std::vector<std::string> distinct, repeating;
    std::vector<std::string>& out = &days == &distinct_days() ? distinct : repeating;
    if (out.empty()) out = de().with_threads(1).format_day_counts(days, PATTERN, NAT).strings();
    return out;
}

// The views point into the strings, so texts must outlive them and stay unchanged.
std::vector<std::string_view> views_of(const std::vector<std::string>& texts) {
    return std::vector<std::string_view>(texts.begin(), texts.end());
}

void column_format(benchmark::State& state, const std::vector<std::int64_t>& days) {
    const kloc::locale loc = de().with_threads(static_cast<unsigned>(state.range(0)));
    (void)loc.format_day_counts(std::span(days).first(100'000), PATTERN, NAT);  // every thread's host made
    // Each round builds a new text column, so making and releasing it is part of the measured
    // time.
    for (auto _ : state) benchmark::DoNotOptimize(loc.format_day_counts(days, PATTERN, NAT));
    // Counts elements rather than calls, which puts the rate on the same scale as the scalar
    // benchmarks.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * days.size()));
}

void column_read(benchmark::State& state, const std::vector<std::int64_t>& days) {
    const kloc::locale loc = de().with_threads(static_cast<unsigned>(state.range(0)));
    const std::vector<std::string_view> texts = views_of(texts_of(days));
    // The outputs are allocated once and reused, so the loop times the reading alone. The read
    // before the loop is an untimed first pass.
    std::vector<std::int64_t> out(texts.size());
    std::vector<std::int32_t> statuses(texts.size());
    loc.read_day_counts(texts, PATTERN, out, statuses, NAT);
    for (auto _ : state) {
        loc.read_day_counts(texts, PATTERN, out, statuses, NAT);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void column_format_distinct(benchmark::State& state) { column_format(state, distinct_days()); }
void column_format_repeating(benchmark::State& state) { column_format(state, repeating_days()); }
void column_read_distinct(benchmark::State& state) { column_read(state, distinct_days()); }
void column_read_repeating(benchmark::State& state) { column_read(state, repeating_days()); }

// One value a call, from state.threads() threads at once (each on a host of its own).
void scalar_format(benchmark::State& state) {
    const std::vector<std::int64_t>& days = distinct_days();
    // Spreads the threads over the column: thread 0 starts at element 0, thread 1 at 100,003 and
    // thread 7 at 700,021. The index then grows freely and is wrapped by % COLUMN at each use.
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 100'003;
    for (auto _ : state) {
        const kloc::date d{std::chrono::days{days[i++ % COLUMN]}};
        benchmark::DoNotOptimize(de().format(d, PATTERN));
    }
    state.SetItemsProcessed(state.iterations());
}

void scalar_read(benchmark::State& state) {
    // The texts are the front door's own output for the days that scalar_format writes, so both
    // directions work on the same dates.
    const std::vector<std::string>& texts = texts_of(distinct_days());
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 100'003;
    for (auto _ : state) benchmark::DoNotOptimize(de().try_read_date(texts[i++ % COLUMN], PATTERN));
    state.SetItemsProcessed(state.iterations());
}

// Reads one fixed text over and over, so the figure holds for repeated equal input and not for
// varied numbers.
void scalar_read_number(benchmark::State& state) {
    const kloc::locale en("en_US");
    for (auto _ : state) benchmark::DoNotOptimize(en.read_number("1,234,567.891"));
    state.SetItemsProcessed(state.iterations());
}

void column_read_numbers(benchmark::State& state) {
    const kloc::locale en = kloc::locale("en_US").with_threads(static_cast<unsigned>(state.range(0)));
    std::vector<std::string> texts(COLUMN);
    std::mt19937_64 random(7);
    // The texts are made before the timed loop; the loop covers only the reading into values,
    // which is reused.
    std::uniform_int_distribution<int> cents(0, 9'999'999);
    for (auto& t : texts) {
        const int c = cents(random);
        t = std::to_string(c / 100'000) + "," + std::to_string(100 + c / 100 % 1000).substr(1) + "." +
            std::to_string(100 + c % 100).substr(1);
    }
    const std::vector<std::string_view> views = views_of(texts);
    std::vector<double> values(views.size());
    for (auto _ : state) {
        en.read_numbers(views, kloc::locale::number_kind::number, values, {});
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * views.size()));
}

// The C library beside them: gmtime_r + strftime_l and strptime_l in the "C" locale, on
// the same days, one value a call, from state.threads() threads at once.
void libc_strftime(benchmark::State& state) {
    const std::vector<std::int64_t>& days = distinct_days();
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 100'003;
    char text[64];
    for (auto _ : state) {
        // Days become seconds at midnight UTC, so day 1 is 86,400. gmtime_r then splits them
        // without consulting the local time zone.
        const std::time_t t = static_cast<std::time_t>(days[i++ % COLUMN]) * 86'400;
        std::tm parts{};
        gmtime_r(&t, &parts);
        benchmark::DoNotOptimize(strftime_l(text, sizeof text, PATTERN, &parts, c));
        benchmark::DoNotOptimize(std::string(text));  // as the front door returns a string
    }
    freelocale(c);
    state.SetItemsProcessed(state.iterations());
}

void libc_strptime(benchmark::State& state) {
    const std::vector<std::string>& texts = texts_of(distinct_days());
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 100'003;
    for (auto _ : state) {
        // Cleared in each round, because strptime_l sets only the fields its pattern names, here
        // day, month and year, while timegm also reads the hours, minutes and seconds.
        std::tm parts{};
        benchmark::DoNotOptimize(strptime_l(texts[i++ % COLUMN].c_str(), PATTERN, &parts, c));
        // Turns the fields into a count from 1970, so that the C library too ends with a value and
        // not just split fields.
        benchmark::DoNotOptimize(timegm(&parts));
    }
    freelocale(c);
    state.SetItemsProcessed(state.iterations());
}

// The argument is the thread count that the column benchmarks pass to with_threads. Real time is
// needed because the work is spread over threads, and the CPU time of the calling thread alone
// would leave out the others' share.
void thread_counts(benchmark::internal::Benchmark* b) {
    for (const int t : {1, 2, 4, 8}) b->Arg(t);
    b->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

BENCHMARK(column_format_distinct)->Apply(thread_counts);
BENCHMARK(column_format_repeating)->Apply(thread_counts);
BENCHMARK(column_read_distinct)->Apply(thread_counts);
BENCHMARK(column_read_repeating)->Apply(thread_counts);
BENCHMARK(column_read_numbers)->Apply(thread_counts);
// ThreadRange runs the whole function on 1, 2, 4 and 8 threads at once, unlike the argument above,
// which sets the threads inside one call.
BENCHMARK(scalar_format)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(scalar_read)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(scalar_read_number);
BENCHMARK(libc_strftime)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(libc_strptime)->ThreadRange(1, 8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
