// The C++ front door (include/kloc/kloc.hpp): every call, on locales of en_US and of ICU
// (marks beyond ASCII, digits of their own), under both encodings and with a zone or none,
// with arbitrary texts, patterns, values and column lengths. Every call returns a value or
// throws kloc::error; any other exception or a crash is a finding. Columns keep one
// element per value, and a text column's failed elements are empty.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fuzz_input.h"
#include "kloc/kloc.hpp"

namespace {

using namespace std::chrono;

// Stops the process on a broken rule, so the fuzzer records the input as a crash. Unlike assert,
// it stays active when NDEBUG is defined.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

constexpr const char* LOCALES[] = {"en_US", "de_DE", "fr_FR", "ar_EG", "hi_IN", "ja_JP", "en_US@accounting"};
constexpr const char* ZONES[] = {"", "America/New_York", "EUROPE/BERLIN", "IST", "GMT+05", "CST", "no/such_zone"};

// A few locales, made once each: a locale with a zone is a copy of its own in the host.
const kloc::locale* locale_of(kloc::fuzz::fuzz_input& in) {
    static std::map<std::tuple<int, int, int>, std::optional<kloc::locale>> made;
    // One byte settles all three choices. For example 0x2B (43) gives name 43 % 7 = 1, de_DE; bit
    // 3 is set, so UTF-8; and the high four bits are 2, so zone EUROPE/BERLIN.
    const std::uint8_t pick = in.take<std::uint8_t>();
    const int name = pick % static_cast<int>(std::size(LOCALES));
    const int utf8 = (pick >> 3) & 1;
    const int zone = (pick >> 4) % static_cast<int>(std::size(ZONES));
    auto key = std::make_tuple(name, utf8, zone);
    auto found = made.find(key);
    if (found == made.end()) {
        std::optional<kloc::locale> loc;
        try {
            loc.emplace(LOCALES[name], kloc::locale_options{ZONES[zone], utf8 ? kloc::encoding::utf8
                                                                                : kloc::encoding::single_byte});
        } catch (const kloc::error&) {  // an unknown zone: the locale is refused, and stays so
        }
        // A refused locale is stored too, as an empty optional, so the same key later finds the
        // entry and doesn't try the constructor again.
        found = made.emplace(key, std::move(loc)).first;
    }
    return found->second ? &*found->second : nullptr;
}

constexpr const char* PATTERNS[] = {"%Y-%m-%d", "%d %B %Y", "%A, %e %b %Y", "%H:%M:%S", "%I:%M %p",
                                    "%Y-%m-%dT%H:%M:%S", "%x %X", "%c", "%U %W %V %G %u %j", "%Z %z"};

// Draws a single item, a ready-made pattern or free text, by the range of the first byte. Free
// text is put in the caller's `storage`, which must live as long as the pattern is in use; a
// string local to this function would be gone on return.
kloc::pattern pattern_of(kloc::fuzz::fuzz_input& in, std::string& storage) {
    const std::uint8_t how = in.take<std::uint8_t>();
    // The item number runs from -8 to 247, so negative numbers are tried as well.
    if (how < 64) return kloc::pattern(kloc::item{static_cast<std::int32_t>(in.take<std::uint8_t>()) - 8});
    // Here `how` is 64 to 127, and the remainder picks the entry: 64 % 10 = 4 gives "%I:%M %p".
    if (how < 128) return kloc::pattern(PATTERNS[how % std::size(PATTERNS)]);
    storage = std::string(in.text(64));
    return kloc::pattern(storage);
}

// A count of days or microseconds (`scale` of them a day, or an hour for times).
std::int64_t count_of(kloc::fuzz::fuzz_input& in, std::int64_t scale) {
    // These are taken as they stand and not multiplied by `scale`, so the same number means days
    // for one caller and microseconds for another.
    constexpr std::int64_t EDGES[] = {std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::max() - 13,
                                      std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::min() + 1,
                                      0,
                                      -3653,
                                      6589336 - 3653};
    const std::uint8_t how = in.take<std::uint8_t>();
    // Mostly within the host's calendar (about 6.6 million days each way), in `scale` units.
    if (how < 200) {
        // The remainder keeps the sign, so `whole` lies within 6,999,999 units either way. With
        // the largest scale in use, 86,400,000,000, that is about 6.05e17 and fits in 64 bits.
        const std::int64_t whole = static_cast<std::int64_t>(in.take<std::int32_t>() % 7'000'000) * scale;
        // The added part is never negative, so it moves a negative count towards zero. With a
        // scale of 1 there is no part to add, and its four bytes are left for the next read.
        return scale > 1 ? whole + static_cast<std::int64_t>(in.take<std::uint32_t>()) % scale : whole;
    }
    // For example `how` = 205 gives 205 % 7 = 2, the smallest 64-bit integer.
    if (how < 240) return EDGES[how % std::size(EDGES)];
    return in.take<std::int64_t>();
}

double amount_of(kloc::fuzz::fuzz_input& in) {
    constexpr double EDGES[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                1e308,
                                -1e308,
                                -0.0,
                                std::numeric_limits<double>::denorm_min(),
                                0.005,
                                -1234567.891};
    const std::uint8_t how = in.take<std::uint8_t>();
    // Half of the first bytes lead here, to amounts with at most two decimals, from -21474836.48
    // to 21474836.47. The rest give an edge or any 64 bits, which may be a NaN.
    if (how < 128) return static_cast<double>(in.take<std::int32_t>()) / 100.0;
    if (how < 224) return EDGES[how % std::size(EDGES)];
    return in.take<double>();
}

kloc::date date_of(kloc::fuzz::fuzz_input& in) { return kloc::date{days{count_of(in, 1)}}; }
kloc::datetime datetime_of(kloc::fuzz::fuzz_input& in) {
    return kloc::datetime{microseconds{count_of(in, 86'400'000'000)}};
}

// Makes 0 to 8 texts of up to 48 bytes each, copied out of the input. Empty columns and empty
// texts are both possible.
std::vector<std::string> texts_of(kloc::fuzz::fuzz_input& in) {
    std::vector<std::string> texts(in.take<std::uint8_t>() % 9);
    for (std::string& t : texts) t = std::string(in.text(48));
    return texts;
}

// The views point into the strings of `texts`, so that vector must stay alive and unchanged while
// they are used. Callers therefore keep it in a named local and never pass a temporary.
std::vector<std::string_view> views(const std::vector<std::string>& texts) {
    return std::vector<std::string_view>(texts.begin(), texts.end());
}

void check_column(const kloc::text_column& column, std::size_t size) {
    check(column.size() == size);
    for (std::size_t i = 0; i < size; ++i) {
        if (!column.ok(i)) check(column[i].empty());
        // An element may name itself or an earlier one, never a later one, so a reader going front
        // to back has already seen the element it is sent to.
        check(column.same_as(i) <= i);
    }
}

// The remainder brings any byte into the table: 5 % 3 = 2 gives V. A new entry needs a new divisor
// too.
kloc::week_convention convention_of(std::uint8_t b) {
    constexpr kloc::week_convention C[] = {kloc::week_convention::U, kloc::week_convention::W, kloc::week_convention::V};
    return C[b % 3];
}

kloc::zone_basis basis_of(std::uint8_t b) {
    constexpr kloc::zone_basis B[] = {kloc::zone_basis::local, kloc::zone_basis::utc, kloc::zone_basis::standard,
                                      kloc::zone_basis::daylight};
    return B[b % 4];
}

// One call of the front door, chosen by the input.
void call(const kloc::locale& loc, kloc::fuzz::fuzz_input& in) {
    // Declared ahead of the switch so that it outlives each pattern made from it below.
    std::string storage;
    // Values 0 to 28 have their own case and 29 falls to the default. A new case needs a larger
    // divisor here, or it is never reached.
    const std::uint8_t which = in.take<std::uint8_t>() % 30;
    switch (which) {
        case 0: loc.format(date_of(in), pattern_of(in, storage)); break;
        case 1: loc.format(datetime_of(in), pattern_of(in, storage)); break;
        case 2: loc.format_time(kloc::time_of_day{count_of(in, 3'600'000'000)}, pattern_of(in, storage)); break;
        case 3: loc.format(date_of(in)); break;
        case 4: {
            // Taking the pattern into a local first fixes the order of reads from the input: the
            // pattern's bytes, then the text's.
            const kloc::pattern p = pattern_of(in, storage);
            loc.read_date(in.text(64), p);
            break;
        }
        case 5: {
            const kloc::pattern p = pattern_of(in, storage);
            loc.read_datetime(in.text(64), p);
            break;
        }
        case 6: {
            const kloc::pattern p = pattern_of(in, storage);
            loc.read_time(in.text(64), p);
            break;
        }
        case 7: {
            const kloc::pattern p = pattern_of(in, storage);
            // A start value other than 0, so a status left unwritten can't pass for success.
            std::int32_t status = -12345;
            const std::string text(in.text(64));
            const auto got = loc.try_read_date(text, p, &status);
            // This fails in one case only: a status of 0 without a value. With any other status
            // the second operand makes it pass, whether or not there is a value.
            check(got.has_value() == (status == 0) || status != 0);
            // The same text and pattern go to the other two readers, here with a null status
            // pointer.
            loc.try_read_datetime(text, p, nullptr);
            loc.try_read_time(text, p, &status);
            break;
        }
        case 8: {
            std::vector<kloc::date> dates(in.take<std::uint8_t>() % 9);
            for (kloc::date& d : dates) d = date_of(in);
            check_column(loc.format(std::span<const kloc::date>(dates), pattern_of(in, storage)), dates.size());
            break;
        }
        case 9: {
            std::vector<kloc::datetime> values(in.take<std::uint8_t>() % 9);
            for (kloc::datetime& v : values) v = datetime_of(in);
            check_column(loc.format(std::span<const kloc::datetime>(values), pattern_of(in, storage)), values.size());
            break;
        }
        case 10: {
            std::vector<kloc::time_of_day> values(in.take<std::uint8_t>() % 9);
            for (kloc::time_of_day& v : values) v = kloc::time_of_day{count_of(in, 3'600'000'000)};
            check_column(loc.format_times(values, pattern_of(in, storage)), values.size());
            break;
        }
        case 11: {
            const kloc::pattern p = pattern_of(in, storage);
            const std::vector<std::string> texts = texts_of(in);
            const auto v = views(texts);
            // One set of texts and one pattern serve all three readers, and each must return as
            // many values as there were texts.
            const auto dates = loc.read_dates(v, p);
            check(dates.values.size() == v.size() && dates.statuses.size() == v.size());
            const auto datetimes = loc.read_datetimes(v, p);
            check(datetimes.values.size() == v.size());
            const auto times = loc.read_times(v, p);
            check(times.values.size() == v.size());
            break;
        }
        case 12:
        case 13: {
            std::vector<std::int64_t> counts(in.take<std::uint8_t>() % 9);
            // Case 12 draws days and case 13 microseconds; the two share the rest of the code.
            for (std::int64_t& c : counts) c = count_of(in, which == 12 ? 1 : 86'400'000'000);
            // Both possible markers are also among the edges of count_of, so a column can really
            // contain its missing value.
            const std::int64_t missing = in.take<std::uint8_t>() & 1 ? std::numeric_limits<std::int64_t>::min() : 0;
            const kloc::pattern p = pattern_of(in, storage);
            check_column(which == 12 ? loc.format_day_counts(counts, p, missing)
                                     : loc.format_microsecond_counts(counts, p, missing),
                         counts.size());
            break;
        }
        case 14:
        case 15: {
            const kloc::pattern p = pattern_of(in, storage);
            const std::vector<std::string> texts = texts_of(in);
            const auto v = views(texts);
            // Output spans of the texts' length, or another length (the front door refuses).
            const std::size_t n = in.take<std::uint8_t>() & 0x80 ? in.take<std::uint8_t>() % 9 : v.size();
            std::vector<std::int64_t> out(n);
            // The statuses are either as long as the output or empty, so both forms of the call
            // are tried.
            std::vector<std::int32_t> statuses(in.take<std::uint8_t>() & 1 ? n : 0);
            const std::int64_t missing = std::numeric_limits<std::int64_t>::min();
            if (which == 14) {
                loc.read_day_counts(v, p, out, statuses, missing);
            } else {
                loc.read_microsecond_counts(v, p, out, statuses, missing);
            }
            break;
        }
        case 16: {
            kloc::money_options options;
            // Any signed byte, so the number of decimals runs from -128 to 127.
            options.decimals = static_cast<std::int32_t>(in.take<std::int8_t>());
            options.international = in.take<std::uint8_t>() & 1;
            loc.money(amount_of(in), options);
            break;
        }
        case 17: {
            std::vector<double> amounts(in.take<std::uint8_t>() % 9);
            for (double& a : amounts) a = amount_of(in);
            kloc::money_options options;
            options.decimals = static_cast<std::int32_t>(in.take<std::int8_t>());
            check_column(loc.money(std::span<const double>(amounts), options), amounts.size());
            break;
        }
        case 18: loc.read_number(in.text(64)); break;
        case 19: loc.read_money(in.text(64), in.take<std::uint8_t>() & 1); break;
        case 20: loc.read_percent(in.text(64)); break;
        case 21: {
            const std::vector<std::string> texts = texts_of(in);
            const auto v = views(texts);
            const std::size_t n = in.take<std::uint8_t>() & 0x80 ? in.take<std::uint8_t>() % 9 : v.size();
            std::vector<double> values(n);
            std::vector<std::int32_t> statuses(in.take<std::uint8_t>() & 1 ? n : 0);
            constexpr kloc::locale::number_kind KINDS[] = {
                kloc::locale::number_kind::number, kloc::locale::number_kind::money,
                kloc::locale::number_kind::international_money, kloc::locale::number_kind::percent};
            loc.read_numbers(v, KINDS[in.take<std::uint8_t>() % 4], values, statuses);
            break;
        }
        case 22: loc.item_text(static_cast<std::int32_t>(in.take<std::int16_t>())); break;
        case 23:
            loc.zone_name();
            loc.zone_abbreviation();
            break;
        case 24: loc.zone_offset(datetime_of(in), basis_of(in.take<std::uint8_t>())); break;
        case 25: loc.zone_offset(in.text(40)); break;
        case 26: {
            const std::string zone(in.text(40));
            loc.lookup_zone(zone, datetime_of(in), basis_of(in.take<std::uint8_t>()));
            break;
        }
        case 27: {
            const kloc::module m = loc.owner();
            m.zone_known(in.text(40));
            // The offset is an arbitrary real, so NaN, infinities and huge values reach this call
            // too.
            m.utc_offset_text(amount_of(in));
            m.version();
            break;
        }
        case 28: {
            const kloc::module m = loc.owner();
            // The same date and convention go to both calls below.
            const kloc::week_convention c = convention_of(in.take<std::uint8_t>());
            const kloc::date d = date_of(in);
            m.week_date(d, c);
            m.week_number(d, c);
            break;
        }
        default: loc.owner().read_week_date(in.text(24), convention_of(in.take<std::uint8_t>())); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kloc::fuzz::fuzz_input in(data, size);
    // One to four calls run per input. Reads past the end give 0, so an empty input still makes
    // one call: the first locale in single-byte encoding, formatting day count 0 with item -8.
    const std::uint8_t calls = 1 + in.take<std::uint8_t>() % 4;
    for (std::uint8_t i = 0; i < calls; ++i) {
        const kloc::locale* loc = locale_of(in);
        // A refused locale uses up one of the calls but only its own byte of input, so the next
        // round starts at the byte after it.
        if (loc == nullptr) continue;
        try {
            call(*loc, in);
        } catch (const kloc::error& e) {
            // A refusal must explain itself with a message that isn't empty. It ends only this
            // call, and the loop goes on with the input that is left.
            check(e.what() != nullptr && std::strlen(e.what()) > 0);
        }
    }
    return 0;
}
