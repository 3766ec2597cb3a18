// Reading dates and times: slots 4 to 6 beside the C library's strptime_l in the "C"
// locale, on the same texts. The module runs against the reference host with the en_US
// locale (DATESTYLE "MDY"), first as the host is set up by default (a single-byte
// encoding descriptor: names and literals are upper-cased by the host), then without an
// encoding descriptor (the case table folds them).
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <memory>

#include <locale.h>

#include "frame/host_bridge.h"
#include "frame/slots.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"

namespace {

using kloc::refhost::encoding;
using kloc::refhost::reference_host;

using read_slot = std::int32_t (*)(void*, const char*, std::int32_t, const char*, std::int32_t, double*);

struct read_case {
    const char* name;
    const char* pattern;
    const char* text;
    read_slot slot;
};

const read_case READ_CASES[] = {
    {"d.m.Y", "%d.%m.%Y", "15.03.2020", kloc_read_date},
    {"Y-m-d_H:M:S", "%Y-%m-%d %H:%M:%S", "2020-03-15 10:30:45", kloc_read_datetime},
    {"d_B_Y", "%d %B %Y", "15 March 2020", kloc_read_date},
    {"I:M_p", "%I:%M %p", "10:30 PM", kloc_read_time},
};

// One reference host for the whole run, with the module attached.
reference_host& bench_host() {
    static reference_host* host = [] {
        auto* h = new reference_host();
        mcn_main(h->handle(), h->token());
        return h;
    }();
    return *host;
}

void bench_kloc(benchmark::State& state, const read_case& c, encoding e) {
    reference_host& host = bench_host();
    host.set_encoding(e);
    void* locale = host.default_locale();
    const auto text_len = static_cast<std::int32_t>(std::strlen(c.text));
    const auto pattern_len = static_cast<std::int32_t>(std::strlen(c.pattern));
    double value = 0;
    const std::int32_t status = c.slot(locale, c.text, text_len, c.pattern, pattern_len, &value);
    if (status != 0 && status != 2) state.SkipWithError("the module does not read this text");
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.slot(locale, c.text, text_len, c.pattern, pattern_len, &value));
        benchmark::DoNotOptimize(value);
    }
    host.set_encoding(encoding::single_byte);
}

void bench_strptime(benchmark::State& state, const read_case& c) {
    const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::tm parts{};
    if (strptime_l(c.text, c.pattern, &parts, c_locale) == nullptr) state.SkipWithError("strptime_l failed");
    for (auto _ : state) {
        parts = std::tm{};
        benchmark::DoNotOptimize(strptime_l(c.text, c.pattern, &parts, c_locale));
        benchmark::DoNotOptimize(parts);
    }
    freelocale(c_locale);
}

// The host operations that reading '%d.%m.%Y' cannot do without, and nothing else:
// DATESTYLE, the character lengths of the pattern (the cursor's cache spares every other
// one) and the date. What the reference host takes for them bounds the numeric patterns.
void bench_host_floor(benchmark::State& state) {
    reference_host& host = bench_host();
    void* locale = host.default_locale();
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
}

const bool registered = [] {
    benchmark::RegisterBenchmark("read/host_floor/d.m.Y", bench_host_floor);
    for (const read_case& c : READ_CASES) {
        const std::string name = c.name;
        benchmark::RegisterBenchmark(("read/strptime_l/" + name).c_str(), bench_strptime, c);
        benchmark::RegisterBenchmark(("read/kloc/" + name).c_str(), bench_kloc, c, encoding::single_byte);
        benchmark::RegisterBenchmark(("read/kloc_no_descriptor/" + name).c_str(), bench_kloc, c, encoding::none);
    }
    return true;
}();

}  // namespace

// The benchmark binary's entry; weak, so that another benchmark file may bring its own.
__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
