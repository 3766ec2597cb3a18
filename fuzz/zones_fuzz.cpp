// Slots 16 to 25 with arbitrary zone texts, instants, bases, capacities, clocks,
// countries and active zones, in every encoding. Texts are drawn from the zone tables
// as often as made up, in any case and with trailing blanks, so that the rules run.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/slot_functions.h"
#include "fuzz_state.h"
#include "kloc/status.h"
#include "kloc/tz_generic_table.h"
#include "kloc/tz_main_table.h"

namespace {

using namespace kloc;

// This is -138061 days of 86400 seconds, and the limit below is 6589336 such days. instant() draws
// up to 100000 seconds beyond either end.
constexpr double FIRST_INSTANT = -11928470400.0;
constexpr double INSTANT_LIMIT = 569318630400.0;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Compares bits, not values: a NaN equals itself and 0.0 differs from -0.0. An output that was
// never written therefore always compares equal to its start value.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// A zone text: a name, generic name or abbreviation of the tables, or made-up bytes;
// then perhaps lower-cased, cut short or followed by blanks.
std::string zone_text(fuzz::fuzz_input& in) {
    // Both counts are divisors below, so neither table may be empty.
    constexpr std::size_t MAIN = tz_entry_count(tz_main_table);
    constexpr std::size_t GENERIC = tz_entry_count(tz_generic_table);
    const std::uint8_t how = in.take<std::uint8_t>();
    const std::uint16_t pick = in.take<std::uint16_t>();
    std::string text;
    // Values 5 to 7 wrap to 0 to 2, so made-up texts and the two kinds of name come up twice as
    // often as each kind of abbreviation.
    switch ((how & 7) % 5) {
        case 0: text = std::string(in.text(64)); break;
        case 1: text = std::string(tz_main_table[pick % MAIN].name); break;
        case 2: text = std::string(tz_generic_table[pick % GENERIC].name); break;
        case 3: text = std::string(tz_main_table[pick % MAIN].std_abbr); break;
        case 4: {
            const tz_entry& zone = tz_main_table[pick % MAIN];
            // A zone may have no daylight abbreviation, and building a string from a null pointer
            // is undefined, so the standard one stands in.
            text = zone.dst_abbr != nullptr ? std::string(zone.dst_abbr) : std::string(zone.std_abbr);
            break;
        }
    }
    if (how & 0x08) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    // The remainder is below the size, so at least one byte goes and the text may end up empty: a
    // pick of 10 cuts 4 bytes to 2. The empty test prevents a division by zero.
    if (how & 0x10 && !text.empty()) text.resize(pick % text.size());
    // Adds 0 to 7 blanks after the cut, so the cut cannot remove them.
    if (how & 0x20) text.append(static_cast<std::size_t>(in.take<std::uint8_t>() % 8), ' ');
    return text;
}

// The zone in force for the locale: none, or a name, abbreviation, offset, daylight flag
// and shift as a host records them.
void arrange_active_zone(void* locale, fuzz::fuzz_input& in) {
    refhost::reference_host& host = fuzz::fuzz_host();
    const std::uint8_t how = in.take<std::uint8_t>();
    if (how % 4 == 0) return;  // no zone set
    const std::string name = zone_text(in);
    const std::string abbrev = zone_text(in);
    // Either raw bits, NaN and infinities included, or whole seconds short of a day in either
    // direction.
    const double offset = how & 0x10 ? in.take<double>() : static_cast<double>(in.take<std::int32_t>() % 86400);
    double shift = 0;
    if (how & 0x20) shift = 3600;
    // Overrides the 3600 when both bits are set.
    if (how & 0x40) shift = in.take<double>();
    host.set_zone(locale, name, abbrev, offset, (how & 0x80) != 0, shift);
}

std::int32_t basis(fuzz::fuzz_input& in) {
    const std::uint8_t pick = in.take<std::uint8_t>();
    // Picks below 0x80 give -1 to 4, for example 0 gives -1 and 5 gives 4; the others take any
    // 32-bit number.
    return pick & 0x80 ? in.take<std::int32_t>() : pick % 6 - 1;
}

double instant(fuzz::fuzz_input& in) { return fuzz::real_between(in, FIRST_INSTANT - 100000, INSTANT_LIMIT + 100000); }

// A buffer of exactly `capacity` bytes (none for 0 or less).
fuzz::exact_bytes buffer_of(std::int32_t capacity) {
    return fuzz::exact_bytes(capacity > 0 ? static_cast<std::size_t>(capacity) : 0, '\x5A');
}

// Slots 18 and 19: the active text whole, or -1 with nothing written.
void check_active_text(kloc_tz_active_text_fn slot, void* locale, fuzz::fuzz_input& in) {
    const std::int32_t capacity = in.take<std::int8_t>();
    fuzz::exact_bytes out = buffer_of(capacity);
    const std::vector<char> before = out.snapshot();
    // The start values of length and offset are ones the checks below can recognise: after a
    // failure both must still be there, along with the buffer's fill.
    std::int32_t length = -7;
    double offset = -7.5;
    const std::uint8_t outputs = in.take<std::uint8_t>();
    // The buffer may be absent only where nothing is to be written into it.
    const std::int32_t status = slot(locale, capacity <= 0 && outputs & 4 ? nullptr : out.data(), capacity, outputs & 1 ? nullptr : &length,
                                     outputs & 2 ? nullptr : &offset);
    check(status == KLOC_OK || status == KLOC_FAILED);
    if (status == KLOC_OK) {
        // No length satisfies this for a negative capacity, so a success there traps whenever the
        // length was asked for.
        if (!(outputs & 1)) check(length >= 0 && length <= capacity);
    } else {
        check(length == -7 && same(offset, -7.5) && before == out.snapshot());
    }
}

void check_lookup(void* locale, fuzz::fuzz_input& in) {
    const std::uint8_t how = in.take<std::uint8_t>();
    const std::string text = zone_text(in);
    const fuzz::exact_bytes exact(text);
    // Only the pointer is dropped; the length stays, so the slot can get a null text with a
    // positive length.
    const char* text_bytes = how & 1 ? nullptr : exact.data();
    std::int32_t length = exact.length();
    // The minimum keeps the slot from being told to read past the text: 100 over 8 bytes becomes
    // 8, while -3 stays -3.
    if (how & 2) length = std::min<std::int32_t>(in.take<std::int8_t>(), exact.length());  // shorter, or negative
    const std::int32_t capacity = in.take<std::int8_t>();
    fuzz::exact_bytes out = buffer_of(capacity);
    const std::vector<char> before = out.snapshot();
    std::int32_t written = -7;
    double offset = -7.5;
    double shift = -7.5;
    const std::int32_t status =
        kloc_tz_lookup(locale, text_bytes, length, instant(in), how & 4 ? nullptr : out.data(), capacity,
                       how & 8 ? nullptr : &written, how & 16 ? nullptr : &offset, how & 32 ? nullptr : &shift,
                       basis(in));
    check(status == 1 || status == 0 || status == KLOC_FAILED);
    if (status == KLOC_FAILED) {
        check(written == -7 && same(offset, -7.5) && same(shift, -7.5) && before == out.snapshot());
    } else if (written != -7) {
        check(written >= 0 && written <= (capacity > 0 ? capacity : 0));
    }
}

}  // namespace

// Fixes the clock, country and active zone first, because the calls that follow all run against
// that one host state. The order of reads decides what each input means, so moving a step changes
// what saved inputs test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fuzz_input in(data, size);
    void* locale = fuzz::fresh_state(in);
    refhost::reference_host& host = fuzz::fuzz_host();
    fuzz::choose_encoding(host, in.take<std::uint8_t>());
    fuzz::set_clock(in);
    const std::uint8_t country = in.take<std::uint8_t>();
    if (country & 1) host.set_locale_record_available(locale, false);
    if (country & 2) host.set_country(locale, in.text(2));
    arrange_active_zone(locale, in);

    // The results of these three calls are ignored; they can fail only by crashing or by a
    // sanitizer report.
    kloc_tz_active_offset(locale);
    kloc_tz_active_offset_at(locale, instant(in), basis(in));
    kloc_tz_active_dst_shift(locale, instant(in), basis(in));

    {
        const std::string text = zone_text(in);
        const fuzz::exact_bytes exact(text);
        double offset = -7.5;
        const std::int32_t status = kloc_tz_offset_for_name(locale, exact.data(), exact.length(), &offset);
        check(status == KLOC_OK || (status == KLOC_FAILED && same(offset, -7.5)));
        check(kloc_tz_name_known(exact.data(), exact.length()) <= KLOC_OK);
    }

    check_active_text(kloc_tz_active_name, locale, in);
    check_active_text(kloc_tz_active_abbrev, locale, in);

    {
        const std::int32_t capacity = in.take<std::int8_t>();
        fuzz::exact_bytes out = buffer_of(capacity);
        std::int32_t length = -7;
        // Dividing by 7 gives fractions of a second, for example 10 / 7 is about 1.43; the other
        // choice is raw bits, NaN included.
        const double seconds = in.take<std::uint8_t>() & 1 ? in.take<double>()
                                                           : static_cast<double>(in.take<std::int32_t>()) / 7;
        check(kloc_format_utc_offset(seconds, out.data(), capacity, &length) == KLOC_OK);
        check(length == 0 || length == 3 || length == 6);
        // Together with the line above this rules out a partial text: a capacity of 4 allows 0 or
        // 3 bytes but not 6.
        check(length <= (capacity > 0 ? capacity : 0));
    }

    {
        double datetime = 0;
        double second = 0;
        std::int32_t parts[5] = {};
        // Only the status is checked, as the values depend on the clock that the input set.
        check(kloc_now_parts(nullptr, &datetime, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &second) ==
              KLOC_OK);
    }

    check_lookup(locale, in);
    // Takes a new text and new arguments from the input, but meets the host as the first lookup
    // left it.
    check_lookup(locale, in);
    return 0;
}
