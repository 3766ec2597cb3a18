// Reading dates and times: slots 4 to 6 beside the C library's strptime_l in the "C"
// locale, on the same texts. Cases "read/<pattern>"; goal: kloc faster (ratio below 1).
//
// The module runs against the reference host with the en_US locale (DATESTYLE "MDY"):
// "kloc/" as the host is set up by default (a single-byte encoding descriptor: names and
// literals are upper-cased by the host), "kloc_no_descriptor/" without an encoding
// descriptor (the case table folds them). "host/read/d.m.Y" times the host operations
// that reading '%d.%m.%Y' cannot do without, which bound the numeric patterns.
#include <cstring>
#include <ctime>
#include <string>

#include "bench/bench_support.h"
#include "frame/host_bridge.h"
#include "frame/slot_functions.h"
#include "kloc/item_catalog.h"

namespace {

using namespace kloc::bench;
using kloc::refhost::encoding;

using read_slot = std::int32_t (*)(void*, const char*, std::int32_t, const char*, std::int32_t, double*);

struct read_case {
    const char* name;
    const char* pattern;
    const char* text;
    read_slot slot;
    const char* slot_label;
};

const read_case READ_CASES[] = {
    {"d.m.Y", "%d.%m.%Y", "15.03.2020", kloc_read_date, "slot 4"},
    {"Y-m-d_H:M:S", "%Y-%m-%d %H:%M:%S", "2020-03-15 10:30:45", kloc_read_datetime, "slot 5"},
    {"d_B_Y", "%d %B %Y", "15 March 2020", kloc_read_date, "slot 4"},
    {"I:M_p", "%I:%M %p", "10:30 PM", kloc_read_time, "slot 6"},
};

void kloc_read(benchmark::State& state, const read_case& c, encoding e) {
    const encoding_scope scope(e);
    void* locale = shared_host().default_locale();
    const auto text_len = static_cast<std::int32_t>(std::strlen(c.text));
    const auto pattern_len = static_cast<std::int32_t>(std::strlen(c.pattern));
    double value = 0;
    const std::int32_t status = c.slot(locale, c.text, text_len, c.pattern, pattern_len, &value);
    if (status != 0 && status != 2) state.SkipWithError("the module does not read this text");
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.slot(locale, c.text, text_len, c.pattern, pattern_len, &value));
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(std::string(c.slot_label) + " '" + c.pattern + "'" +
                   (e == encoding::none ? ", no encoding descriptor" : ""));
    if (e != encoding::none) set_goal_ratio(state, 1.0);
}

void libc_strptime(benchmark::State& state, const read_case& c) {
    const locale_t locale = c_locale();
    std::tm parts{};
    if (strptime_l(c.text, c.pattern, &parts, locale) == nullptr) state.SkipWithError("strptime_l failed");
    for (auto _ : state) {
        parts = std::tm{};
        benchmark::DoNotOptimize(strptime_l(c.text, c.pattern, &parts, locale));
        benchmark::DoNotOptimize(parts);
    }
    state.SetLabel(std::string("strptime_l '") + c.pattern + "', C");
}

// DATESTYLE, the character lengths of the pattern (the cursor's cache spares every other
// one) and the date: the host operations of reading '%d.%m.%Y', and nothing else.
void host_read_floor(benchmark::State& state) {
    void* locale = shared_host().default_locale();
    const char pattern[] = "%d.%m.%Y";
    for (auto _ : state) {
        const kloc::locale_item* item = nullptr;
        benchmark::DoNotOptimize(kloc::host_get_item(locale, kloc::ITEM_DATESTYLE, &item));
        kloc::host_text_cursor cursor{};
        cursor.capacity = cursor.length = sizeof pattern - 1;
        cursor.text = pattern;
        for (std::int32_t position : {0, 2, 4, 6}) benchmark::DoNotOptimize(kloc::host_char_length(&cursor, position));
        benchmark::DoNotOptimize(kloc::host_mdy_to_date(3, 15, 2020));
    }
    state.SetLabel("the host operations that reading '%d.%m.%Y' needs");
}

const bool REGISTERED = [] {
    for (const read_case& c : READ_CASES) {
        const std::string case_name = std::string("read/") + c.name;
        benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, case_name).c_str(), kloc_read, c, encoding::single_byte);
        benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, case_name).c_str(), libc_strptime, c);
        benchmark::RegisterBenchmark(bench_name("kloc_no_descriptor", case_name).c_str(), kloc_read, c,
                                     encoding::none);
    }
    benchmark::RegisterBenchmark(bench_name(HOST_SIDE, "read/d.m.Y").c_str(), host_read_floor);
    return true;
}();

}  // namespace
