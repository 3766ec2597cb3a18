// One front-door case, called many times on one thread, for callgrind
// (scripts/front_door_profile.sh). The calls are made once to warm up (the thread's host
// made, the locale loaded), then again inside measured(), the only function callgrind
// collects in (--toggle-collect=measured*).
//
//   kloc_front_door_profile CASE [CALLS]     # prints the calls and elements measured
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kloc/kloc.hpp"

namespace {

constexpr std::int64_t NAT = std::numeric_limits<std::int64_t>::min();
constexpr const char* PATTERN = "%d.%m.%Y";

// Every day different, from 1700 on; and random days of 1970 to 2049 (values repeat), as
// bench/front_door/front_door_bench.cpp has them.
std::vector<std::int64_t> distinct_days(std::size_t n) {
    std::vector<std::int64_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = -98'000 + static_cast<std::int64_t>((i * 7919) % n);
    return v;
}
std::vector<std::int64_t> repeating_days(std::size_t n) {
    std::mt19937_64 random(20260314);
    std::uniform_int_distribution<std::int64_t> pick(0, 80 * 365);
    std::vector<std::int64_t> v(n);
    for (auto& d : v) d = pick(random);
    return v;
}

struct scenario {
    const kloc::locale& de;
    const kloc::locale& en;
    std::vector<std::int64_t> days;
    std::vector<std::string> texts;
    std::vector<std::string_view> views;
    // Where column reads write, made before the calls.
    mutable std::vector<std::int64_t> read_days;
    mutable std::vector<std::int32_t> read_statuses;
};

// One case: `run(s, calls)` makes `calls` calls; `elements` values go through each.
struct profile_case {
    const char* name;
    const char* what;
    bool repeating;
    bool column;
    std::uint64_t (*run)(const scenario& s, std::size_t calls);
};

std::uint64_t scalar_format(const scenario& s, std::size_t calls) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < calls; ++i) {
        const kloc::date d{std::chrono::days{s.days[i % s.days.size()]}};
        sum += s.de.format(d, PATTERN).size();
    }
    return sum;
}

std::uint64_t scalar_read(const scenario& s, std::size_t calls) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < calls; ++i) {
        sum += s.de.try_read_date(s.views[i % s.views.size()], PATTERN).has_value() ? 1 : 0;
    }
    return sum;
}

std::uint64_t scalar_read_number(const scenario& s, std::size_t calls) {
    double sum = 0;
    for (std::size_t i = 0; i < calls; ++i) sum += s.en.read_number("1,234,567.891");
    return static_cast<std::uint64_t>(sum);
}

std::uint64_t column_format(const scenario& s, std::size_t calls) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < calls; ++i) sum += s.de.format_day_counts(s.days, PATTERN, NAT).bytes();
    return sum;
}

std::uint64_t column_read(const scenario& s, std::size_t calls) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < calls; ++i) {
        s.de.read_day_counts(s.views, PATTERN, s.read_days, s.read_statuses, NAT);
        sum += static_cast<std::uint64_t>(s.read_days[i % s.read_days.size()]);
    }
    return sum;
}

constexpr profile_case CASES[] = {
    {"format", "locale::format(date, \"%d.%m.%Y\"), de_DE, distinct days", false, false, scalar_format},
    {"read", "locale::try_read_date(text, \"%d.%m.%Y\"), de_DE, distinct days", false, false, scalar_read},
    {"read_number", "locale::read_number(\"1,234,567.891\"), en_US", false, false, scalar_read_number},
    {"column_format_distinct", "format_day_counts, de_DE, 1 thread, distinct days", false, true, column_format},
    {"column_format_repeating", "format_day_counts, de_DE, 1 thread, repeating days", true, true, column_format},
    {"column_read_distinct", "read_day_counts, de_DE, 1 thread, distinct days", false, true, column_read},
    {"column_read_repeating", "read_day_counts, de_DE, 1 thread, repeating days", true, true, column_read},
};

// The measured calls: the function callgrind collects in.
__attribute__((noinline)) std::uint64_t measured(const profile_case& c, const scenario& s, std::size_t calls) {
    return c.run(s, calls);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CASE [CALLS]\ncases:\n", argv[0]);
        for (const profile_case& c : CASES) std::fprintf(stderr, "  %-24s %s\n", c.name, c.what);
        return 2;
    }
    const profile_case* chosen = nullptr;
    for (const profile_case& c : CASES) {
        if (std::string_view(argv[1]) == c.name) chosen = &c;
    }
    if (chosen == nullptr) {
        std::fprintf(stderr, "unknown case '%s'\n", argv[1]);
        return 2;
    }
    // Scalar cases: CALLS calls over a column of 100,000 values; column cases: CALLS
    // calls over a column of 1,000,000.
    const std::size_t calls = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : (chosen->column ? 1 : 20'000);
    const std::size_t elements = chosen->column ? 1'000'000 : 100'000;
    const kloc::locale de = kloc::locale("de_DE").with_threads(1);
    const kloc::locale en = kloc::locale("en_US").with_threads(1);
    scenario s{de, en, chosen->repeating ? repeating_days(elements) : distinct_days(elements), {}, {}, {}, {}};
    s.texts = de.format_day_counts(s.days, PATTERN, NAT).strings();
    s.views.assign(s.texts.begin(), s.texts.end());
    s.read_days.resize(elements);
    s.read_statuses.resize(elements);

    std::uint64_t sink = chosen->run(s, chosen->column ? 1 : 1000);  // warm-up
    sink += measured(*chosen, s, calls);
    std::printf("case %s: %s\ncalls %zu\nelements %zu\n(%llu)\n", chosen->name, chosen->what, calls,
                chosen->column ? calls * elements : calls, static_cast<unsigned long long>(sink % 10));
    return 0;
}
