// Money and number text, kloc beside the C library on the same values and texts:
// slot 10 against strfmon_l "%12.2n", slots 9 and 12 against strtod_l.
//
// The C library side uses en_US.UTF-8 when the system has it (or LOCPATH points at a
// compiled copy, e.g. `localedef -i en_US -f UTF-8 DIR/en_US.UTF-8; LOCPATH=DIR`), else
// C.UTF-8; the benchmark's label names the one used.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <monetary.h>

#include "frame/slots.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"

namespace {

constexpr double AMOUNTS[] = {1234.5, -1234.5, 0.99, 1234567.89, -42.0, 99999.995, 7.25, -0.5};
constexpr const char* NUMBER_TEXTS[] = {"1234.5", "-1234.50", "0.99", "1234567.89", "-42", "99999.995", "7.25",
                                        "-0.5"};
constexpr const char* PERCENT_TEXTS[] = {"12.5%", "-3.25%", "100%", "0.5%", "-42%", "99.995%", "7.25%", "-0.5%"};
constexpr std::size_t COUNT = std::size(AMOUNTS);
static_assert(std::size(NUMBER_TEXTS) == COUNT && std::size(PERCENT_TEXTS) == COUNT);

// One reference host with the module attached, for every kloc benchmark.
struct kloc_side {
    kloc::refhost::reference_host host;
    void* locale;
    kloc_side() {
        mcn_main(host.handle(), host.token());
        locale = host.default_locale();
    }
};

kloc_side& kloc_host() {
    static kloc_side side;
    return side;
}

struct c_library_side {
    locale_t locale;
    const char* name;
    c_library_side() {
        name = "en_US.UTF-8";
        locale = newlocale(LC_ALL_MASK, name, nullptr);
        if (locale == nullptr) {
            name = "C.UTF-8";
            locale = newlocale(LC_ALL_MASK, name, nullptr);
        }
    }
    ~c_library_side() {
        if (locale != nullptr) freelocale(locale);
    }
};

c_library_side& c_library() {
    static c_library_side side;
    return side;
}

void BM_kloc_format_money(benchmark::State& state) {
    kloc_side& k = kloc_host();
    char field[32];
    std::size_t i = 0;
    for (auto _ : state) {
        double amount = AMOUNTS[i++ % COUNT];
        kloc::format_request req{};
        req.width = 12;
        req.decimals = 2;
        req.source = &amount;
        req.source_size = sizeof amount;
        req.target = field;
        req.capacity = sizeof field;
        req.locale = k.locale;
        benchmark::DoNotOptimize(kloc_format_money(nullptr, nullptr, 0, kloc::ITEM_CURR_FMT_L, &req));
        benchmark::DoNotOptimize(field);
    }
    state.SetLabel("slot 10, en_US, width 12, 2 decimals");
}
BENCHMARK(BM_kloc_format_money);

void BM_strfmon_l(benchmark::State& state) {
    c_library_side& c = c_library();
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
    state.SetLabel(std::string("'%12.2n', ") + c.name);
}
BENCHMARK(BM_strfmon_l);

void read_with(benchmark::State& state, kloc::kloc_number_fn slot, std::int32_t item, const char* const* texts) {
    kloc_side& k = kloc_host();
    std::int32_t lengths[COUNT];
    for (std::size_t t = 0; t < COUNT; ++t) lengths[t] = static_cast<std::int32_t>(std::strlen(texts[t]));
    double result = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t t = i++ % COUNT;
        kloc::format_request req{};
        req.width = lengths[t];
        req.source = texts[t];
        req.source_size = lengths[t];
        req.target = &result;
        req.locale = k.locale;
        benchmark::DoNotOptimize(slot(nullptr, nullptr, 0, item, &req));
        benchmark::DoNotOptimize(result);
    }
}

void strtod_with(benchmark::State& state, const char* const* texts) {
    c_library_side& c = c_library();
    if (c.locale == nullptr) {
        state.SkipWithError("no UTF-8 locale");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strtod_l(texts[i++ % COUNT], nullptr, c.locale));
    }
    state.SetLabel(c.name);
}

void BM_kloc_read_number(benchmark::State& state) {
    read_with(state, kloc_read_number, kloc::ITEM_DEC_FMT_L, NUMBER_TEXTS);
    state.SetLabel("slot 9, en_US");
}
BENCHMARK(BM_kloc_read_number);

void BM_strtod_l_numbers(benchmark::State& state) { strtod_with(state, NUMBER_TEXTS); }
BENCHMARK(BM_strtod_l_numbers);

void BM_kloc_read_percent(benchmark::State& state) {
    read_with(state, kloc_read_percent, kloc::ITEM_PCT_FMT_L, PERCENT_TEXTS);
    state.SetLabel("slot 12, en_US");
}
BENCHMARK(BM_kloc_read_percent);

// strtod_l stops at the '%': the same texts, without the division by 100.
void BM_strtod_l_percents(benchmark::State& state) { strtod_with(state, PERCENT_TEXTS); }
BENCHMARK(BM_strtod_l_percents);

}  // namespace

// The binary's main. It is weak so that another benchmark file of the same binary may
// bring its own (BENCHMARK_MAIN) without a clash.
__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
