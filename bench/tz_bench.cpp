// kloc_tz_lookup (slot 22): the first and last names of both tables, an abbreviation
// found in pass 3, and texts that match nothing. Under TZ_FORCE_STANDARD only the
// searches run; under TZ_LOCAL a daylight-saving zone's rule is evaluated as well.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "frame/slots.h"
#include "host/calendar.h"
#include "host/reference_host.h"
#include "tz/tz_types.h"

namespace {

using kloc::refhost::reference_host;

struct lookup_case {
    const char* label;
    const char* text;
    std::int32_t basis;
    kloc::refhost::encoding encoding;
};

const double INSTANT = static_cast<double>(kloc::refhost::host_date_from_civil(2015, 7, 1) * 86400 + 12 * 3600);

void lookup(benchmark::State& state, lookup_case c) {
    reference_host host;
    mcn_main(host.handle(), host.token());
    host.set_encoding(c.encoding);
    void* locale = host.default_locale();  // country US
    const auto length = static_cast<std::int32_t>(std::string(c.text).size());
    char buffer[8];
    std::int32_t abbrev_len = 0;
    double offset = 0;
    double shift = 0;
    for (auto _ : state) {
        const std::int32_t status =
            kloc_tz_lookup(locale, c.text, length, INSTANT, buffer, sizeof buffer, &abbrev_len, &offset, &shift, c.basis);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(offset);
    }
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
    {"main_first_utf8", "CST6CDT", TZ_FORCE_STANDARD, UTF8},
    {"abbrev_pass3_utf8", "CET", TZ_FORCE_STANDARD, UTF8},
    {"no_match_abbrev_length_utf8", "XYZ", TZ_FORCE_STANDARD, UTF8},
};

const bool REGISTERED = [] {
    for (const lookup_case& c : CASES) {
        benchmark::RegisterBenchmark((std::string("tz_lookup/") + c.label).c_str(), lookup, c);
    }
    return true;
}();

}  // namespace

// Every file of bench/ goes into one binary; this main serves unless another file
// brings its own.
__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
