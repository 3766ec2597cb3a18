// Money and number text, kloc beside the C library on the same values and texts:
// slot 10 against strfmon_l "%12.2n" (case "money/format", goal: kloc faster), slots 9
// and 12 against strtod_l (cases "number/read" and "percent/read", goal: kloc faster,
// the host's reader of the digits included).
//
// The C library side uses en_US.UTF-8 when the system has it (or LOCPATH points at a
// compiled copy, e.g. `localedef -i en_US -f UTF-8 DIR/en_US.UTF-8; LOCPATH=DIR`), else
// C.UTF-8; the benchmark's label names the one used.
#include <cstring>
#include <monetary.h>
#include <string>

#include "bench/bench_support.h"
#include "frame/slot_functions.h"
#include "kloc/caller_requests.h"
#include "kloc/item_catalog.h"

namespace {

using namespace kloc::bench;

constexpr double AMOUNTS[] = {1234.5, -1234.5, 0.99, 1234567.89, -42.0, 99999.995, 7.25, -0.5};
constexpr const char* NUMBER_TEXTS[] = {"1234.5", "-1234.50", "0.99", "1234567.89", "-42", "99999.995", "7.25",
                                        "-0.5"};
constexpr const char* PERCENT_TEXTS[] = {"12.5%", "-3.25%", "100%", "0.5%", "-42%", "99.995%", "7.25%", "-0.5%"};
constexpr std::size_t COUNT = std::size(AMOUNTS);
static_assert(std::size(NUMBER_TEXTS) == COUNT && std::size(PERCENT_TEXTS) == COUNT);

void kloc_format_money_12_2(benchmark::State& state) {
    void* locale = shared_host().default_locale();
    char field[32];
    std::size_t i = 0;
    for (auto _ : state) {
        double amount = AMOUNTS[i++ % COUNT];
        kloc::format_request req = kloc::amount_request(amount, 12, 2, field, sizeof field, locale);
        benchmark::DoNotOptimize(kloc_format_money(nullptr, nullptr, 0, kloc::ITEM_CURR_FMT_L, &req));
        benchmark::DoNotOptimize(field);
    }
    state.SetLabel("slot 10, en_US, width 12, 2 decimals");
    set_goal_ratio(state, 1.0);
}

void libc_strfmon(benchmark::State& state) {
    const c_library_locale& c = en_us_or_fallback();
    if (c.locale == nullptr) {
        state.SkipWithError("no UTF-8 locale");
        return;
    }
    char field[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strfmon_l(field, sizeof field, c.locale, "%12.2n", AMOUNTS[i++ % COUNT]));
        benchmark::DoNotOptimize(field);
    }
    state.SetLabel(std::string("strfmon_l '%12.2n', ") + c.name);
}

void kloc_read_with(benchmark::State& state, kloc::kloc_number_fn slot, std::int32_t item, const char* const* texts) {
    void* locale = shared_host().default_locale();
    std::int32_t lengths[COUNT];
    for (std::size_t t = 0; t < COUNT; ++t) lengths[t] = static_cast<std::int32_t>(std::strlen(texts[t]));
    double result = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t t = i++ % COUNT;
        kloc::format_request req = kloc::text_request(texts[t], lengths[t], &result, locale);
        benchmark::DoNotOptimize(slot(nullptr, nullptr, 0, item, &req));
        benchmark::DoNotOptimize(result);
    }
    set_goal_ratio(state, 1.0);
}

// strtod_l stops at a '%': the percent texts are read without the division by 100.
void libc_strtod(benchmark::State& state, const char* const* texts) {
    const c_library_locale& c = en_us_or_fallback();
    if (c.locale == nullptr) {
        state.SkipWithError("no UTF-8 locale");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strtod_l(texts[i++ % COUNT], nullptr, c.locale));
    }
    state.SetLabel(std::string("strtod_l, ") + c.name);
}

void kloc_read_number_texts(benchmark::State& state) {
    kloc_read_with(state, kloc_read_number, kloc::ITEM_DEC_FMT_L, NUMBER_TEXTS);
    state.SetLabel("slot 9, en_US");
}

void kloc_read_percent_texts(benchmark::State& state) {
    kloc_read_with(state, kloc_read_percent, kloc::ITEM_PCT_FMT_L, PERCENT_TEXTS);
    state.SetLabel("slot 12, en_US");
}

const bool REGISTERED = [] {
    benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, "money/format").c_str(), kloc_format_money_12_2);
    benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, "money/format").c_str(), libc_strfmon);
    benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, "number/read").c_str(), kloc_read_number_texts);
    benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, "number/read").c_str(), libc_strtod, NUMBER_TEXTS);
    benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, "percent/read").c_str(), kloc_read_percent_texts);
    benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, "percent/read").c_str(), libc_strtod, PERCENT_TEXTS);
    return true;
}();

}  // namespace
