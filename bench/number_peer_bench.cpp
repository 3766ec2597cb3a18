// One grouped number text, "1,234,567.891", read three ways: by slot 9 (en_US, the
// reference host's reader of the digits included), and by the two fastest readers of a
// plain text that C++ offers, each after the group marks are taken out of a copy (they
// read no group marks themselves). The peers' reading is one function each, so that
// callgrind can count it alone (scripts/bench_profile.sh peer/number/from_chars).
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>

#include "bench/bench_support.h"
#include "frame/slot_functions.h"
#include "host/host_text.h"
#include "kloc/caller_requests.h"
#include "kloc/item_catalog.h"

#if KLOC_BENCH_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace {

using namespace kloc::bench;

constexpr char GROUPED_TEXT[] = "1,234,567.891";
constexpr std::size_t GROUPED_LENGTH = sizeof GROUPED_TEXT - 1;
constexpr std::size_t PLAIN_LIMIT = 64;

// The first PLAIN_LIMIT bytes of the text without their ',' bytes, into `plain`: a
// store of every byte and a move past the kept ones, no branch per byte.
std::size_t without_group_marks(const char* text, std::size_t length, char* plain) {
    if (length > PLAIN_LIMIT) length = PLAIN_LIMIT;
    std::size_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        plain[n] = text[i];
        n += text[i] != ',' ? 1 : 0;
    }
    return n;
}

// The peer's whole read: the marks removed, then `read(first, last, value)`.
template <typename Read>
double read_without_group_marks(const char* text, std::size_t length, Read read) {
    char plain[PLAIN_LIMIT];
    const std::size_t n = without_group_marks(text, length, plain);
    double value = 0;
    read(plain, plain + n, value);
    return value;
}

// Functions of their own, so that callgrind counts each peer by its name.
[[gnu::noinline]] double peer_read_from_chars(const char* text, std::size_t length) {
    return read_without_group_marks(text, length, [](const char* f, const char* l, double& v) { std::from_chars(f, l, v); });
}

#if KLOC_BENCH_FAST_FLOAT
[[gnu::noinline]] double peer_read_fast_float(const char* text, std::size_t length) {
    return read_without_group_marks(text, length,
                                    [](const char* f, const char* l, double& v) { fast_float::from_chars(f, l, v); });
}
#endif

void kloc_read_grouped(benchmark::State& state) {
    void* locale = shared_host().default_locale();
    double result = 0;
    for (auto _ : state) {
        kloc::format_request req =
            kloc::text_request(GROUPED_TEXT, static_cast<std::int32_t>(GROUPED_LENGTH), &result, locale);
        benchmark::DoNotOptimize(kloc_read_number(nullptr, nullptr, 0, kloc::ITEM_DEC_FMT_L, &req));
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel("slot 9, en_US, \"1,234,567.891\"");
}

// The reference host's share of the slot: its reading of the digits that the module
// hands it, the group marks taken out; and of digits beyond its exact division (more
// than 2^53, or an exponent), which a correctly rounding reader of plain text reads.
void host_read_digits(benchmark::State& state, const char* digits) {
    const auto n = static_cast<std::int32_t>(std::strlen(digits));
    double result = 0;
    for (auto _ : state) {
        kloc::format_request req = kloc::text_request(digits, n, &result, nullptr);
        benchmark::DoNotOptimize(kloc::refhost::number_read(&req));
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::string("host_read_number, \"") + digits + "\"");
}

void peer_read(benchmark::State& state, double (*read)(const char*, std::size_t), const char* label) {
    // The text behind an opaque pointer, as the slot gets it: nothing is folded at
    // compile time.
    const char* text = GROUPED_TEXT;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(read(text, GROUPED_LENGTH));
    }
    state.SetLabel(label);
}

const bool REGISTERED = [] {
    benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, "number/read_grouped").c_str(), kloc_read_grouped);
    benchmark::RegisterBenchmark(bench_name(HOST_SIDE, "number/read_digits").c_str(), host_read_digits,
                                 "1234567.891");
    benchmark::RegisterBenchmark(bench_name(HOST_SIDE, "number/read_long_digits").c_str(), host_read_digits,
                                 "12345678901234567.5");
    benchmark::RegisterBenchmark(bench_name(HOST_SIDE, "number/read_exponent").c_str(), host_read_digits,
                                 "1.2345e-7");
    benchmark::RegisterBenchmark(bench_name(PEER_SIDE, "number/from_chars").c_str(), peer_read,
                                 peer_read_from_chars, "',' removed, then std::from_chars");
#if KLOC_BENCH_FAST_FLOAT
    benchmark::RegisterBenchmark(bench_name(PEER_SIDE, "number/fast_float").c_str(), peer_read,
                                 peer_read_fast_float, "',' removed, then fast_float::from_chars");
#endif
    return true;
}();

}  // namespace
