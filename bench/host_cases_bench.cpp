// Formatting and reading as a host with an encoding descriptor meets them: UTF-8 names
// and patterns of de_DE and ja_JP, slots 1 and 3, and a pattern item (DATE_LONG_FORMAT),
// each beside the C library on the same pattern and values. The C library runs in the
// locale of the case when the system (or LOCPATH, see scripts/bench.sh) has it, else in
// C.UTF-8; its label says which.
#include <cstdint>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "frame/slot_functions.h"
#include "kloc/item_catalog.h"

namespace {

using namespace kloc::bench;
using kloc::refhost::encoding;

constexpr std::int64_t UNIX_EPOCH_ON_HOST_SCALE = 3653LL * 86400;  // 1970-01-01 in seconds from 1960
// Looked up by key at compile time, so the cases below don't depend on the item's position in the
// catalog.
constexpr std::int32_t ITEM_DATE_LONG_FORMAT = kloc::item_number_of_key("DATE_LONG_FORMAT");

// Whole seconds from 1970 to 2100, the same for both sides.
constexpr std::size_t VALUE_COUNT = 1024;
// No value is negative, which the division and remainder in kloc_format rely on to split a day
// from its seconds.
const std::vector<std::int64_t>& unix_seconds() {
    static const std::vector<std::int64_t> values = [] {
        std::mt19937_64 random(20161225);
        std::uniform_int_distribution<std::int64_t> pick(0, 4102444800LL);
        std::vector<std::int64_t> v(VALUE_COUNT);
        for (auto& x : v) x = pick(random);
        return v;
    }();
    return values;
}

// What the module is asked: a slot, a locale, an encoding, a pattern text or an item.
enum class format_slot { date, datetime, time };

// One case for both sides. The C library needs its own pattern because it can't take an item
// number, and its own locale name because the two sides spell them differently.
struct format_case {
    const char* name;
    format_slot slot;
    const char* locale;
    encoding enc;
    const char* pattern;   // null: the item below
    std::int32_t item;
    const char* c_pattern;  // the same text by the C library's directives
    const char* c_locale;
};

// In the Japanese row, '%-m' and '%-d' are the GNU form without padding, so June is written as 6
// and not 06.
const format_case FORMAT_CASES[] = {
    {"format/long_date_de_utf8", format_slot::datetime, "de_DE", encoding::utf8, "%A %d %B %Y", 0, "%A %d %B %Y",
     "de_DE.UTF-8"},
    {"format/slot1_long_date_ja_utf8", format_slot::date, "ja_JP", encoding::utf8, nullptr, ITEM_DATE_LONG_FORMAT,
     "%Y年%-m月%-d日", "ja_JP.UTF-8"},
    {"format/slot1_item_date_long", format_slot::date, "en_US", encoding::single_byte, nullptr,
     ITEM_DATE_LONG_FORMAT, "%B %d, %Y", "C"},
    {"format/slot3_time", format_slot::time, "en_US", encoding::single_byte, "%H:%M:%S", 0, "%H:%M:%S", "C"},
};

// Formats through the loaded module, with the case's encoding in force until the function returns.
// The switch on the slot sits inside the timed loop, so its small cost counts towards the module's
// time.
void kloc_format(benchmark::State& state, const format_case& c) {
    const encoding_scope scope(c.enc);
    const auto& module = loaded_module();
    void* locale = shared_host().locale(c.locale);
    const auto& values = unix_seconds();
    // An item has no text to measure; its length stays 0 and the date call passes the item number
    // in its place.
    const auto length = c.pattern != nullptr ? static_cast<std::int32_t>(std::strlen(c.pattern)) : 0;
    char field[96];
    std::size_t i = 0;
    for (auto _ : state) {
        std::int32_t width = sizeof field;
        // One instant serves all three slots. Unix second 90061 becomes 315709261 from 1960: the
        // date slot gets day 3654 (1970-01-02), the datetime slot the whole number, and the time
        // slot the remainder 3661, which is 01:01:01.
        const std::int64_t seconds = values[i++ % VALUE_COUNT] + UNIX_EPOCH_ON_HOST_SCALE;
        std::int32_t status;
        switch (c.slot) {
            case format_slot::date:
                // Only this branch can pass an item. The other two always send `length`, so a
                // datetime or time case must have a pattern text.
                status = module.format_date()(locale, field, &width, c.pattern, c.pattern ? length : c.item,
                                              static_cast<double>(seconds / 86400));
                break;
            case format_slot::datetime:
                status = module.format_datetime()(locale, field, &width, c.pattern, length,
                                                  static_cast<double>(seconds));
                break;
            // Covers the time slot; being the default, it also makes sure that `status` is set on
            // every path.
            default:
                status = module.format_time()(locale, field, &width, c.pattern, length,
                                              static_cast<double>(seconds % 86400));
                break;
        }
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(field);
    }
    const char* slot = c.slot == format_slot::date ? "slot 1" : (c.slot == format_slot::datetime ? "slot 2" : "slot 3");
    state.SetLabel(std::string(slot) + " " + c.locale + (c.enc == encoding::utf8 ? " UTF-8 " : " ") +
                   (c.pattern != nullptr ? std::string("'") + c.pattern + "'" : "item DATE_LONG_FORMAT"));
    set_goal_ratio(state, 1.0);
}

// The locale is looked up before the loop, and the label carries the name of the one found, so a
// run on the fallback can be told from one in the case's own locale.
void libc_format(benchmark::State& state, const format_case& c) {
    const c_library_locale& locale = named_or_fallback(c.c_locale);
    const auto& values = unix_seconds();
    char field[96];
    std::size_t i = 0;
    for (auto _ : state) {
        const auto t = static_cast<std::time_t>(values[i++ % VALUE_COUNT]);
        std::tm parts{};
        gmtime_r(&t, &parts);
        benchmark::DoNotOptimize(strftime_l(field, sizeof field, c.c_pattern, &parts, locale.locale));
        benchmark::DoNotOptimize(field);
    }
    state.SetLabel(std::string("gmtime_r + strftime_l '") + c.c_pattern + "', " + locale.name);
}

// Both sides read by the same pattern, but the text can differ: month names depend on the locale,
// and the fallback knows only the English ones.
struct read_case {
    const char* name;
    const char* locale;
    const char* pattern;
    const char* text;
    const char* c_locale;
    const char* c_text;  // the text in C.UTF-8 when the case's locale is not there
};

const read_case READ_CASES[] = {
    {"read/d_B_Y_de_utf8", "de_DE", "%d %B %Y", "27 Juni 2016", "de_DE.UTF-8", "27 June 2016"},
    {"read/long_date_ja_utf8", "ja_JP", "%Y年%m月%d日", "2016年6月27日", "ja_JP.UTF-8", "2016年6月27日"},
};

// Calls the statically linked reading function directly, while kloc_format goes through the
// loader. The encoding must be set before the first read, since both the pattern and the text are
// UTF-8.
void kloc_read(benchmark::State& state, const read_case& c) {
    const encoding_scope scope(encoding::utf8);
    void* locale = shared_host().locale(c.locale);
    const auto text_len = static_cast<std::int32_t>(std::strlen(c.text));
    const auto pattern_len = static_cast<std::int32_t>(std::strlen(c.pattern));
    double value = 0;
    // One read before timing proves that the text is understood. After SkipWithError the loop
    // below runs no rounds, so a failing read is never reported as a fast one.
    if (kloc_read_date(locale, c.text, text_len, c.pattern, pattern_len, &value) != 0) {
        state.SkipWithError("the module does not read this text");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kloc_read_date(locale, c.text, text_len, c.pattern, pattern_len, &value));
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(std::string("slot 4 ") + c.locale + " UTF-8 '" + c.pattern + "'");
    set_goal_ratio(state, 1.0);
}

void libc_read(benchmark::State& state, const read_case& c) {
    const c_library_locale& locale = named_or_fallback(c.c_locale);
    // The name tells whether the wanted locale was found. If de_DE.UTF-8 is absent, the name is
    // "C.UTF-8", the comparison fails, and "27 June 2016" is read in place of "27 Juni 2016".
    const char* text = std::strcmp(locale.name, c.c_locale) == 0 ? c.text : c.c_text;
    std::tm parts{};
    if (strptime_l(text, c.pattern, &parts, locale.locale) == nullptr) state.SkipWithError("strptime_l failed");
    for (auto _ : state) {
        // strptime_l sets only the fields its pattern names, so clearing the rest makes each round
        // start from the same state.
        parts = std::tm{};
        benchmark::DoNotOptimize(strptime_l(text, c.pattern, &parts, locale.locale));
        benchmark::DoNotOptimize(parts);
    }
    state.SetLabel(std::string("strptime_l '") + c.pattern + "', " + locale.name);
}

// Each case is registered once per side under the same name, so a row added to either table is
// measured on both without further changes.
const bool REGISTERED = [] {
    for (const format_case& c : FORMAT_CASES) {
        benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, c.name).c_str(), kloc_format, c);
        benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, c.name).c_str(), libc_format, c);
    }
    for (const read_case& c : READ_CASES) {
        benchmark::RegisterBenchmark(bench_name(KLOC_SIDE, c.name).c_str(), kloc_read, c);
        benchmark::RegisterBenchmark(bench_name(LIBC_SIDE, c.name).c_str(), libc_read, c);
    }
    return true;
}();

}  // namespace
