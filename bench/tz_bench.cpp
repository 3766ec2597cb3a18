// kloc_tz_lookup (slot 22): the first and last names of both tables, an abbreviation
// found in pass 3, and texts that match nothing. Under TZ_FORCE_STANDARD only the
// searches run; under TZ_LOCAL a daylight-saving zone's rule is evaluated as well.
// Cases "tz/<case>", kloc only: the C library has no counterpart. The goal is counted in
// instructions (at most 1,000 a lookup, under callgrind), not in time.
#include <cstdint>
#include <string>

#include "bench/bench_support.h"
#include "frame/slot_functions.h"
#include "host/calendar.h"
#include "kloc/slots.h"

namespace {

using namespace kloc::bench;

struct lookup_case {
    const char* label;
    const char* text;
    std::int32_t basis;
    kloc::refhost::encoding encoding;
    int year = 2015;  // of the instant, noon on 1 July
};

double instant_of(int year) {
    return static_cast<double>(kloc::refhost::host_date_from_civil(year, 7, 1) * 86400 + 12 * 3600);
}

void kloc_lookup(benchmark::State& state, lookup_case c) {
    const encoding_scope scope(c.encoding);
    void* locale = shared_host().default_locale();  // country US
    const auto length = static_cast<std::int32_t>(std::string(c.text).size());
    char buffer[8];
    std::int32_t abbrev_len = 0;
    double offset = 0;
    double shift = 0;
    const double instant = instant_of(c.year);
    for (auto _ : state) {
        const std::int32_t status =
            kloc_tz_lookup(locale, c.text, length, instant, buffer, sizeof buffer, &abbrev_len, &offset, &shift, c.basis);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(offset);
    }
    state.SetLabel(std::string("slot 22 '") + c.text + "'" +
                   (c.basis == kloc::TZ_LOCAL ? ", local time" : ", standard") +
                   (c.encoding == kloc::refhost::encoding::utf8 ? ", UTF-8" : ""));
    state.counters["goal_instructions"] = 1000;
}

using kloc::TZ_FORCE_STANDARD;
using kloc::TZ_LOCAL;
constexpr auto SINGLE = kloc::refhost::encoding::single_byte;
constexpr auto UTF8 = kloc::refhost::encoding::utf8;

const lookup_case CASES[] = {
    {"main_first", "CST6CDT", TZ_FORCE_STANDARD, SINGLE},
    {"main_last", "AFRICA/HARARE", TZ_FORCE_STANDARD, SINGLE},
    {"generic_first", "ETC/GMT", TZ_FORCE_STANDARD, SINGLE},
    {"generic_last", "ZULU", TZ_FORCE_STANDARD, SINGLE},
    {"abbrev_pass3", "CET", TZ_FORCE_STANDARD, SINGLE},
    {"no_match_abbrev_length", "XYZ", TZ_FORCE_STANDARD, SINGLE},
    {"no_match_name_length", "NOWHERE/ZONE", TZ_FORCE_STANDARD, SINGLE},
    {"main_first_rule", "CST6CDT", TZ_LOCAL, SINGLE},
    // 8 March and 1 November 2016 are Tuesdays, six days from the Sundays the rule names.
    {"main_first_rule_2016", "CST6CDT", TZ_LOCAL, SINGLE, 2016},
    {"main_first_utf8", "CST6CDT", TZ_FORCE_STANDARD, UTF8},
    {"abbrev_pass3_utf8", "CET", TZ_FORCE_STANDARD, UTF8},
    {"no_match_abbrev_length_utf8", "XYZ", TZ_FORCE_STANDARD, UTF8},
};

const bool REGISTERED = [] {
    for (const lookup_case& c : CASES) {
        benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, std::string("tz/") + c.label).c_str(), kloc_lookup, c);
    }
    return true;
}();

}  // namespace
